#include "DemoWebPages.h"

#include "DemoNextVersion.h"
#include "FakeWebServer.h"
#include "GifPicture.h"
#include "common/ProgramVersion.h"
#include "tools/UpdateCheck.h"
#include "tools/UpdateVersion.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

// A small test card as a JPEG: colour bars over a grey ramp.
QByteArray snapshotPicture()
{
    // The top 160 rows hold eight equal colour bars, and the bottom 80 rows a grey ramp from left
    // to right.
    QImage image(320, 240, QImage::Format_RGB32);
    const QRgb bars[] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(0, 255, 0),
                         qRgb(255, 0, 255),   qRgb(255, 0, 0),   qRgb(0, 0, 255),   qRgb(0, 0, 0)};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Dividing by width - 1 lets the last column reach full white: x = 0 gives 0, and x =
            // 319 gives 319 * 255 / 319 = 255.
            const int grey = x * 255 / (image.width() - 1);
            // x * 8 / width picks the bar. x = 0 to 39 gives bar 0 and x = 280 to 319 gives bar 7.
            // Since x < width, the index never reaches 8.
            image.setPixel(x, y, y < 160 ? bars[x * 8 / image.width()] : qRgb(grey, grey, grey));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The image is written through the JPEG image plugin. If saving fails, the returned array
    // stays empty.
    image.save(&buffer, "JPG");
    return jpeg;
}

// A small page with a title and a paragraph; the texts hold no markup.
QByteArray htmlPage(const QString& title, const QString& text)
{
    // The title fills %1 twice, once in the title element and once in the heading. Both texts are
    // escaped first, so a character such as "<" or "&" shows as text.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                          "<body><h1>%1</h1>\n<p>%2</p></body></html>\n")
        .arg(title.toHtmlEscaped(), text.toHtmlEscaped())
        .toUtf8();
}

// This content type goes with every HTML answer, and the page test compares it exactly.
constexpr char kHtml[] = "text/html; charset=utf-8";

} // namespace

const QList<DemoHelpPage>& demoHelpPages()
{
    // A function-local static, built on the first call and returned by reference, so
    // serveDemoPages and every later caller see the same list.
    static const QList<DemoHelpPage> pages = {
        // The toolbar's buttons, by a right click on each.
        {"/help/Connect.htm", QStringLiteral("the toolbar's Connect button")},
        {"/help/Disconne.htm", QStringLiteral("the toolbar's Disconnect button")},
        {"/help/ExitButt.htm", QStringLiteral("the toolbar's Exit button")},
        {"/help/Locator.htm", QStringLiteral("the toolbar's Locator button")},
        {"/help/Status.htm", QStringLiteral("the toolbar's Status button")},
        {"/help/MediaPla.htm", QStringLiteral("the toolbar's Media button")},
        {"/help/RealPlay.htm", QStringLiteral("the toolbar's Real button")},
        {"/help/Searchme.htm", QStringLiteral("the toolbar's Players button and the player search window")},
        {"/help/Options.htm", QStringLiteral("the toolbar's Options button and the options window")},
        {"/help/ServerSe.htm", QStringLiteral("the toolbar's Serv Set button")},
        {"/help/UserSett.htm", QStringLiteral("the toolbar's User Set button")},
        {"/help/About.htm", QStringLiteral("the toolbar's About button")},
        {"/help/Update.htm", QStringLiteral("the toolbar's Update button")},
        // The windows and controls with a help page of their own.
        {"/help/Internet.htm", QStringLiteral("the directory tree")},
        {"/help/StationR.htm", QStringLiteral("the transmitter's Station Remote Controls")},
        {"/help/Connecti.htm", QStringLiteral("the transmitter's connection speed")},
        {"/help/TurnOnIc.htm", QStringLiteral("the options window's picture switch")},
        {"/help/Summary.htm", QStringLiteral("the webcam locator")},
        {"/help/StatusWi.htm", QStringLiteral("the status window")},
        {"/help/Chngpass.htm", QStringLiteral("the password change window")},
        {"/help/Chat.htm", QStringLiteral("the support chat window")},
    };
    return pages;
}

QByteArray tipPicture()
{
    // Few colours and no smoothing, so that every colour has its own palette entry.
    QImage image(170, 150, QImage::Format_RGB32);
    // The image is filled white first, because a QImage made with only a size and a format starts
    // with undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    const QColor mast(0, 90, 85);
    painter.setPen(QPen(mast, 2));
    // The tower's apex is at (30, 20). Each leg ends 18 pixels to one side at y = 100, so a leg
    // moves out 18 pixels over 80 rows.
    painter.drawLine(30, 20, 12, 100); // the tower's legs and struts
    painter.drawLine(30, 20, 48, 100);
    for (int y = 40; y <= 90; y += 25)
        painter.drawLine(30 - (y - 20) * 18 / 80, y, 30 + (y - 20) * 18 / 80, y);
    painter.setPen(QPen(QColor(230, 120, 0), 2));
    // Three arcs of radius 8, 14 and 20 are centred on the apex. Qt measures angles in sixteenths
    // of a degree, so each arc starts at -45 degrees and sweeps 90 degrees, opening to the right.
    for (int radius = 8; radius <= 20; radius += 6) // the waves
        painter.drawArc(QRect(30 - radius, 20 - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
    QFont font = painter.font();
    // With antialiasing off, the text is pure black with no blended edge colours, so the picture
    // keeps few distinct colours.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text box starts at x = 58, to the right of the tower, and words wrap within its 108
    // pixels.
    painter.drawText(QRect(58, 10, 108, 130), Qt::TextWordWrap,
                     QStringLiteral("Click a place in the tree to see its webcams. A right click on a "
                                    "toolbar button opens its help page."));
    painter.end();
    // gifOf keeps at most 128 colours, so this drawing of a few flat colours keeps each of them in
    // its own palette entry.
    return gifOf(image);
}

void serveDemoPages(FakeWebServer& server, const QByteArray& offeredExecutable)
{
    // With no offered executable the version text names the program's own revision, so the update
    // check finds nothing newer. With one, it names kDemoNextRevision.
    const int revision = offeredExecutable.isEmpty() ? kProgramVersionRevision : kDemoNextRevision;
    server.serve(UpdateCheck::kVersionPage, 200,
                 versionText(kProgramVersionMajor, kProgramVersionMinor, revision) + "\r\n", "text/plain");
    // The download path is registered only when an executable is offered; otherwise nothing is
    // served there.
    if (!offeredExecutable.isEmpty())
        server.serve(UpdateCheck::kExecutablePage, 200, offeredExecutable);
    server.serve("/sys/serverip.txt", 200, "127.0.0.1", "text/plain");
    server.serve("/support.php", 200, "<html><body>Server is up</body></html>", kHtml);
    // Both pictures are drawn again on each call of serveDemoPages and served with their image
    // types.
    server.serve(kTipPicturePage, 200, tipPicture(), "image/gif");
    server.serve("/cams/snapshot.jpg", 200, snapshotPicture(), "image/jpeg");
    server.serve("/cams/harbour.html", 200,
                 htmlPage(QStringLiteral("Web page webcam"),
                          QStringLiteral("The page of the demo's web page webcams (Marseille Harbour, Penguin "
                                         "Pool): a real webcam's page shows its pictures here.")),
                 kHtml);
    server.serve(kAddWebcamsPage, 200,
                 htmlPage(QStringLiteral("Add New Webcams"),
                          QStringLiteral("The demo's stand-in for the product web server's page where webcams "
                                         "are added to the directory (Tools > Add New Webcams).")),
                 kHtml);
    // There is one page for each help entry, and its subject appears in both the title and the
    // text, so whoever fetches the page finds the subject in the body.
    for (const DemoHelpPage& page : demoHelpPages())
        server.serve(page.path, 200,
                     htmlPage(QStringLiteral("Vistrel Help: ") + page.subject,
                              QStringLiteral("The demo's stand-in for the help page of ") + page.subject
                                  + QStringLiteral(". The product web server serves the help itself.")),
                     kHtml);
}
