#pragma once
// The pages of the demo's product web server (fake-webserver): the reflector's address,
// the server status page, the tip of the day's picture, a picture and a page for the
// sample webcams, a small page for each help page the program opens and for "Add New
// Webcams", and the update check's version text. The version text names the program's
// own version, so the update check finds the program up to date; with an offered
// executable it names the next revision (DemoNextVersion.h) and serves that file as
// the download, which has to answer that revision: vistrel-next does. Pages
// go out as text/html and pictures by their type, so a browser shows them instead of
// offering to save them.
#include <QByteArray>
#include <QList>
#include <QString>

class FakeWebServer;

inline constexpr char kTipPicturePage[] = "/ToolTips/WCradiotowerMessage.gif";
inline constexpr char kAddWebcamsPage[] = "/worldwatch.php";

// A help page of the demo: its path and what it is the help of.
struct DemoHelpPage {
    QByteArray path;
    QString subject;
};
const QList<DemoHelpPage>& demoHelpPages();

void serveDemoPages(FakeWebServer& server, const QByteArray& offeredExecutable = {});

// The tip of the day's picture: a radio tower with a tip beside it, as a GIF.
QByteArray tipPicture();
