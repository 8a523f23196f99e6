/*
 * Holds the support chat's window slot and makes the support link on first demand. The window's
 * factory asks for the link, so making the window makes the link too, and the link's signals reach
 * the window through the slot.
 */
#include "chat/ChatWindows.h"

#include "platform/Codec.h"

namespace chat {

ChatWindows::ChatWindows(ui::WindowKeeper& keeper, ui::WindowKit& kit, LinkWindows& link, ToolWindows& tools)
    : supportChat(
        keeper, [this, &kit, &link, &tools] { return new SupportChatWindow(kit, link, tools.locator, supportLink()); }),
      keeper_(keeper), link_(link)
{
}

SupportLink& ChatWindows::supportLink()
{
    // A QPointer reads null once its object is deleted, so a link the keeper has destroyed is not
    // handed out.
    if (supportLink_)
        return *supportLink_;
    auto* made = new SupportLink();
    keeper_.keep(made);
    supportLink_ = made;
    // Each connection uses the link as its context, so it ends with the link; supportChat() makes
    // the window when a chunk comes before the window was ever shown.
    QObject::connect(made, &SupportLink::supportChunkArrived, made,
                     [this](const QByteArray& chunk) { supportChat().handleSupportChunk(chunk); });
    QObject::connect(made, &SupportLink::listenFailed, made, [this](int port, const QString& reason) {
        link_.status().appendLogLine(
            platform::toCp1252(SupportChatWindow::listenFailureCaption(port) + QStringLiteral(": ") + reason));
    });
    QObject::connect(made, &SupportLink::peerRefused, made, [this](const QString& address, bool supportHostUnresolved) {
        QString refusal = QStringLiteral("Support chat refused a connection from %1").arg(address);
        if (supportHostUnresolved)
            refusal += QStringLiteral(" (the support host's address is not known yet)");
        link_.status().appendLogLine(platform::toCp1252(refusal));
    });
    QObject::connect(made, &SupportLink::httpRequestRefused, made, [this](const QString& address) {
        link_.status().appendLogLine(platform::toCp1252(
            QStringLiteral("Support chat refused a connection from %1 (it sent an HTTP request)").arg(address)));
    });
    return *made;
}

} // namespace chat
