// The tip of the day: whether the start-up shows it by the stored switch (and goes on
// either way), the box that stores the switch at once and holds it across runs, and
// the picture from the product web server, whose failure shows nothing, and which
// stops when the window closes.
#include "Control.h"
#include "FakeWebServer.h"
#include "FrameWorld.h"
#include "HeldPictureDecoding.h"
#include "RealTimeWait.h"
#include "StartedFrame.h"

#include "TestPictures.h"
#include "TestWindows.h"
#include "Wait.h"
#include "common/SeenRepliesCache.h"
#include "common/SettingsKeys.h"
#include "frame/DebugLog.h"
#include "frame/FirstRunMarker.h"
#include "frame/FrameWindow.h"
#include "frame/TipOfTheDayWindow.h"
#include "linkwindows/ServerSettingsWindow.h"
#include "linkwindows/StatusWindow.h"
#include "platform/HttpTransfer.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "tools/OptionSwitches.h"
#include "ui/AnimationPlayer.h"
#include "ui/CommandRegistry.h"
#include "ui/PictureDecoder.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

const QByteArray kSection = kTipSwitchKey.section;
const QByteArray kKey = kTipSwitchKey.key;
const QByteArray kPicturePath = "/ToolTips/WCradiotowerMessage.gif";

// A one-pixel GIF picture.
const QByteArray kPicture = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000"
                                                "010001000002024401003b");

// A two-frame GIF picture that loops for ever, ten frames a second.
const QByteArray kAnimation = QByteArray::fromHex("47494638396101000100800000ffffff000000"
                                                  "21ff0b4e45545343415045322e300301000000"
                                                  "21f904000a0000002c000000000100010000020244010021f904000a000000"
                                                  "2c00000000010001000002024c01003b");

std::optional<QByteArray> storedSwitch(platform::SettingsStore& store)
{
    const QByteArray absent = "absent";
    const QByteArray value = store.get(kSettingsApplication, kSection, kKey, absent);
    return value == absent ? std::nullopt : std::optional<QByteArray>(value);
}

bool tipShown()
{
    return testWindows().frames.tipOfTheDay.isMade() && testWindows().frames.tipOfTheDay().isVisible();
}

} // namespace

class TestTipOfTheDay : public QObject {
    Q_OBJECT
private slots:
    void startupShowsTheTipByTheSwitch_data();
    void startupShowsTheTipByTheSwitch();
    void untickingStoresTheSwitchAtOnce();
    void aSwitchTheStoreCannotTakeIsSaid();
    void picture_data();
    void picture();
    void commandShowsTheTipWhateverTheSwitch();
    void closingStopsThePicture_data();
    void closingStopsThePicture();
    void pictureFitsIntoThePanel_data();
    void pictureFitsIntoThePanel();
    void windowAnswersWhileItsPictureDecodes();
};

void TestTipOfTheDay::startupShowsTheTipByTheSwitch_data()
{
    QTest::addColumn<std::optional<QByteArray>>("stored");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none stored") << std::optional<QByteArray>() << true;
    QTest::newRow("1") << std::optional<QByteArray>("1") << true;
    QTest::newRow("another number means on") << std::optional<QByteArray>("7") << true;
    QTest::newRow("blanks around") << std::optional<QByteArray>(" 1 ") << true;
    QTest::newRow("0") << std::optional<QByteArray>("0") << false;
    QTest::newRow("rounds to 0") << std::optional<QByteArray>("0.4") << false;
    QTest::newRow("not a number") << std::optional<QByteArray>("yes") << false;
    // Read by the options window's rule for a stored number: these are no number there.
    QTest::newRow("exponent") << std::optional<QByteArray>("1e0") << false;
    QTest::newRow("infinity") << std::optional<QByteArray>("inf") << false;
    QTest::newRow("tab before") << std::optional<QByteArray>("\t1") << false;
}

// A tip that does not show is a failure of its step: one line in the debug log, and
// the start-up goes on with the first-run marker, the status clearing and the address.
void TestTipOfTheDay::startupShowsTheTipByTheSwitch()
{
    QFETCH(std::optional<QByteArray>, stored);
    QFETCH(bool, shown);
    FrameWorld world;
    // No other step fails: not a first run, a cache to delete, an address to read.
    QVERIFY(writeFirstRunMarker());
    QFile cache(seenRepliesCachePath());
    QVERIFY(cache.open(QIODevice::WriteOnly));
    cache.close();
    world.writeProgramFile(QStringLiteral("ServerSettings.txt"), "m\r\nb\r\n");
    platform::SettingsStore& store = world.folder().settings();
    if (stored)
        QVERIFY(store.save(kSettingsApplication, kSection, kKey, *stored));

    FrameWindow& frame = startedFrame();

    QCOMPARE(tipShown(), shown);
    if (shown)
        QVERIFY(control<QCheckBox>(testWindows().frames.tipOfTheDay(), "chkLoadTipsAtStartup")->isChecked());
    // Showing the tip stores nothing.
    QCOMPARE(storedSwitch(store), stored);
    // What the options window's "Show Tool Tips" box reads: ticked unless switched off
    // (a text it cannot read leaves the box as it is).
    const std::optional<int> optionsBox = OptionSwitches(store).tipBoxState();
    if (!stored || *stored == "1")
        QCOMPARE(optionsBox, std::optional<int>(1));
    else if (*stored == "0")
        QCOMPARE(optionsBox, std::optional<int>(0));
    else if (!shown)
        QVERIFY(optionsBox != std::optional<int>(1));
    const QString debugLog = control<QPlainTextEdit>(testWindows().frames.debugLog(), "Text1")->toPlainText();
    QCOMPARE(debugLog.isEmpty(), shown);
    QVERIFY(control<platform::Timer>(frame, "statusClearTimer")->isActive());
    QCOMPARE(control<QLineEdit>(testWindows().link.serverSettings(), "txtIPAddressBackUp")->text(),
             QStringLiteral("b"));
    QVERIFY(!frame.holdOffOver());
}

void TestTipOfTheDay::untickingStoresTheSwitchAtOnce()
{
    FrameWorld world;
    const QString storePath = world.folder().settings().filePath();
    world.writeProgramFile(QStringLiteral("ServerSettings.txt"), "m\r\nb\r\n");
    testWindows().frames.frame();
    TipOfTheDayWindow& tip = testWindows().frames.tipOfTheDay();
    QVERIFY(tip.isVisible());

    control<QCheckBox>(tip, "chkLoadTipsAtStartup")->click();
    QCOMPARE(storedSwitch(world.folder().settings()), std::optional<QByteArray>("0"));
    QVERIFY(tip.isVisible());
    control<QCheckBox>(tip, "chkLoadTipsAtStartup")->click();
    QCOMPARE(storedSwitch(world.folder().settings()), std::optional<QByteArray>("1"));
    control<QCheckBox>(tip, "chkLoadTipsAtStartup")->click();

    // The next run reads the switch from the store's file.
    platform::SettingsStore nextRun(storePath);
    QCOMPARE(nextRun.get(kSettingsApplication, kSection, kKey), QByteArray("0"));
    currentTestWindows().startAnew();
    platform::Services services = platform::services();
    services.settings = &nextRun;
    platform::ScopedServices installed(services);
    testWindows().frames.frame();
    QVERIFY(!tipShown());
}

// Unticking with a settings store that cannot be written (its file would stand under a
// regular file, which stops root too) says so, naming the file: one box while it is
// up, a status log line for each change it could not take (a switch set back to what
// the store holds stores nothing); the window stays.
void TestTipOfTheDay::aSwitchTheStoreCannotTakeIsSaid()
{
    FrameWorld world;
    world.writeProgramFile(QStringLiteral("ServerSettings.txt"), "m\r\nb\r\n");
    world.writeProgramFile(QStringLiteral("not-a-folder"), "");
    const QString path = world.folder().filePath(QStringLiteral("not-a-folder/settings.ini"));
    platform::SettingsStore blocked(path);
    platform::Services services = platform::services();
    services.settings = &blocked;
    platform::ScopedServices installed(services);
    world.folder().dialogs().holdBoxesOpen(true);
    testWindows().frames.frame();
    TipOfTheDayWindow& tip = testWindows().frames.tipOfTheDay();
    QVERIFY(tip.isVisible());
    const QByteArray logBefore = testWindows().link.status().logText();

    for (int click = 0; click < 3; ++click) // off, back on, off again
        control<QCheckBox>(tip, "chkLoadTipsAtStartup")->click();

    const QString said = QStringLiteral("Path/File access error: ") + path;
    QCOMPARE(world.folder().dialogs().messageTexts(), QStringList{said});
    QCOMPARE(testWindows().link.status().logText().mid(logBefore.size()).count(said.toUtf8()), 2);
    QVERIFY(tip.isVisible());
    world.folder().dialogs().answerHeldBox(platform::MessageAnswer::Ok);
}

void TestTipOfTheDay::picture_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a GIF picture") << 200 << kPicture << true;
    QTest::newRow("no such page") << 404 << kPicture << false;
    QTest::newRow("not a picture") << 200 << QByteArray("<html>moved</html>") << false;
    QTest::newRow("too large") << 200 << (kPicture + QByteArray(TipOfTheDayWindow::kPictureSizeCap, '\0')) << false;
    // A few bytes that would decode to 5600 x 5600 pixels for every frame.
    QTest::newRow("too many pixels") << 200 << gifOnScreen(QSize(5600, 5600), 2) << false;
}

void TestTipOfTheDay::picture()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, shown);
    FakeWebServer web;
    web.serve(kPicturePath, status, body);
    FrameWorld world(web.url(""));

    testWindows().frames.frame();
    TipOfTheDayWindow& tip = testWindows().frames.tipOfTheDay();
    QVERIFY(tip.isVisible());
    auto* decoder = control<ui::PictureDecoder>(tip, "pictureDecoder");
    QVERIFY(waitRealTime(
        [&] { return !control<platform::HttpTransfer>(tip, "pictureFetch")->busy() && !decoder->busy(); }, 30000));

    // The start-up's address fetch goes to the same server meanwhile, in either order.
    const auto requests = web.requests();
    QCOMPARE(
        std::any_of(requests.begin(), requests.end(), [](const auto& request) { return request.path == kPicturePath; }),
        true);
    const QPixmap picture = control<QLabel>(tip, "AniGIF1")->pixmap();
    QCOMPARE(!picture.isNull(), shown);
    if (shown)
        QCOMPARE(picture.size(), QSize(1, 1));
    QVERIFY(world.folder().dialogs().messageBoxes().isEmpty());
}

void TestTipOfTheDay::commandShowsTheTipWhateverTheSwitch()
{
    FrameWorld world;
    QVERIFY(world.folder().settings().save(kSettingsApplication, kSection, kKey, "0"));
    testWindows().frames.frame();
    QVERIFY(!tipShown());

    QVERIFY(testKit().commands.run(ui::command::kShowTipOfTheDay));
    QVERIFY(tipShown());
    QVERIFY(!control<QCheckBox>(testWindows().frames.tipOfTheDay(), "chkLoadTipsAtStartup")->isChecked());
    QCOMPARE(storedSwitch(world.folder().settings()), std::optional<QByteArray>("0"));
    control<QPushButton>(testWindows().frames.tipOfTheDay(), "cmdOK")->click();
    QVERIFY(!tipShown());
}

void TestTipOfTheDay::closingStopsThePicture_data()
{
    QTest::addColumn<bool>("byOk"); // else by the close box
    QTest::addColumn<bool>("pictureFirst");
    QTest::newRow("OK, picture shown") << true << true;
    QTest::newRow("close box, picture shown") << false << true;
    QTest::newRow("OK, picture still coming") << true << false;
    QTest::newRow("close box, picture still coming") << false << false;
}

// OK and the close box unload the window: a picture that plays stops, and one still on
// its way never starts.
void TestTipOfTheDay::closingStopsThePicture()
{
    QFETCH(bool, byOk);
    QFETCH(bool, pictureFirst);
    FakeWebServer web;
    web.serve(kPicturePath, 200, kAnimation);
    if (!pictureFirst)
        web.holdAnswers(kPicturePath);
    FrameWorld world(web.url(""));
    testWindows().frames.frame();
    TipOfTheDayWindow& tip = testWindows().frames.tipOfTheDay();
    QVERIFY(tip.isVisible());
    auto* picture = control<QLabel>(tip, "AniGIF1");
    auto* player = control<ui::AnimationPlayer>(tip, "animationPlayer");
    if (pictureFirst) {
        QSignalSpy frames(player, &ui::AnimationPlayer::frameShown);
        QVERIFY(waitRealTime([&] { return frames.count() >= 2; }, 30000)); // it plays
    } else {
        QTRY_VERIFY(
            std::ranges::any_of(web.requests(), [](const auto& request) { return request.path == kPicturePath; }));
    }

    if (byOk)
        control<QPushButton>(tip, "cmdOK")->click();
    else
        QVERIFY(tip.close());
    web.releaseHeldAnswers();
    QTRY_VERIFY(!control<platform::HttpTransfer>(tip, "pictureFetch")->busy());

    QVERIFY(!tip.isVisible());
    QVERIFY(!control<ui::PictureDecoder>(tip, "pictureDecoder")->busy());
    QVERIFY(!player->playing());
    QCOMPARE(player->frameCount(), 0);
    QVERIFY(picture->pixmap().isNull());
}

void TestTipOfTheDay::pictureFitsIntoThePanel_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("animated");
    // 85 bytes, within the animation bound (65535 x 16 is just under 1024 x 1024).
    QTest::newRow("an animation of 65535 x 16") << gifOnScreen({65535, 16}, 2) << true;
    QTest::newRow("a still picture of 1024 x 1024") << encodedPicture("PNG", Qt::red, {1024, 1024}) << false;
    QTest::newRow("a JPEG of 600 x 400") << encodedPicture("JPG", Qt::red, {600, 400}) << false;
}

// The window keeps the size it is given, whatever the picture: a larger picture is
// fitted into the panel in proportion.
void TestTipOfTheDay::pictureFitsIntoThePanel()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, animated);
    FakeWebServer web;
    web.serve(kPicturePath, 200, body);
    web.holdAnswers(kPicturePath);
    FrameWorld world(web.url(""));
    testWindows().frames.frame();
    TipOfTheDayWindow& tip = testWindows().frames.tipOfTheDay();
    QVERIFY(tip.isVisible());
    QCoreApplication::sendPostedEvents();
    const QSize size = tip.size();
    QCOMPARE(tip.frameGeometry().size(),
             QSize(platform::twips(TipOfTheDayWindow::kWidthTwips), platform::twips(TipOfTheDayWindow::kHeightTwips)));

    web.releaseHeldAnswers();
    auto* picture = control<QLabel>(tip, "AniGIF1");
    const auto shownSize = [&] { return picture->pixmap().size(); };
    QVERIFY(waitRealTime([&] { return !shownSize().isEmpty(); }, 30000));
    QCoreApplication::sendPostedEvents();

    QCOMPARE(control<ui::AnimationPlayer>(tip, "animationPlayer")->frameCount() > 1, animated);
    QCOMPARE(tip.size(), size);
    const QSize panel = picture->contentsRect().size();
    QVERIFY2(shownSize().width() <= panel.width() && shownSize().height() <= panel.height(),
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                            .arg(shownSize().width())
                            .arg(shownSize().height())
                            .arg(panel.width())
                            .arg(panel.height())));
    // Fitted in proportion: as wide or as high as the panel.
    QVERIFY(shownSize().width() == panel.width() || shownSize().height() == panel.height());
}

// The picture is decoded off the window's thread: the start-up and the window go on
// while it decodes, and it shows when the decode ends.
void TestTipOfTheDay::windowAnswersWhileItsPictureDecodes()
{
    FakeWebServer web;
    web.serve(kPicturePath, 200, encodedPicture("JPG", Qt::red, {600, 400}));
    FrameWorld world(web.url(""));
    HeldPictureDecoding held(testKit().pictureDecoding);
    FrameWindow& frame = testWindows().frames.frame();
    TipOfTheDayWindow& tip = testWindows().frames.tipOfTheDay();
    auto* decoder = control<ui::PictureDecoder>(tip, "pictureDecoder");
    QVERIFY(waitUntil([&] { return decoder->busy(); }, 10000));

    QVERIFY(control<platform::Timer>(frame, "statusClearTimer")->isActive());
    control<QCheckBox>(tip, "chkLoadTipsAtStartup")->click();
    QCOMPARE(storedSwitch(world.folder().settings()), std::optional<QByteArray>("0"));
    auto* picture = control<QLabel>(tip, "AniGIF1");
    QVERIFY(picture->pixmap().isNull());

    QVERIFY(held.finishDecodes());
    QVERIFY(!picture->pixmap().isNull());
    QVERIFY(picture->pixmap().width() <= picture->width());
}

QTEST_MAIN(TestTipOfTheDay)
#include "test_tipoftheday.moc"
