#pragma once
// A temporary program folder with its services (TempProgramFolder.h) and the program's
// windows and session made on it (TestWindows.h), for a test of the windows that needs
// nothing more around them (the link's windows). The windows end before the folder
// whose services they use. A test keeps one in a std::optional that its init() makes
// and its cleanup() ends, and reaches the folder through it.
#include "TempProgramFolder.h"
#include "TestWindows.h"

class FolderWithWindows : public TempProgramFolder {
public:
    TestWindows& windows() { return windows_; }

private:
    TestWindows windows_; // made after the folder, ends before it
};
