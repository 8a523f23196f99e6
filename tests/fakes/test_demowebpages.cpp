// The demo web server's pages as the program and a browser meet them: pages go out as
// text/html and pictures by their type; every help page the program opens and "Add New
// Webcams" is a page that names what it is the help of; the tip of the day's picture
// is a GIF at the path the tip window fetches, and the window shows it; the GIF writer
// behind it keeps every pixel's colour.
#include "Control.h"
#include "DemoWebPages.h"
#include "FakeWebServer.h"
#include "FetchAndWait.h"
#include "FrameWorld.h"
#include "GifPicture.h"
#include "RealTimeWait.h"
#include "TestWindows.h"
#include "Wait.h"
#include "common/CommandNames.h"
#include "common/ProgramVersion.h"
#include "directory/MainWindow.h"
#include "frame/FrameWindow.h"
#include "frame/TipOfTheDayWindow.h"
#include "frame/ToolbarPositions.h"
#include "platform/Codec.h"
#include "platform/HttpTransfer.h"
#include "tools/UpdateCheck.h"
#include "tools/UpdateVersion.h"
#include "ui/AnimationPlayer.h"
#include "ui/CommandRegistry.h"
#include "update/AnswerCheck.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <optional>

namespace {

// A server's whole answer to a GET of path, as a browser receives it.
struct Answer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

Answer get(quint16 port, const QByteArray& path)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
    // The server closes the connection after its answer; the long wait only tells a
    // server that hangs from a slow machine.
    waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 60000);
    received += socket.readAll();
    Answer answer;
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return answer;
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    answer.status = lines.value(0).split(' ').value(1).toInt();
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("content-type:"))
            answer.contentType = line.mid(line.indexOf(':') + 1).trimmed();
    answer.body = received.mid(headEnd + 4);
    return answer;
}

} // namespace

class TestDemoWebPages : public QObject {
    Q_OBJECT
private slots:
    void pagesGoOutByTheirType_data();
    void pagesGoOutByTheirType();
    void everyPageTheProgramOpensIsShown();
    void tipPictureIsAGif();
    void tipWindowShowsTheDemoPicture();
    void gifKeepsEveryPixel_data();
    void gifKeepsEveryPixel();
    void theOfferedProgramAnswersTheOfferedVersion();
};

void TestDemoWebPages::pagesGoOutByTheirType_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("says"); // a text the body holds
    const QByteArray html = "text/html; charset=utf-8";
    QTest::newRow("web page webcam") << QByteArray("/cams/harbour.html") << 200 << html << "Web page webcam";
    QTest::newRow("server status") << QByteArray("/support.php") << 200 << html << "Server is up";
    QTest::newRow("Add New Webcams") << QByteArray(kAddWebcamsPage) << 200 << html << "Add New Webcams";
    QTest::newRow("toolbar help") << QByteArray("/help/Connect.htm") << 200 << html << "Connect button";
    QTest::newRow("tree help") << QByteArray("/help/Internet.htm") << 200 << html << "directory tree";
    QTest::newRow("transmitter help") << QByteArray("/help/StationR.htm") << 200 << html << "Station Remote Controls";
    QTest::newRow("snapshot picture") << QByteArray("/cams/snapshot.jpg") << 200 << QByteArray("image/jpeg")
                                      << QString();
    QTest::newRow("tip picture") << QByteArray(kTipPicturePage) << 200 << QByteArray("image/gif") << QString();
    QTest::newRow("reflector address") << QByteArray("/sys/serverip.txt") << 200 << QByteArray("text/plain")
                                       << "127.0.0.1";
    QTest::newRow("version") << QByteArray(UpdateCheck::kVersionPage) << 200 << QByteArray("text/plain") << QString();
    QTest::newRow("no such page") << QByteArray("/help/Nothing.htm") << 404 << QByteArray("text/plain") << "Not Found";
}

void TestDemoWebPages::pagesGoOutByTheirType()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    QFETCH(QString, says);
    FakeWebServer server;
    serveDemoPages(server);
    const Answer answer = get(server.port(), path);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, type);
    QVERIFY2(answer.body.contains(says.toUtf8()), answer.body.constData());
}

// The help pages of the toolbar's buttons, the tree and the transmitter controls, and
// Tools > Add New Webcams, as the program opens them: each is a page that names what
// it is the help of.
void TestDemoWebPages::everyPageTheProgramOpensIsShown()
{
    FakeWebServer server;
    serveDemoPages(server);
    FrameWorld world(server.url(""));
    FrameWindow& frame = testWindows().frames.frame();
    MainWindow& main = testWindows().main();
    main.show();
    QStringList subjects; // what each page must name, in the order they open
    for (int position = 1; position <= kToolbarPositions; ++position) {
        if (toolbarPosition(position).separator)
            continue;
        frame.pressToolbar(ToolbarButton(position), Qt::RightButton);
        subjects << toolbarPosition(position).caption;
    }
    QTest::mousePress(control<QTreeWidget>(main, "tvwMain")->viewport(), Qt::RightButton);
    subjects << QStringLiteral("directory tree");
    // The transmitter's Connect takes presses only with an address.
    control<QLineEdit>(main, "txtRemoteIP")->setText(QStringLiteral("127.0.0.1"));
    QTest::mousePress(control<QWidget>(main, "Command7"), Qt::RightButton);
    subjects << QStringLiteral("Station Remote Controls");
    QTest::mousePress(control<QWidget>(main, "optCable"), Qt::RightButton);
    subjects << QStringLiteral("connection speed");
    QVERIFY(testKit().commands.run(ui::command::kAddNewWebcams));
    subjects << QStringLiteral("Add New Webcams");

    const QList<QUrl>& pages = world.folder().launcher().pages();
    QCOMPARE(pages.size(), subjects.size());
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages[i].port(), int(server.port()));
        const Answer answer = get(server.port(), pages[i].path(QUrl::FullyEncoded).toLatin1());
        const QByteArray what = pages[i].toString().toLatin1();
        QVERIFY2(answer.status == 200, what.constData());
        QVERIFY2(answer.contentType.startsWith("text/html"), what.constData());
        QVERIFY2(answer.body.contains(subjects[i].toUtf8()), what.constData());
    }
}

void TestDemoWebPages::tipPictureIsAGif()
{
    FakeWebServer server;
    serveDemoPages(server);
    platform::HttpTransfer transfer;
    const platform::HttpTransfer::Result result = fetchAndWait(transfer, server.url(kTipPicturePage));
    QVERIFY2(result.ok(), qPrintable(QString::number(transfer.httpStatus())));
    QVERIFY(result.value().startsWith("GIF89a"));
    QImage picture;
    QVERIFY(picture.loadFromData(result.value(), "GIF"));
    QVERIFY(picture.width() > 100 && picture.height() > 100);
}

void TestDemoWebPages::tipWindowShowsTheDemoPicture()
{
    FakeWebServer server;
    serveDemoPages(server);
    FrameWorld world(server.url(""));
    QWidget frame;
    TipOfTheDayWindow& tip = testWindows().frames.tipOfTheDay();
    tip.showTip(frame);
    // It plays from the frames its decoder process made.
    QVERIFY(
        waitRealTime([&] { return control<ui::AnimationPlayer>(tip, "animationPlayer")->frameCount() > 0; }, 30000));
    QVERIFY(!control<QLabel>(tip, "AniGIF1")->pixmap().isNull());
    QCOMPARE(server.requests().last().path, QByteArray(kTipPicturePage));
}

void TestDemoWebPages::gifKeepsEveryPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colours");
    QTest::newRow("one pixel") << QSize(1, 1) << 1;
    // More pixels than a code table holds, so the writer must keep its codes in width.
    QTest::newRow("many pixels, few colours") << QSize(137, 91) << 5;
    QTest::newRow("the most colours") << QSize(64, 40) << 128;
}

void TestDemoWebPages::gifKeepsEveryPixel()
{
    QFETCH(QSize, size);
    QFETCH(int, colours);
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int colour = (x * 7 + y * 13) % colours;
            picture.setPixel(x, y, qRgb(colour * 2, 255 - colour, (colour * 37) % 256));
        }
    QImage read;
    QVERIFY(read.loadFromData(gifOf(picture), "GIF"));
    QCOMPARE(read.size(), size);
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
}

// The demo update offers vistrel-next as the next version, and the update check hands
// over only a download that answers --version with the version offered: it does.
void TestDemoWebPages::theOfferedProgramAnswersTheOfferedVersion()
{
    FakeWebServer server;
    serveDemoPages(server, "the offered program");
    const Answer listing = get(server.port(), UpdateCheck::kVersionPage);
    QCOMPARE(listing.status, 200);
    QVERIFY(!isRunningVersion(listing.body, platform::toCp1252(programVersionText())));

    updater::AnswerCheck check;
    std::optional<platform::Expected<QByteArray>> answer;
    connect(&check, &updater::AnswerCheck::ended, this,
            [&answer](const platform::Expected<QByteArray>& version) { answer = version; });
    check.start(QStringLiteral(VISTREL_NEXT_EXECUTABLE));
    QVERIFY(waitUntil([&answer] { return answer.has_value(); }));
    QVERIFY2(answer->ok(), qPrintable(answer->ok() ? QString() : answer->failure().description));
    QCOMPARE(answer->value(), offeredVersion(listing.body));
}

QTEST_MAIN(TestDemoWebPages)
#include "test_demowebpages.moc"
