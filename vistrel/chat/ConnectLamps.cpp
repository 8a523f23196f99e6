#include "chat/ConnectLamps.h"

#include <QLabel>

#include <array>

using platform::SocketControl;

namespace chat {

namespace {

// The caption for each socket state.
const std::array<const char*, size_t(SocketControl::State::Error) + 1> kStateCaptions = {
    "Closed",
    "Connection Open...",
    "Connection Listening...",
    "Connection Pending...",
    "Resolving Host...",
    "Host Resolved...",
    "Connecting...",
    "Connection complete...",
    "Peer is closing...",
    "Support is off line...",
};

} // namespace

void ConnectLamps::showState(SocketControl::State state)
{
    caption_.setText(QString::fromLatin1(kStateCaptions[size_t(state)]));
    if (state == SocketControl::State::Connected)
        light(kConnectedColour);
    else if (state == SocketControl::State::Error)
        light(kOffLineColour);
}

void ConnectLamps::showOffLine()
{
    showState(SocketControl::State::Error);
}

void ConnectLamps::showClosed()
{
    light(kClosedColour);
    caption_.setText(QStringLiteral("Connection Closed"));
}

void ConnectLamps::showMessageReceived()
{
    caption_.setText(QStringLiteral("Message Received ... "));
    light(kMessageSentColour);
}

void ConnectLamps::light(const QColor& colour)
{
    setLampColour(lamp_, colour);
    setLampColour(caption_, colour);
}

void setLampColour(QLabel& lamp, const QColor& colour)
{
    QPalette palette = lamp.palette();
    palette.setColor(QPalette::Window, colour);
    // A caption on the lamp stays readable: white on the dark colours, black on the light.
    constexpr int kLightGrey = 90;
    palette.setColor(QPalette::WindowText, qGray(colour.rgb()) < kLightGrey ? Qt::white : Qt::black);
    lamp.setPalette(palette);
}

} // namespace chat
