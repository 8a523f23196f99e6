/*
 * Turns a socket state into the support chat's caption text and lamp colours, colouring both
 * labels through their palettes.
 */
#include "chat/ConnectLamps.h"

#include <QLabel>

using platform::SocketControl;

namespace chat {

namespace {

// The caption for each socket state.
const char* stateCaption(SocketControl::State state)
{
    using State = SocketControl::State;
    switch (state) {
    case State::Closed: return "Closed";
    case State::Open: return "Connection Open...";
    case State::Listening: return "Connection Listening...";
    case State::ConnectionPending: return "Connection Pending...";
    case State::ResolvingHost: return "Resolving Host...";
    case State::HostResolved: return "Host Resolved...";
    case State::Connecting: return "Connecting...";
    case State::Connected: return "Connection complete...";
    case State::PeerClosing: return "Peer is closing...";
    case State::Error: return "Support is off line...";
    }
    // Reached only by a value outside the listed states; the caption is then empty.
    return "";
}

} // namespace

void ConnectLamps::showState(SocketControl::State state)
{
    caption_.setText(QString::fromLatin1(stateCaption(state)));
    // Only Connected and Error change the colour; every other state keeps whatever colour the
    // lamps last had.
    if (state == SocketControl::State::Connected)
        light(kConnectedColour);
    else if (state == SocketControl::State::Error)
        light(kOffLineColour);
}

void ConnectLamps::showOffLine()
{
    // The Error caption is the off-line one, so showState already gives the text and the red.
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
    // qGray weighs red, green and blue 11:16:5 over 32: (0,192,0) gives 96, so black text;
    // (255,0,0) gives 87 and (192,0,0) gives 66, so white text.
    palette.setColor(QPalette::WindowText, qGray(colour.rgb()) < kLightGrey ? Qt::white : Qt::black);
    lamp.setPalette(palette);
}

} // namespace chat
