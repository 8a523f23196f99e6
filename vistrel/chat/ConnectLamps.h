#pragma once
// The lamp row of one of the support chat's frames: the lamp and the state caption,
// which is a second lamp. It shows the frame's connection (supportlink/SupportLink.h):
// a connect's states as they come, the support host off line, the connection closed,
// the offline message received.
#include "platform/SocketControl.h"

#include <QColor>

class QLabel;
class QString;

namespace chat {

class ConnectLamps {
public:
    static inline const QColor kConnectedColour{0, 192, 0};
    static inline const QColor kOffLineColour{255, 0, 0};
    static inline const QColor kClosedColour{192, 0, 0};
    static inline const QColor kMessageSentColour{0, 255, 0};

    ConnectLamps(QLabel& caption, QLabel& lamp) : caption_(caption), lamp_(lamp) {}

    // The state's caption; connected lights the lamps green, failed red.
    void showState(platform::SocketControl::State state);
    // "Support is off line...", the lamps red.
    void showOffLine();
    // "Connection Closed", the lamps dark red.
    void showClosed();
    // "Message Received ... ", the lamps light green.
    void showMessageReceived();

private:
    void light(const QColor& colour);

    QLabel& caption_;
    QLabel& lamp_;
};

// Sets a lamp label's background colour.
void setLampColour(QLabel& lamp, const QColor& colour);

} // namespace chat
