#pragma once
// The frame and the windows it starts (the about box, the tip of the day, the player
// watcher, the debug log, the quick start guide), each made on first use and kept for
// the whole run, beside the windows of the folders below that the frame uses.
#include "chat/ChatWindows.h"
#include "frame/AboutBox.h"
#include "frame/DebugLog.h"
#include "frame/FrameWindow.h"
#include "frame/PlayerWatcherWindow.h"
#include "frame/QuickStartGuide.h"
#include "frame/TipOfTheDayWindow.h"
#include "frame/WatchedPlayers.h"
#include "linkwindows/LinkWindows.h"
#include "tools/ToolWindows.h"
#include "ui/WindowKit.h"
#include "ui/WindowSlot.h"

class FrameWindows {
public:
    FrameWindows(ui::WindowKeeper& keeper, ui::WindowKit& windowKit, LinkWindows& linkWindows, ToolWindows& toolWindows,
                 chat::ChatWindows& chatWindows)
        : kit(windowKit), link(linkWindows), tools(toolWindows), chat(chatWindows),
          frame(keeper, [this] { return new FrameWindow(*this); }), about(keeper, [this] { return new AboutBox(kit); }),
          tipOfTheDay(keeper, [this] { return new TipOfTheDayWindow(kit); }),
          playerWatcher(keeper, [this] { return new PlayerWatcherWindow(kit, watchedPlayers); }), debugLog(keeper),
          guide(keeper)
    {
    }
    FrameWindows(const FrameWindows&) = delete;
    FrameWindows& operator=(const FrameWindows&) = delete;

    ui::WindowKit& kit;
    LinkWindows& link;
    ToolWindows& tools;
    chat::ChatWindows& chat;

    // The started players, which the watcher window looks at once it is made.
    WatchedPlayers watchedPlayers;

    ui::WindowSlot<FrameWindow> frame;
    ui::WindowSlot<AboutBox> about;
    ui::WindowSlot<TipOfTheDayWindow> tipOfTheDay;
    ui::WindowSlot<PlayerWatcherWindow> playerWatcher;
    ui::WindowSlot<DebugLog> debugLog;
    ui::WindowSlot<QuickStartGuide> guide;
};
