#pragma once
// Every window of the program, made on first use and kept for the whole run, joined to
// the session that main() makes and hands over (ProgramSession.h). main() makes the one
// owner; the views and commands that need a window are handed the owner of its folder's
// windows. The windows are deleted, the newest first, when the owner ends; the session
// may outlive them: its joins to them end with them, and it is handed settings that
// refer to no window.
#include "directory/DirectoryWindows.h"

class ProgramWindows {
    // First, so that it is made before and ends after every slot that keeps into it.
    ui::WindowKeeper keeper_;
    // What every window shares; made before the windows and ending after them.
    ui::WindowKit kit_;

public:
    explicit ProgramWindows(ReflectorSession& session);
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
    // The windows go while every slot still stands: a window's destructor may use another.
    ~ProgramWindows();

    ui::WindowKit& kit() { return kit_; }

    LinkWindows link;
    ToolWindows tools;
    chat::ChatWindows chat;
    FrameWindows frames;
    DirectoryWindows directory;

private:
    ReflectorSession& session_;
};
