#include "linkwindows/LinkWindowsView.h"

#include "link/ReflectorSession.h"
#include "linkwindows/LinkWindows.h"
#include "linkwindows/SettingsFromWindows.h"

#include <memory>

using S = ReflectorSession;
using Event = ReflectorSession::LinkEvent;
using Lamp = StatusWindow::Lamp;
using Marker = StatusWindow::Marker;

namespace {

enum class LinkWindow { Status, UserSettings, ServerSettings };

// The status diagram's lamp that each link event lights: segment 1 between the client
// and the reflector, 2 back from it, 5 from the client down.
struct EventLamp {
    Event event;
    int segment;
    Lamp colour;
};
constexpr EventLamp kLamps[] = {
    {Event::Connected, 1, Lamp::Green},         {Event::LoginSending, 1, Lamp::Green},
    {Event::ClosedByPeer, 1, Lamp::Red},        {Event::PrimaryFailed, 1, Lamp::Red},
    {Event::BackupFailed, 1, Lamp::Red},        {Event::ReflectorAnswered, 2, Lamp::Green},
    {Event::RequestConnected, 5, Lamp::Green},  {Event::RequestFailed, 5, Lamp::Red},
    {Event::LogoutConnectFailed, 5, Lamp::Red},
};

// The traffic markers that each link event shows or hides.
struct EventMarker {
    Event event;
    Marker marker;
    bool visible;
};
constexpr EventMarker kMarkers[] = {
    {Event::LoginHeld, Marker::Segment1, true},
    {Event::ReflectorAnswered, Marker::Segment2, true},
    {Event::NodeDataArrived, Marker::Segment4Left, false},
    {Event::NodeDataArrived, Marker::Segment4Up, false},
    {Event::RequestSending, Marker::Segment5Right, false},
    {Event::RequestSending, Marker::Segment5Down, false},
    {Event::RequestSent, Marker::Segment5Right, false},
    {Event::RequestSent, Marker::Segment5Down, false},
};

// The windows that each link event keeps out of the way. The login keeps the status
// window hidden: one that the user opens meanwhile is hidden again at its next step
// (while the backup address connects, at every look at the connect).
struct EventHide {
    Event event;
    LinkWindow window;
};
constexpr EventHide kHides[] = {
    {Event::DataArrived, LinkWindow::UserSettings},
    {Event::BackupChecked, LinkWindow::Status},
    {Event::PrimaryConnected, LinkWindow::ServerSettings},
    {Event::PrimaryConnected, LinkWindow::Status},
    {Event::BackupConnected, LinkWindow::Status},
    {Event::PrimaryFailed, LinkWindow::ServerSettings},
    {Event::PrimaryFailed, LinkWindow::Status},
    {Event::BackupFailed, LinkWindow::Status},
    {Event::LoginSending, LinkWindow::UserSettings},
    {Event::LoginHeld, LinkWindow::UserSettings},
    {Event::LoginHeld, LinkWindow::Status},
    {Event::RequestStarted, LinkWindow::ServerSettings},
    {Event::RequestSent, LinkWindow::ServerSettings},
    {Event::ReflectorAddressesTaken, LinkWindow::ServerSettings},
};

void hide(LinkWindows& windows, LinkWindow window)
{
    switch (window) {
    case LinkWindow::Status: windows.status().hide(); break;
    case LinkWindow::UserSettings: windows.userSettings().hide(); break;
    case LinkWindow::ServerSettings: windows.serverSettings().hide(); break;
    }
}

// The lamp first, then the markers, then the windows to hide.
void showLinkEvent(LinkWindows& windows, Event event)
{
    for (const EventLamp& lamp : kLamps) {
        if (lamp.event == event)
            windows.status().showLamp(lamp.segment, lamp.colour);
    }
    for (const EventMarker& marker : kMarkers) {
        if (marker.event == event)
            windows.status().showMarker(marker.marker, marker.visible);
    }
    for (const EventHide& hidden : kHides) {
        if (hidden.event == event)
            hide(windows, hidden.window);
    }
}

} // namespace

void showSessionInLinkWindows(ReflectorSession& session, LinkWindows& windows)
{
    session.setSettings(std::make_unique<SettingsFromWindows>(windows));

    QObject::connect(&session, &S::logLine, &windows,
                     [&windows](const QByteArray& line) { windows.status().appendLogLine(line); });
    QObject::connect(&session, &S::linkEvent, &windows, [&windows](Event event) { showLinkEvent(windows, event); });
    // The status window shows the address and the port of every attempt of the login,
    // which keeps it hidden.
    QObject::connect(&session, &S::attemptStarted, &windows, [&windows](const QString& address) {
        windows.status().hide();
        windows.status().showAttemptAddress(address);
    });
    QObject::connect(&session, &S::attemptPortChosen, &windows, [&windows](const QString& port) {
        windows.status().hide();
        windows.status().showAttemptPort(port);
    });
    QObject::connect(&session, &S::outsideAddressSeen, &windows,
                     [&windows](const QByteArray& address) { windows.status().showOutsideAddress(address); });
    QObject::connect(&session, &S::outsideAddressConfirmed, &windows,
                     [&windows](const QByteArray& address) { windows.userSettings().confirmOutsideAddress(address); });
    QObject::connect(&session, &S::userIdConfirmed, &windows,
                     [&windows](const QByteArray& userId) { windows.userSettings().confirmUserId(userId); });
    QObject::connect(&session, &S::passwordConfirmed, &windows,
                     [&windows](const QByteArray& password) { windows.userSettings().confirmPassword(password); });
    QObject::connect(&session, &S::settingsConfirmed, &windows, [&windows] { windows.userSettings().save(); });
    QObject::connect(&session, &S::loginRejected, &windows, [&windows] { windows.userSettings().showRejection(); });
    showSessionInPasswordChange(session, windows);
}
