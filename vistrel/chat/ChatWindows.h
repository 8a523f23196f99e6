#pragma once
// The support chat of the program: its connections (supportlink/SupportLink.h), which
// the start-up starts so that the support side can reach the program at once, and its
// window, which is made when first used (shown, or needed for what the support side
// sent). Both are kept for the whole run.
#include "chat/SupportChatWindow.h"
#include "linkwindows/LinkWindows.h"
#include "supportlink/SupportLink.h"
#include "tools/ToolWindows.h"
#include "ui/WindowKit.h"
#include "ui/WindowSlot.h"

#include <QPointer>

namespace chat {

class ChatWindows {
public:
    ChatWindows(ui::WindowKeeper& keeper, ui::WindowKit& kit, LinkWindows& link, ToolWindows& tools);
    ChatWindows(const ChatWindows&) = delete;
    ChatWindows& operator=(const ChatWindows&) = delete;

    // The connections, made on first use: what the support side sends runs in the
    // window, and the status window's log takes the refused peers and a listener that
    // cannot listen.
    SupportLink& supportLink();

    ui::WindowSlot<SupportChatWindow> supportChat;

private:
    ui::WindowKeeper& keeper_;
    LinkWindows& link_;
    QPointer<SupportLink> supportLink_;
};

} // namespace chat
