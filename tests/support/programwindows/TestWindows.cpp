#include "TestWindows.h"

#include "TestPictureDecoder.h"
#include "app/ProgramCommands.h"
#include "app/ProgramWindows.h"
#include "link/ReflectorSession.h"

#include <QtGlobal>

namespace {

// The one that lives, so that helpers reach it without being handed it.
TestWindows* current = nullptr;

} // namespace

TestWindows::TestWindows()
{
    if (current)
        qFatal("A test makes one TestWindows at a time");
    current = this;
    make();
}

TestWindows::~TestWindows()
{
    end();
    current = nullptr;
}

DirectoryWindows& TestWindows::windows()
{
    return windows_->directory;
}

ui::WindowKit& TestWindows::kit()
{
    return windows_->kit();
}

void TestWindows::startAnew()
{
    end();
    make();
}

void TestWindows::make()
{
    session_ = std::make_unique<ReflectorSession>();
    windows_ = std::make_unique<ProgramWindows>(*session_);
    useTestPictureDecoder(windows_->kit().pictureDecoding);
    registerProgramCommands(windows_->directory);
}

void TestWindows::end()
{
    // The windows first: the session must outlive them, and nothing runs in between
    // that it could report.
    windows_.reset();
    session_.reset();
}

TestWindows& currentTestWindows()
{
    if (!current)
        qFatal("No TestWindows lives: the test makes one (FrameWorld holds one)");
    return *current;
}

DirectoryWindows& testWindows()
{
    return currentTestWindows().windows();
}

ReflectorSession& testSession()
{
    return currentTestWindows().session();
}

ui::WindowKit& testKit()
{
    return currentTestWindows().kit();
}
