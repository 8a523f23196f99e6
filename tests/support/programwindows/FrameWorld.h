#pragma once
// What a test of the frame or the main window needs around the program's windows: a
// temporary program folder with its services, a product web server address (a fake
// server's, or a port where nothing listens), short time limits, and the program's windows and session of its own
// (TestWindows.h), which end with it.
#include "TempProgramFolder.h"
#include "TestWindows.h"

#include <QString>

#include <optional>

class FrameWorld {
public:
    static constexpr double kTimeScale = 0.05;

    // webServerBase empty: the folder's own, a local port where nothing listens.
    explicit FrameWorld(const QString& webServerBase = {});
    ~FrameWorld();

    TempProgramFolder& folder() { return folder_; }
    TestWindows& windows() { return *windows_; }

    // Writes a file of the program folder as it stands.
    void writeProgramFile(const QString& name, const QByteArray& content);

    // Stops the frame's status clearing, which empties the main window's status text
    // every 5 s of the program's time (a quarter of a second at the tests' scale): a
    // test that reads a status text some events after the one that showed it keeps it
    // until the next text replaces it, however slowly the machine runs. The main
    // window's own clearing after a reply (2 s, 4 s) goes on.
    void keepStatusTexts();

private:
    TempProgramFolder folder_;
    std::optional<TestWindows> windows_;
};
