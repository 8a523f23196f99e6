/*
 * Wires the directory's owner to the shared kit, session and windows; the main window slot gets
 * only a maker that hands the new window this owner, and connectRun shares the session.
 */
#include "directory/DirectoryWindows.h"

DirectoryWindows::DirectoryWindows(ui::WindowKeeper& keeper, ui::WindowKit& windowKit,
                                   ReflectorSession& reflectorSession, LinkWindows& linkWindows,
                                   ToolWindows& toolWindows, chat::ChatWindows& chatWindows, FrameWindows& frameWindows)
    : kit(windowKit), session(reflectorSession), link(linkWindows), tools(toolWindows), chat(chatWindows),
      frames(frameWindows), main(keeper, [this] { return new MainWindow(*this); }), snapshots(keeper, windowKit),
      webCamPasswordPrompt(keeper), connectRun(reflectorSession)
{
}
