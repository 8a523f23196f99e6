#pragma once
// The directory's windows (the main window, the snapshot windows and the webcam
// password prompt), each made on first use and kept for the whole run, beside the
// session and the windows of the folders below that they use, and what the directory's
// commands keep between their steps: the running Connect and the shut-down. The views
// and commands of the directory are handed this owner; the program's owner of every
// window (app/ProgramWindows.h) makes it. The owner is the context of the session's
// joins that reach its windows: they end with it.
#include "chat/ChatWindows.h"
#include "directory/ConnectCommands.h"
#include "directory/MainWindow.h"
#include "directory/SnapshotWindows.h"
#include "directory/WebCamPasswordPrompt.h"
#include "frame/FrameWindows.h"
#include "linkwindows/LinkWindows.h"
#include "tools/ToolWindows.h"
#include "ui/WindowKit.h"
#include "ui/WindowSlot.h"

class ReflectorSession;

class DirectoryWindows : public QObject {
public:
    DirectoryWindows(ui::WindowKeeper& keeper, ui::WindowKit& windowKit, ReflectorSession& session,
                     LinkWindows& linkWindows, ToolWindows& toolWindows, chat::ChatWindows& chatWindows,
                     FrameWindows& frameWindows);

    ui::WindowKit& kit;
    ReflectorSession& session;
    LinkWindows& link;
    ToolWindows& tools;
    chat::ChatWindows& chat;
    FrameWindows& frames;

    ui::WindowSlot<MainWindow> main;
    SnapshotWindows snapshots;
    ui::WindowSlot<WebCamPasswordPrompt> webCamPasswordPrompt;

    // The Connect that runs and the one asked for meanwhile (ConnectCommands.h).
    ConnectRun connectRun;
    // From the start of a shut-down (ShutDown.h) until the process ends.
    bool shutDownStarted = false;
};
