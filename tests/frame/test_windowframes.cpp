// The windows' frames: the frame window starts centred on the screen, the windows
// whose outer size is given (title bar and borders included) have it, and the options
// window has a fixed border without minimize and maximize buttons.
//
// The frame is larger than the offscreen platform's usual screen of 800 x 600, so
// these tests run on one of 1280 x 1024, as the screenshots' virtual display has. With
// VISTREL_SCREENSHOT_DIR set, each window is also saved there as a PNG picture.
#include "FrameWorld.h"
#include "TestWindows.h"
#include "WindowScreenshot.h"
#include "common/SettingsKeys.h"
#include "frame/AboutBox.h"
#include "frame/FirstRunMarker.h"
#include "frame/FrameWindow.h"
#include "frame/TipOfTheDayWindow.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "tools/OptionSwitches.h"
#include "tools/OptionsWindow.h"
#include "tools/PlayerSearchWindow.h"
#include "ui/CommandRegistry.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using platform::twips;
using WindowOf = std::function<QWidget&()>;
Q_DECLARE_METATYPE(WindowOf)

namespace {

// How far the window's outer rectangle reaches past its client area.
QSize borders(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

// Not a first run, no tip at start and no user settings: nothing else opens.
void startQuietly(FrameWorld& world)
{
    world.writeProgramFile("Showform.txt", "0\r\n");
    world.writeProgramFile("ServerSettings.txt", "m\r\nb\r\n");
    writeFirstRunMarker();
    QVERIFY(world.folder().settings().save(kSettingsApplication, kTipSwitchKey.section, kTipSwitchKey.key, "0"));
}

} // namespace

class TestWindowFrames : public QObject {
    Q_OBJECT
private slots:
    void theFrameStartsCentredOnTheScreen();
    void outerSizes_data();
    void outerSizes();
    void theOptionsWindowHasAFixedBorderWithoutMinimizeAndMaximize();
};

void TestWindowFrames::theFrameStartsCentredOnTheScreen()
{
    FrameWorld world;
    startQuietly(world);
    testWindows().main().show();
    FrameWindow& frame = testWindows().frames.frame();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    const QRect screen = frame.screen()->availableGeometry();
    QVERIFY(screen.contains(frame.frameGeometry())); // else it could not be centred
    const QPoint offCentre = frame.frameGeometry().center() - screen.center();
    // The borders come after the placing: the window may lie off by half of them.
    QVERIFY2(std::abs(offCentre.x()) <= borders(frame).width() && std::abs(offCentre.y()) <= borders(frame).height(),
             qPrintable(QStringLiteral("off the centre by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
    saveScreenshot(frame, "FrameWindow");
}

void TestWindowFrames::outerSizes_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("heightTwips");
    QTest::newRow("tip of the day") << QByteArray(ui::command::kShowTipOfTheDay)
                                    << WindowOf([]() -> QWidget& { return testWindows().frames.tipOfTheDay(); }) << 2940
                                    << 3795;
    QTest::newRow("about box") << QByteArray(ui::command::kShowAbout)
                               << WindowOf([]() -> QWidget& { return testWindows().frames.about(); }) << 5730 << 4185;
    QTest::newRow("options") << QByteArray(ui::command::kShowOptions)
                             << WindowOf([]() -> QWidget& { return testWindows().tools.options(); }) << 4695 << 6810;
    QTest::newRow("player search") << QByteArray(ui::command::kShowPlayerSearch)
                                   << WindowOf([]() -> QWidget& { return testWindows().tools.playerSearch(); }) << 10995
                                   << 5415;
}

// Each opening loads the window again at its outer size.
void TestWindowFrames::outerSizes()
{
    QFETCH(QByteArray, command);
    QFETCH(WindowOf, window);
    QFETCH(int, widthTwips);
    QFETCH(int, heightTwips);
    FrameWorld world;
    startQuietly(world);
    testWindows().main().show();

    for (int opening = 0; opening < 2; ++opening) {
        QVERIFY(testKit().commands.run(command));
        QWidget& shown = window();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        if (opening == 0)
            saveScreenshot(shown, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        QTRY_VERIFY(!borders(shown).isNull()); // else outer and client sizes are one
        QTRY_COMPARE(shown.frameGeometry().size(), QSize(twips(widthTwips), twips(heightTwips)));
        shown.close();
        QTRY_VERIFY(!shown.isVisible());
    }
}

void TestWindowFrames::theOptionsWindowHasAFixedBorderWithoutMinimizeAndMaximize()
{
    FrameWorld world;
    QVERIFY(testKit().commands.run(ui::command::kShowOptions));
    OptionsWindow& options = testWindows().tools.options();
    const Qt::WindowFlags flags = options.windowFlags();
    // Without the customize hint the window system gives every button.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(options.minimumSize(), options.maximumSize());
}

// A screen of 1280 x 1024 for the offscreen platform, from a configuration file.
int main(int argc, char** argv)
{
    QTemporaryDir folder;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && folder.isValid()) {
        const QString configuration = folder.filePath(QStringLiteral("offscreen.json"));
        QFile file(configuration);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1280, "height": 1024}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuration));
    }
    QApplication app(argc, argv);
    TestWindowFrames test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_windowframes.moc"
