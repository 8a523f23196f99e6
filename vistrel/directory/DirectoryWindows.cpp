#include "directory/DirectoryWindows.h"

DirectoryWindows::DirectoryWindows(ui::WindowKeeper& keeper, ReflectorSession& reflectorSession,
                                   LinkWindows& linkWindows, ToolWindows& toolWindows, chat::ChatWindows& chatWindows,
                                   FrameWindows& frameWindows)
    : session(reflectorSession), link(linkWindows), tools(toolWindows), chat(chatWindows), frames(frameWindows),
      main(keeper, [this] { return new MainWindow(*this); }), snapshots(keeper), webCamPasswordPrompt(keeper),
      connectRun(reflectorSession)
{
}
