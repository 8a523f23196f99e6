// The snapshot window: fetching and showing a picture (kept at the size shown, refused
// above the decoding bound, decoded in a decoder process that the window's close
// kills), the failure texts and the time limit, the refresh interval rules, auto-save
// numbering, "Save Single Image", the hidden address box, closing (also during a fetch)
// and the View menu's window.
#include "Control.h"
#include "FakeWebServer.h"
#include "FileContent.h"
#include "FrameWorld.h"
#include "HeldPictureDecoding.h"
#include "ProcessTree.h"
#include "TestPictureDecoder.h"
#include "TestPictures.h"
#include "TestWindows.h"
#include "Wait.h"
#include "WindowScreenshot.h"
#include "directory/MainWindow.h"
#include "directory/SnapshotFiles.h"
#include "directory/SnapshotWindow.h"
#include "directory/SnapshotWindows.h"
#include "frame/FrameWindow.h"
#include "frame/ToolbarControl.h"
#include "platform/Dialogs.h"
#include "platform/OneShotTimer.h"
#include "platform/Services.h"
#include "platform/Timer.h"
#include "ui/AnimationPlayer.h"
#include "ui/BoundedPicture.h"
#include "ui/CommandRegistry.h"
#include "ui/PictureChecks.h"
#include "ui/PictureDecoder.h"
#include "ui/PictureDecoderLimits.h"
#include "ui/SharedMenuBar.h"
#include "ui/ToolbarState.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The last picture's folder and the auto-save numbers that every snapshot window shares.
SharedSnapshotFiles& sharedFiles()
{
    return testWindows().snapshots.sharedFiles();
}

const QString kLoaded = QStringLiteral("Image Load Successful");
const QString kNotAPicture = QStringLiteral("Image failed to load please retry..");
const QString kLoadError = QStringLiteral("Error loading image...");

// Every wait of a test ends well within this; waits are scaled too, so this is 10 s.
constexpr int kWaitMs = 1000000;

// The window's controls, found by their object names.
struct SnapshotControls {
    QLabel* picture;
    QLabel* animation;
    QPushButton* refreshButton;
    QLabel* addressLabel;
    QLineEdit* address;
    QCheckBox* automaticRefresh;
    QLineEdit* interval;
    QCheckBox* autoSave;
    QLabel* statusLine;
    platform::OneShotTimer* statusClearTimer;
    platform::Timer* refreshTimer;
};

SnapshotControls controls(SnapshotWindow& window)
{
    return {window.findChild<QLabel*>("Image1"),         window.findChild<QLabel*>("AniGIF1"),
            window.findChild<QPushButton*>("Command1"),  window.findChild<QLabel*>("Label1"),
            window.findChild<QLineEdit*>("txtURL"),      window.findChild<QCheckBox*>("Check1"),
            window.findChild<QLineEdit*>("Text1"),       window.findChild<QCheckBox*>("chkAutoSave"),
            window.findChild<QLabel*>("Label2"),         window.findChild<platform::OneShotTimer*>("Timer1"),
            window.findChild<platform::Timer*>("Timer3")};
}

// A fresh snapshot window whose address box holds url.
std::unique_ptr<SnapshotWindow> windowFor(const QString& url)
{
    auto window = std::make_unique<SnapshotWindow>(testKit(), testWindows().snapshots.sharedFiles());
    window->setAddress(url);
    return window;
}

bool fetchEndsWith(SnapshotWindow& window, const QString& status)
{
    window.refresh();
    return waitUntil([&] { return !window.fetching() && controls(window).statusLine->text() == status; }, kWaitMs);
}

} // namespace

class TestSnapshotWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pictureIsFetchedAndShown_data();
    void pictureIsFetchedAndShown();
    void failedFetchKeepsThePicture_data();
    void failedFetchKeepsThePicture();
    void largePictureIsKeptAtTheShownSize_data();
    void largePictureIsKeptAtTheShownSize();
    void notAPictureClearsAfterItsInterval();
    void silentServerEndsAtTheTimeLimit();
    void refreshTickDuringAFetchIsSkipped();
    void refreshInterval_data();
    void refreshInterval();
    void intervalEntryTakesOnlyMainKeyboardDigits();
    void autoSaveNumbersAndReset();
    void autoSaveWithoutImagesFolder();
    void refreshWaitsForTheAutoSaveFailureBox();
    void saveSingleImage();
    void addressChord();
    void closeGivesBackTheMediaButtonAndResets();
    void closeOrDeleteDuringAFetch();
    void windowAnswersWhileItsPictureDecodes();
    void closeOrDeleteWhileThePictureDecodes();
    void hostilePictureFailsToLoad_data();
    void hostilePictureFailsToLoad();
    void statusLineIsWhole();
    void animatedPicture();
    void viewMenuShowsTheDefaultWindow();

private:
    std::unique_ptr<FrameWorld> world_;
    std::unique_ptr<FakeWebServer> server_;
    QByteArray jpeg_;
};

void TestSnapshotWindow::cleanup()
{
    server_.reset();
    world_.reset();
}

void TestSnapshotWindow::init()
{
    world_ = std::make_unique<FrameWorld>();
    server_ = std::make_unique<FakeWebServer>();
    jpeg_ = encodedPicture("JPG", Qt::darkCyan);
    server_->serve("/cam.jpg", 200, jpeg_);
    server_->serve("/junk", 200, QByteArray("<html>no picture here</html>").repeated(20));
    server_->serve("/gone.jpg", 404, "Not Found");
    server_->serveSilently("/silent.jpg");
}

void TestSnapshotWindow::pictureIsFetchedAndShown_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::newRow("JPEG") << encodedPicture("JPG", Qt::red);
    QTest::newRow("PNG") << encodedPicture("PNG", Qt::green);
    QTest::newRow("BMP") << encodedPicture("BMP", Qt::blue);
    QTest::newRow("BMP stored top down") << topDownBmp(QImage::fromData(encodedPicture("PNG", Qt::blue)));
    QTest::newRow("GIF") << gifOnScreen({1, 1});
}

void TestSnapshotWindow::pictureIsFetchedAndShown()
{
    QFETCH(QByteArray, picture);
    server_->serve("/picture", 200, picture);
    const auto window = windowFor(server_->url("/picture"));

    window->refresh();
    QCOMPARE(controls(*window).statusLine->text(), QStringLiteral("Trying to connect to Webcam..."));
    QVERIFY(waitUntil([&] { return controls(*window).statusLine->text() == kLoaded; }, kWaitMs));

    QImage expected;
    QVERIFY(expected.loadFromData(picture));
    QCOMPARE(controls(*window).picture->pixmap().size(), expected.size());
    QVERIFY(!sharedFiles().snapshotTempDir.isEmpty());
    QVERIFY(!sharedFiles().snapshotTempDir.startsWith(world_->folder().path()));
    QCOMPARE(fileContent(sharedFiles().snapshotTempDir + "dummy.jpg"), picture);
    QVERIFY(!QFile::exists(sharedFiles().snapshotTempDir + "dummy"));
}

void TestSnapshotWindow::failedFetchKeepsThePicture_data()
{
    QTest::addColumn<QByteArray>("path"); // empty: an empty address
    QTest::addColumn<QString>("status");
    QTest::newRow("empty address") << QByteArray() << kLoadError;
    QTest::newRow("404") << QByteArray("/gone.jpg") << kLoadError;
    QTest::newRow("not an HTTP address") << QByteArray("file:///etc/hostname") << kLoadError;
    QTest::newRow("junk") << QByteArray("/junk") << kNotAPicture;
}

void TestSnapshotWindow::failedFetchKeepsThePicture()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, status);
    const auto window = windowFor(server_->url("/cam.jpg"));
    QVERIFY(fetchEndsWith(*window, kLoaded));
    const QImage shown = controls(*window).picture->pixmap().toImage();
    const QString lastPictureDir = sharedFiles().snapshotTempDir;

    window->setAddress(path.isEmpty() || path.contains(':') ? QString::fromLatin1(path) : server_->url(path));
    QVERIFY(fetchEndsWith(*window, status));

    QCOMPARE(controls(*window).picture->pixmap().toImage(), shown);
    QCOMPARE(sharedFiles().snapshotTempDir, lastPictureDir);
    QCOMPARE(fileContent(sharedFiles().snapshotTempDir + "dummy.jpg"), jpeg_);
}

void TestSnapshotWindow::largePictureIsKeptAtTheShownSize_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("loads");
    // The bound is 4096 x 4096 pixels.
    static_assert(ui::kMaxPicturePixels == 4096LL * 4096);
    QTest::newRow("larger than shown") << encodedPicture("PNG", Qt::green, {2000, 1500}) << true;
    QTest::newRow("JPEG larger than shown") << encodedPicture("JPG", Qt::green, {1500, 2000}) << true;
    QTest::newRow("at the bound") << monochromePng({4096, 4096}) << true;
    QTest::newRow("one row above the bound") << monochromePng({4096, 4097}) << false;
    QTest::newRow("5600 x 5600") << monochromePng({5600, 5600}) << false;
    // The reader gives the first frame's size; the decoder fills the whole screen.
    QTest::newRow("a GIF of one pixel on a screen of 5600 x 5600") << gifOnScreen({5600, 5600}) << false;
}

// A picture is decoded at the size its control shows, and only that is kept; the copies
// keep the bytes as downloaded. A picture above the bound fails to load: the shown
// picture and the copies stay as they were.
void TestSnapshotWindow::largePictureIsKeptAtTheShownSize()
{
    QFETCH(QByteArray, picture);
    QFETCH(bool, loads);
    server_->serve("/large", 200, picture);
    QVERIFY(picture.size() < 100 * 1024);
    const auto window = windowFor(server_->url("/cam.jpg"));
    controls(*window).autoSave->setChecked(true);
    QVERIFY(fetchEndsWith(*window, kLoaded));
    const QImage before = controls(*window).picture->pixmap().toImage();

    window->setAddress(server_->url("/large"));
    QVERIFY(fetchEndsWith(*window, loads ? kLoaded : kNotAPicture));

    const QString images = world_->folder().filePath("images/");
    if (loads) {
        QCOMPARE(controls(*window).picture->pixmap().size(), controls(*window).picture->size());
        QCOMPARE(fileContent(images + "Img2.jpg"), picture);
        QCOMPARE(fileContent(sharedFiles().snapshotTempDir + "dummy.jpg"), picture);
    } else {
        QCOMPARE(controls(*window).picture->pixmap().toImage(), before);
        QVERIFY(!QFile::exists(images + "Img2.jpg"));
        QCOMPARE(fileContent(sharedFiles().snapshotTempDir + "dummy.jpg"), jpeg_);
    }
}

void TestSnapshotWindow::notAPictureClearsAfterItsInterval()
{
    const auto window = windowFor(server_->url("/junk"));
    QVERIFY(fetchEndsWith(*window, kNotAPicture));
    QVERIFY(controls(*window).statusClearTimer->isActive());
    QCOMPARE(controls(*window).statusClearTimer->interval(), SnapshotWindow::kFailedStatusMs);
    QVERIFY(waitUntil([&] { return controls(*window).statusLine->text().isEmpty(); }, kWaitMs));
    QVERIFY(!controls(*window).statusClearTimer->isActive());
    QCOMPARE(controls(*window).statusClearTimer->interval(), 0);
}

void TestSnapshotWindow::silentServerEndsAtTheTimeLimit()
{
    const auto window = windowFor(server_->url("/silent.jpg"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(fetchEndsWith(*window, kLoadError));
    const double limitMs = SnapshotWindow::kFetchLimitMs * FrameWorld::kTimeScale;
    QVERIFY2(clock.elapsed() >= limitMs * 0.9, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < limitMs * 10, qPrintable(QString::number(clock.elapsed())));
}

void TestSnapshotWindow::refreshTickDuringAFetchIsSkipped()
{
    const auto window = windowFor(server_->url("/silent.jpg"));
    controls(*window).interval->setText("1");
    controls(*window).automaticRefresh->setChecked(true);
    // Ticks come every 10 ms at the test's time scale, while one fetch waits 300 ms.
    QSignalSpy ticks(controls(*window).refreshTimer, &platform::Timer::tick);
    QVERIFY(waitUntil([&] { return ticks.count() >= 5; }, kWaitMs));
    QVERIFY(window->fetching());
    QCOMPARE(server_->requests().size(), 1);
    QVERIFY(waitUntil([&] { return server_->requests().size() >= 2; }, kWaitMs));
    controls(*window).automaticRefresh->setChecked(false);
    QVERIFY(!controls(*window).refreshTimer->isActive());
    QCOMPARE(controls(*window).refreshTimer->interval(), 0);
}

void TestSnapshotWindow::refreshInterval_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("above the maximum") << "75"
                                       << "60" << 60000;
    QTest::newRow("the maximum") << "60"
                                 << "60" << 60000;
    QTest::newRow("zero") << "0"
                          << "1" << 1000;
    QTest::newRow("empty") << ""
                           << "1" << 1000;
    QTest::newRow("in range") << "7"
                              << "7" << 7000;
    QTest::newRow("leading number") << "5s"
                                    << "5s" << 5000;
    QTest::newRow("no number") << "x"
                               << "1" << 1000;
    QTest::newRow("negative") << "-3"
                              << "1" << 1000;
}

void TestSnapshotWindow::refreshInterval()
{
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QFETCH(int, intervalMs);
    const auto window = windowFor(server_->url("/cam.jpg"));
    controls(*window).interval->setText(entry);
    controls(*window).automaticRefresh->setChecked(true);
    QCOMPARE(controls(*window).interval->text(), shown);
    QVERIFY(controls(*window).refreshTimer->isActive());
    QCOMPARE(controls(*window).refreshTimer->interval(), intervalMs);
}

void TestSnapshotWindow::intervalEntryTakesOnlyMainKeyboardDigits()
{
    const auto window = windowFor({});
    window->show();
    QTest::keyClick(controls(*window).interval, Qt::Key_7);
    QTest::keyClick(controls(*window).interval, Qt::Key_5);
    QCOMPARE(controls(*window).interval->text(), QStringLiteral("75"));
    QTest::keyClick(controls(*window).interval, Qt::Key_A);
    QCOMPARE(controls(*window).interval->text(), QString());
    QTest::keyClick(controls(*window).interval, Qt::Key_4, Qt::KeypadModifier);
    QCOMPARE(controls(*window).interval->text(), QString());
    QTest::keyClick(controls(*window).interval, Qt::Key_3);
    QTest::keyClick(controls(*window).interval, Qt::Key_Backspace);
    QCOMPARE(controls(*window).interval->text(), QString());
}

void TestSnapshotWindow::autoSaveNumbersAndReset()
{
    QVERIFY(QDir(world_->folder().path()).mkdir("images"));
    const auto window = windowFor(server_->url("/cam.jpg"));
    controls(*window).autoSave->setChecked(true);
    for (int fetch = 1; fetch <= 3; ++fetch)
        QVERIFY(fetchEndsWith(*window, kLoaded));
    const QString images = world_->folder().filePath("images/");
    for (const char* name : {"Img1.jpg", "Img2.jpg", "Img3.jpg"})
        QCOMPARE(fileContent(images + name), jpeg_);
    QVERIFY(!QFile::exists(images + "Img4.jpg"));

    // Junk is not numbered; after "< Reset" the next picture replaces Img1.jpg.
    window->setAddress(server_->url("/junk"));
    QVERIFY(fetchEndsWith(*window, kNotAPicture));
    const QByteArray other = encodedPicture("JPG", Qt::yellow);
    server_->serve("/cam.jpg", 200, other);
    window->setAddress(server_->url("/cam.jpg"));
    window->restartImageNumbering();
    QVERIFY(fetchEndsWith(*window, kLoaded));
    QCOMPARE(fileContent(images + "Img1.jpg"), other);
    QCOMPARE(fileContent(images + "Img2.jpg"), jpeg_);
    QCOMPARE(QDir(images).entryList(QDir::Files).size(), 3);
    QVERIFY(world_->folder().dialogs().messageBoxes().isEmpty());
}

void TestSnapshotWindow::autoSaveWithoutImagesFolder()
{
    // A missing "images" folder is made.
    const auto window = windowFor(server_->url("/cam.jpg"));
    controls(*window).autoSave->setChecked(true);
    QVERIFY(fetchEndsWith(*window, kLoaded));
    QCOMPARE(fileContent(world_->folder().filePath("images/Img1.jpg")), jpeg_);
    QVERIFY(world_->folder().dialogs().messageBoxes().isEmpty());

    // One that cannot be made (a file has its name): the failure shows once, and Auto
    // Save is unticked so the next refreshes show no box. The failed number is used up.
    QVERIFY(QDir(world_->folder().filePath("images")).removeRecursively());
    world_->writeProgramFile(QStringLiteral("images"), "a file");
    QVERIFY(fetchEndsWith(*window, kLoaded));
    QCOMPARE(world_->folder().dialogs().messageTexts(), QStringList{QStringLiteral("Path not found    76")});
    QVERIFY(!controls(*window).autoSave->isChecked());
    QVERIFY(!controls(*window).picture->pixmap().isNull());
    QCOMPARE(sharedFiles().imageCounter, 2);
    QVERIFY(fetchEndsWith(*window, kLoaded));
    QCOMPARE(world_->folder().dialogs().messageTexts().size(), 1);
    QCOMPARE(sharedFiles().imageCounter, 2);
}

namespace {

// Message boxes that stay up for a while without blocking, as a real one does.
class LingeringDialogs final : public platform::Dialogs {
public:
    explicit LingeringDialogs(const FakeWebServer& server) : server_(server) {}

    int shown = 0;
    bool up = false;
    qsizetype requestsWhileUp = 0; // fetches that began while the first box was up

protected:
    platform::MessageAnswer showMessageBox(const platform::MessageBoxRequest&) override
    {
        ++shown;
        return platform::MessageAnswer::Ok;
    }
    void openMessageBox(const platform::MessageBoxRequest&, AnswerHandler answered) override
    {
        ++shown;
        up = true;
        const qsizetype before = server_.requests().size();
        // About 30 refresh ticks at the tests' time scale.
        QTimer::singleShot(300, &context_, [this, before, answered = std::move(answered)] {
            requestsWhileUp += server_.requests().size() - before;
            up = false;
            answered(platform::MessageAnswer::Ok);
        });
    }
    QString showInputBox(const platform::InputBoxRequest&) override { return {}; }
    QString showSaveFileDialog(const platform::SaveFileRequest&) override { return {}; }

private:
    const FakeWebServer& server_;
    QObject context_;
};

} // namespace

// With a refresh every second and an "images" folder that cannot be made, the first
// fetch reports its failed auto-save; while that box is up the refresh starts no
// further fetches, and after it the refreshes go on without boxes.
void TestSnapshotWindow::refreshWaitsForTheAutoSaveFailureBox()
{
    world_->writeProgramFile(QStringLiteral("images"), "a file");
    LingeringDialogs lingering(*server_);
    platform::Services replaced = platform::services();
    replaced.dialogs = &lingering;
    const platform::ScopedServices installed(replaced);
    const auto window = windowFor(server_->url("/cam.jpg"));
    controls(*window).autoSave->setChecked(true);
    controls(*window).interval->setText("1");
    controls(*window).automaticRefresh->setChecked(true);

    QVERIFY(waitUntil([&] { return lingering.shown >= 1 && !lingering.up; }, kWaitMs));
    const qsizetype afterTheBox = server_->requests().size();
    QVERIFY(waitUntil([&] { return server_->requests().size() >= afterTheBox + 2 && !window->fetching(); }, kWaitMs));
    controls(*window).automaticRefresh->setChecked(false);
    QCOMPARE(lingering.shown, 1);
    QCOMPARE(lingering.requestsWhileUp, 0);
}

void TestSnapshotWindow::saveSingleImage()
{
    ScriptedDialogs& dialogs = world_->folder().dialogs();
    const auto first = windowFor(server_->url("/cam.jpg"));

    // Nothing downloaded yet: no dialog, nothing saved.
    first->saveSingleImage();
    QVERIFY(dialogs.saveFileDialogs().isEmpty());

    QVERIFY(fetchEndsWith(*first, kLoaded));
    // The last picture of any window is saved: here the second window's.
    const QByteArray second = encodedPicture("PNG", Qt::magenta);
    server_->serve("/second.png", 200, second);
    const auto other = windowFor(server_->url("/second.png"));
    QVERIFY(fetchEndsWith(*other, kLoaded));

    dialogs.queueSaveFileName(world_->folder().filePath("shot"));
    first->saveSingleImage();
    QCOMPARE(dialogs.saveFileDialogs().size(), 1);
    QCOMPARE(dialogs.saveFileDialogs()[0].filter, QStringLiteral("All Files (*.jpg)"));
    QCOMPARE(dialogs.saveFileDialogs()[0].initialName, world_->folder().filePath("images") + '/');
    QCOMPARE(fileContent(world_->folder().filePath("shot.jpg")), second);

    // Cancel saves nothing; a file that cannot be written is reported.
    first->saveSingleImage();
    QCOMPARE(QDir(world_->folder().path()).entryList({"*.jpg"}, QDir::Files).size(), 1);
    dialogs.queueSaveFileName(world_->folder().filePath("missing/shot.jpg"));
    first->saveSingleImage();
    QCOMPARE(dialogs.messageTexts(), QStringList{QStringLiteral("Path not found    76")});
}

void TestSnapshotWindow::addressChord()
{
    const auto window = windowFor({});
    window->show();
    QVERIFY(!controls(*window).address->isVisible());
    // Another key between the chord's keys clears them.
    for (Qt::Key key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_B, Qt::Key_Shift, Qt::Key_U})
        QTest::keyRelease(controls(*window).interval, key);
    QVERIFY(!controls(*window).address->isVisible());
    for (Qt::Key key : {Qt::Key_U, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
        QTest::keyRelease(controls(*window).refreshButton, key);
    QVERIFY(controls(*window).address->isVisible());
    QVERIFY(!controls(*window).addressLabel->isVisible());
}

void TestSnapshotWindow::closeGivesBackTheMediaButtonAndResets()
{
    ToolbarControl& toolbar = *control<ToolbarControl>(testWindows().frames.frame(), "Toolbar1");
    toolbar.setButtonImage(7, ToolbarControl::PictureActive);
    testKit().toolbar.setActive(ui::ToolbarEntry::MediaPlayer, true);
    const auto window = windowFor(server_->url("/cam.jpg"));
    window->setWindowTitle("Harbour cam NoStream");
    window->show();
    QVERIFY(fetchEndsWith(*window, kLoaded));
    controls(*window).autoSave->setChecked(true);
    controls(*window).interval->setText("9");
    controls(*window).automaticRefresh->setChecked(true);

    window->close();

    QVERIFY(!window->isVisible());
    QCOMPARE(toolbar.buttonImage(7), int(ToolbarControl::PictureNormal));
    QVERIFY(!testKit().toolbar.isActive(ui::ToolbarEntry::MediaPlayer));
    QVERIFY(!controls(*window).refreshTimer->isActive());
    QCOMPARE(controls(*window).refreshTimer->interval(), 0);
    QVERIFY(!controls(*window).statusClearTimer->isActive());
    QVERIFY(!controls(*window).automaticRefresh->isChecked());
    QVERIFY(!controls(*window).autoSave->isChecked());
    QVERIFY(controls(*window).interval->text().isEmpty());
    QVERIFY(controls(*window).address->text().isEmpty());
    QVERIFY(controls(*window).statusLine->text().isEmpty());
    QVERIFY(controls(*window).picture->pixmap().isNull());
    QCOMPARE(window->windowTitle(), QStringLiteral("Vistrel"));
}

void TestSnapshotWindow::closeOrDeleteDuringAFetch()
{
    auto deleted = windowFor(server_->url("/silent.jpg"));
    deleted->refresh();
    QVERIFY(waitUntil([&] { return !server_->requests().isEmpty(); }, kWaitMs));
    deleted.reset();

    auto closed = windowFor(server_->url("/silent.jpg"));
    closed->show();
    closed->refresh();
    QVERIFY(closed->fetching());
    closed->close();
    QVERIFY(!closed->fetching());

    // Past the time limit nothing of the dropped fetches reaches the closed window.
    QTest::qWait(int(SnapshotWindow::kFetchLimitMs * FrameWorld::kTimeScale * 2));
    QVERIFY(controls(*closed).statusLine->text().isEmpty());

    // The closed window fetches again at once.
    closed->setAddress(server_->url("/cam.jpg"));
    QVERIFY(fetchEndsWith(*closed, kLoaded));
}

// The picture is decoded off the window's thread: however long that takes, the window
// handles its controls and commands meanwhile, and its fetch ends with the decode.
void TestSnapshotWindow::windowAnswersWhileItsPictureDecodes()
{
    HeldPictureDecoding held(testKit().pictureDecoding);
    const auto window = windowFor(server_->url("/cam.jpg"));
    window->show();
    auto* decoder = control<ui::PictureDecoder>(*window, "pictureDecoder");
    window->refresh();
    QVERIFY(waitUntil([&] { return decoder->busy(); }, kWaitMs));

    // A refresh is skipped, the interval box and the auto-save box take their entries,
    // and the picture and its copies wait for the decode.
    window->refresh();
    QCOMPARE(server_->requests().size(), 1);
    QTest::keyClicks(controls(*window).interval, "7");
    QCOMPARE(controls(*window).interval->text(), QStringLiteral("7"));
    controls(*window).autoSave->click();
    QVERIFY(controls(*window).autoSave->isChecked());
    QVERIFY(window->fetching());
    QCOMPARE(controls(*window).statusLine->text(), QStringLiteral("Trying to connect to Webcam..."));
    QVERIFY(controls(*window).picture->pixmap().isNull());

    QVERIFY(held.finishDecodes());
    QCOMPARE(controls(*window).statusLine->text(), kLoaded);
    QCOMPARE(controls(*window).picture->pixmap().toImage(),
             QImage::fromData(jpeg_).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(fileContent(world_->folder().filePath("images/Img1.jpg")), jpeg_);
    QVERIFY(!window->fetching());
}

// A window closed or deleted while its picture decodes drops the decode: its decoder
// process, and everything of its sandbox, is killed at the close or the end, nothing
// of it reaches the window, and the closed window fetches again at once.
void TestSnapshotWindow::closeOrDeleteWhileThePictureDecodes()
{
    // Decoders that never answer: each stays at work until it is killed.
    useTestPictureDecoder(testKit().pictureDecoding, QStringLiteral("stall"));
    const auto decoderProcesses = [](SnapshotWindow& window) {
        auto* decoder = control<ui::PictureDecoder>(window, "pictureDecoder");
        return decoder->processId() > 0 ? processTree(pid_t(decoder->processId())) : std::vector<pid_t>();
    };
    auto deleted = windowFor(server_->url("/cam.jpg"));
    deleted->refresh();
    QVERIFY(waitUntil([&] { return !decoderProcesses(*deleted).empty(); }, kWaitMs));
    const std::vector<pid_t> ofDeleted = decoderProcesses(*deleted);
    deleted.reset();
    for (const pid_t pid : ofDeleted)
        QVERIFY(processKilled(pid));

    const auto closed = windowFor(server_->url("/cam.jpg"));
    closed->show();
    auto* decoder = control<ui::PictureDecoder>(*closed, "pictureDecoder");
    closed->refresh();
    QVERIFY(waitUntil([&] { return !decoderProcesses(*closed).empty(); }, kWaitMs));
    const std::vector<pid_t> ofClosed = decoderProcesses(*closed);
    closed->close();
    for (const pid_t pid : ofClosed)
        QVERIFY(processKilled(pid));
    QVERIFY(!decoder->busy());
    QVERIFY(!closed->fetching());

    QVERIFY(waitUntilDead(ofDeleted, 30000));
    QVERIFY(waitUntilDead(ofClosed, 30000));
    QVERIFY(controls(*closed).statusLine->text().isEmpty());
    QVERIFY(controls(*closed).picture->pixmap().isNull());
    QVERIFY(sharedFiles().snapshotTempDir.isEmpty());

    useTestPictureDecoder(testKit().pictureDecoding);
    closed->setAddress(server_->url("/cam.jpg"));
    QVERIFY(fetchEndsWith(*closed, kLoaded));
}

void TestSnapshotWindow::hostilePictureFailsToLoad_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("boundByAddressSpace");
    QTest::newRow("JPEG whose last scan is repeated 2000 times")
        << withRepeatedLastScan(progressiveJpeg({64, 48}), 2000) << false;
    QTest::newRow("1 x 1 PNG of 64 MiB of compressed zeros") << pngOfCompressedZeros({1, 1}, 64 * 1024 * 1024) << false;
    QTest::newRow("GIF of more frames than the bound") << gifOnScreen({1, 1}, ui::kMaxGifFrames + 1) << false;
    // Pictures that the checks before decoding have passed: each stops at a limit of its
    // decoder.
    QTest::newRow("JPEG of 4096 x 4096 whose 2000 scans a stray byte hides")
        << withStrayByteAfterFirstSegment(withRepeatedLastScan(progressiveJpeg({4096, 4096}, false), 2000)) << false;
    QTest::newRow("GIF of 1 x 1 whose codes repeat the longest string for 1 MiB")
        << gifOfRepeatedLongestString(1024 * 1024) << false;
    QTest::newRow("PNG of 1 x 1 with 50 compressed texts of 7.9 MB each")
        << pngWithCompressedTexts(50, 7'900'000) << true;
}

// A picture whose structure would hold its decoder for long, or take its memory, fails
// to load, as a damaged one does: the checks before decoding refuse it, or the decoder's
// limits end it.
void TestSnapshotWindow::hostilePictureFailsToLoad()
{
    QFETCH(QByteArray, picture);
    QFETCH(bool, boundByAddressSpace);
    if (boundByAddressSpace && !ui::kDecoderAddressSpaceLimited)
        QSKIP("a sanitizer's build sets no address-space limit");
    // A CPU limit that ends a costly decode soon, unless the address space is to end it.
    ui::PictureDecoding::Limits limits;
    if (!boundByAddressSpace)
        limits.cpuSeconds = 1;
    testKit().pictureDecoding.setLimits(limits);
    server_->serve("/hostile", 200, picture);
    const auto window = windowFor(server_->url("/hostile"));
    QVERIFY(fetchEndsWith(*window, kNotAPicture));
    QVERIFY(controls(*window).picture->pixmap().isNull());
}

// The status line lies inside the window, and its text stands off the window's left
// edge and shows whole, down to the bottom of its letters.
void TestSnapshotWindow::statusLineIsWhole()
{
    const auto window = windowFor(server_->url("/cam.jpg"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(fetchEndsWith(*window, kLoaded));
    saveScreenshot(*window, "SnapshotWindow");
    QLabel& status = *controls(*window).statusLine;
    QVERIFY2(window->rect().contains(status.geometry()),
             qPrintable(QStringLiteral("%1,%2 %3 x %4 in %5 x %6")
                            .arg(status.x())
                            .arg(status.y())
                            .arg(status.width())
                            .arg(status.height())
                            .arg(window->width())
                            .arg(window->height())));

    // The white text's pixels on the band.
    const QImage band = status.grab().toImage();
    int left = band.width();
    int bottom = -1;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            if (qGray(band.pixel(x, y)) > 200) {
                left = std::min(left, x);
                bottom = std::max(bottom, y);
            }
    QVERIFY(bottom >= 0);
    QVERIFY2(left >= 3, qPrintable(QString::number(left)));
    QVERIFY2(bottom < band.height() - 1, qPrintable(QString::number(bottom)));
    QVERIFY(status.contentsRect().height() >= status.fontMetrics().height());
}

// An animated picture plays from the frames its decoder process made, at the size of
// the animation's control; what does not play leaves it alone.
void TestSnapshotWindow::animatedPicture()
{
    server_->serve("/anim.gif", 200, gifOnScreen({1, 1}));
    const auto window = windowFor({});
    window->show();
    auto* player = control<ui::AnimationPlayer>(*window, "animationPlayer");
    window->loadAnimatedPicture(server_->url("/anim.gif"));
    QVERIFY(waitUntil([&] { return controls(*window).animation->isVisible(); }, kWaitMs));
    QCOMPARE(player->frameCount(), 1);
    QCOMPARE(controls(*window).animation->pixmap().size(), QSize(1, 1));

    // Junk, and an animation above the bound, leave the shown animation alone.
    static_assert(ui::kMaxAnimationPixels == 1024LL * 1024);
    server_->serve("/huge.gif", 200, gifOnScreen({1024, 1025}, 2));
    auto* decoder = control<ui::PictureDecoder>(*window, "animationDecoder");
    for (const QByteArray path : {"/junk", "/huge.gif"}) {
        const qsizetype before = server_->requests().size();
        window->loadAnimatedPicture(server_->url(path));
        QVERIFY(waitUntil([&] { return server_->requests().size() > before; }, kWaitMs));
        QVERIFY(waitUntil([&] { return !decoder->busy(); }, kWaitMs));
        QTest::qWait(100);
        QVERIFY(controls(*window).animation->isVisible());
        QCOMPARE(player->frameCount(), 1);
    }

    // One at the bound plays, its frames made at the control's size.
    server_->serve("/large.gif", 200, gifOnScreen({1024, 1024}, 2));
    window->loadAnimatedPicture(server_->url("/large.gif"));
    QVERIFY(waitUntil([&] { return player->frameCount() == 2; }, kWaitMs));
    QVERIFY(player->playing());
    QCOMPARE(controls(*window).animation->pixmap().size(),
             controls(*window).animation->size() * controls(*window).animation->devicePixelRatioF());
}

void TestSnapshotWindow::viewMenuShowsTheDefaultWindow()
{
    MainWindow& main = testWindows().main();
    auto* item = ui::menuAction(*main.findChild<QMenuBar*>(), QStringLiteral("mnuWebCam"));
    QVERIFY(item && item->isEnabled());
    item->trigger();
    SnapshotWindow& window = testWindows().snapshots.defaultWindow();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Vistrel"));
    QVERIFY(controls(window).address->text().isEmpty());
    QVERIFY(!controls(window).automaticRefresh->isChecked());

    // Closed, it is the same window in its start state the next time.
    controls(window).interval->setText("5");
    window.close();
    main.showSnapshotWindow();
    QVERIFY(&testWindows().snapshots.defaultWindow() == &window && window.isVisible());
    QVERIFY(controls(window).interval->text().isEmpty());
}

QTEST_MAIN(TestSnapshotWindow)
#include "test_snapshotwindow.moc"
