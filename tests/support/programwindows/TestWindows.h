#pragma once
// The program's windows for one test: a session, every window joined to it, and the
// commands registered on them, made as main() makes them, so that menu items and
// toolbar buttons run what they run in the program and the windows show what the
// session reports; their pictures are decoded by the tests' decoder
// (TestPictureDecoder.h). A test makes one (FrameWorld and RequestWorld hold one) and
// its end takes the windows and the session along; while it lives, testWindows(),
// testSession() and testKit() reach them. At most one lives at a time.
#include "directory/DirectoryWindows.h"

#include <memory>

class ProgramWindows;
class ReflectorSession;

class TestWindows {
public:
    TestWindows();
    ~TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    DirectoryWindows& windows();
    ui::WindowKit& kit();
    ReflectorSession& session() { return *session_; }

    // As the program's next run finds them: the windows and the session end, and fresh
    // ones take their place.
    void startAnew();

private:
    void make();
    void end();

    std::unique_ptr<ReflectorSession> session_;
    std::unique_ptr<ProgramWindows> windows_;
};

// The windows and the session of the test's TestWindows.
TestWindows& currentTestWindows();
DirectoryWindows& testWindows();
ReflectorSession& testSession();
ui::WindowKit& testKit();
