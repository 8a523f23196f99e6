#include "directory/MainWindowView.h"

#include "directory/DirectoryWindows.h"
#include "directory/MainWindow.h"
#include "directory/WebCamLoading.h"
#include "link/ReflectorSession.h"

using S = ReflectorSession;
using Event = ReflectorSession::LinkEvent;

namespace {

// How long panel 1 keeps the text that came with a link event before it empties.
struct StatusClear {
    Event event;
    int ms;
};
constexpr StatusClear kStatusClears[] = {
    {Event::NoDataFound, 2000},
    {Event::NodeDataEnded, 4000},
};

void showPanel(ui::WindowSlot<MainWindow>& main, void (MainWindow::*show)(const QByteArray&), const QByteArray& text)
{
    if (main.isMade())
        (main().*show)(text);
}

// Arms the status clearing to empty panel 1 after the given time.
void clearStatusAfter(ui::WindowSlot<MainWindow>& main, int ms)
{
    if (main.isMade())
        main().clearStatusAfter(ms);
}

} // namespace

void showSessionInMainWindow(ReflectorSession& session, DirectoryWindows& windows)
{
    ui::WindowSlot<MainWindow>& main = windows.main;
    QObject::connect(&session, &S::statusText, &windows,
                     [&main](const QByteArray& text) { showPanel(main, &MainWindow::showStatus, text); });
    QObject::connect(&session, &S::webCamsOnLine, &windows, [&main](const QByteArray& count) {
        showPanel(main, &MainWindow::showWebCamsOnLine, "Total # of Webcams on Line = " + count);
    });
    QObject::connect(&session, &S::linkEvent, &windows, [&main](Event event) {
        for (const StatusClear& clear : kStatusClears) {
            if (clear.event == event)
                clearStatusAfter(main, clear.ms);
        }
    });
    // Without the main window there is no tree and so no place to hang webcams under.
    QObject::connect(&session, &S::webCamReply, &windows, [&main](const QByteArray& reply) {
        if (main.isMade())
            loadWebCams(main(), reply);
    });
    // A rejected login logs the client out again. The logout waits for its connection,
    // so it runs from the event loop, never inside the handling of the rejection.
    QObject::connect(
        &session, &S::loginRejected, &windows, [&main] { main().disconnectFromReflector(); }, Qt::QueuedConnection);
}
