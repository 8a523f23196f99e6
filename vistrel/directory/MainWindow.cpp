/*
 * Builds the main window: the directory tree with its progress bar and editable relay-address box
 * on the left, the station remote-controls frame that drives a TransmitterChannel on the right,
 * and a two-panel status bar below. The constructor makes every control and timer; load, run
 * afterwards, docks the window into the frame, joins the frame's signals, places the window and
 * arms the startup step. Tree clicks and Return presses go through openNode to runNodeClick, and
 * Connect, Disconnect and Exit hand windows_ to the directory's commands. Most other methods pass
 * one value to one control or timer. Closing the window only ever asks whether to shut down.
 */
#include "directory/MainWindow.h"

#include "directory/ConnectCommands.h"
#include "directory/DirectoryWindows.h"
#include "directory/NodeClick.h"
#include "directory/NodeList.h"
#include "directory/ShutDown.h"
#include "directory/TransmitterChannel.h"
#include "directory/TreeInteraction.h"
#include "directory/TreeNodes.h"
#include "directory/TreeRowDelegate.h"
#include "link/ReflectorSession.h"
#include "link/ShowformFile.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/OneShotTimer.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "ui/Gradient.h"
#include "ui/GraphicalButton.h"
#include "ui/ObjectNames.h"
#include "ui/OwnedWindow.h"
#include "ui/PanelStatusBar.h"
#include "ui/RightClickHelp.h"
#include "ui/SharedMenuBar.h"
#include "ui/TreePictures.h"
#include "ui/WindowKit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

using platform::twips;

namespace {

// The window's place and size in twips; load turns them into pixels with twips() and sets them on
// the sub-window the frame gives it.
constexpr int kHeightTwips = 7020;
constexpr int kWidthTwips = 10485;
constexpr int kTopTwips = 100;
constexpr int kLeftTwips = 100;
// One size for the pictures of both icon lists and for the tree's icon size; load sets it on
// remoteIcons_ again.
constexpr QSize kTreeImageSize(48, 48);
// Given to remoteIcons_ as its mask colour before the built-in pictures go in.
constexpr QColor kImageMaskColour(0xC0, 0xC0, 0xC0);
// How long the frame waits before resetting its toolbar pictures: 100 ms after a move over this
// window's background, 500 ms after one over the station controls.
constexpr int kToolbarResetFromBackgroundMs = 100;
constexpr int kToolbarResetFromControlsMs = 500;

const QString kTreeToolTip =
    QStringLiteral("Use the Locator to find where the Webcams are. Then use the TreeView to navigate to the webcams. "
                   "Right click for more Info...");
// Paths on the program's web server: the help pages go to openHelpPage and openHelpOnRightClick,
// the add-webcams page to platform::webServerPage.
const QString kStationHelpPage = QStringLiteral("/help/StationR.htm");
const QString kSpeedHelpPage = QStringLiteral("/help/Connecti.htm");
const QString kAddWebCamsPage = QStringLiteral("/worldwatch.php");
// Bytes, not a QString, since showStatus writes the status panel from a QByteArray.
const QByteArray kTransmitterHint = "Connect To a Remote Webcam Transmitter Site";

} // namespace

// Builds every control and timer; nothing is docked, placed or started until load. The chord of
// Control, Alt, Shift and P is checked on key release.
MainWindow::MainWindow(DirectoryWindows& windows)
    : remoteIcons_(kTreeImageSize), localIcons_(kTreeImageSize), windows_(windows),
      shellDetectChord_({Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift, Qt::Key_P})
{
    setWindowTitle(QStringLiteral("Larkspire Vistrel"));
    setMouseTracking(true);
    // Both lists start with the same built-in pictures: drawn once, shared by the copy.
    remoteIcons_.setMaskColour(kImageMaskColour);
    ui::addBuiltInPictures(remoteIcons_);
    localIcons_ = remoteIcons_;

    auto* layout = new QVBoxLayout(this);
    // The menu bar is built from the shared command registry in windows_.kit, with this window as
    // its parent.
    layout->setMenuBar(ui::createMainMenuBar(windows_.kit.commands, this));

    auto* body = new QGridLayout;
    treeCaption_ = new QLabel(QStringLiteral("Internet TreeView"), this);
    directoryTree_ = new QTreeWidget(this);
    directoryTree_->setHeaderHidden(true);
    directoryTree_->setToolTip(kTreeToolTip);
    directoryTree_->setIconSize(kTreeImageSize);
    directoryTree_->setItemDelegate(new TreeRowDelegate(directoryTree_));
    // Only clicks reach openClickedItem, and it opens an item only when that item is a TreeNode.
    connect(directoryTree_, &QTreeWidget::itemClicked, this, &MainWindow::openClickedItem);
    // Return or Enter on the current node clicks it (clickOnReturn), so the tree works
    // from the keyboard. Not the tree's activation signal: a mouse double click
    // activates too, after its first click already ran.
    directoryTree_->installEventFilter(this);
    progressBar_ = new QProgressBar(this);
    progressBar_->setValue(0);
    relayAddressBox_ = new QComboBox(this);
    // Editable so that showRelayAddress can put an address in its edit field without adding a list
    // entry.
    relayAddressBox_->setEditable(true);
    body->addWidget(treeCaption_, 0, 0);
    body->addWidget(directoryTree_, 1, 0);
    body->addWidget(progressBar_, 2, 0);
    body->addWidget(relayAddressBox_, 3, 0);
    // createTransmitterFrame must run before TreeInteraction is made: it creates
    // transmitterAddressBox_, which TreeInteraction is handed.
    body->addWidget(createTransmitterFrame(), 0, 1, 4, 1);
    new TreeInteraction(*directoryTree_, *transmitterAddressBox_, directoryModel_, windows_);
    // Of any spare width, the tree column gets three fifths and the station column two fifths.
    body->setColumnStretch(0, 3);
    body->setColumnStretch(1, 2);
    // Stretch 1 gives the body the spare height and leaves the status bar its own.
    layout->addLayout(body, 1);

    // Two panels: showStatus writes panel 1 and showWebCamsOnLine writes panel 2.
    statusBar_ = new ui::PanelStatusBar(2, this);
    layout->addWidget(statusBar_);

    createTimers();
    // Runs last, since it names every control and the three timers, which must all exist by then.
    nameControls();
}

// Each control gets its fixed object name, so that findChild and a search for the name
// land on it.
void MainWindow::nameControls()
{
    ui::giveObjectNames({
        {directoryTree_, "tvwMain"},
        {treeCaption_, "Label6"},
        {statusBar_, "stsWorld"},
        {progressBar_, "ProgressBar1"},
        {relayAddressBox_, "cboAddress"},
        {transmitterFrame_, "Frame1"},
        {stationCaption_, "Label5"},
        {transmitterAddressBox_, "txtRemoteIP"},
        {connectButton_, "Command7"},
        {stopButton_, "Command8"},
        {fileListCaption_, "Label4"},
        {fileList_, "List1"},
        {repliesCaption_, "Label2"},
        {transmitterReply_, "Label3"},
        {speedFrame_, "Frame2"},
        {modemSpeedOption_, "optModem"},
        {cableSpeedOption_, "optCable"},
        {transmitter_, "TCPTalkToTransmitter"},
        // The timers.
        {statusClear_, "Timer4"},
        {shutDownLimit_, "Timer6"},
        {startupStep_, "Timer9"},
    });
}

QWidget* MainWindow::createTransmitterFrame()
{
    // The frame, the Connect button and the file list's viewport are filtered by eventFilter;
    // mouse tracking makes moves with no button pressed reach it too.
    transmitterFrame_ = new QGroupBox(QStringLiteral("Station Remote Controls"), this);
    transmitterFrame_->setMouseTracking(true);
    transmitterFrame_->installEventFilter(this);
    auto* grid = new QGridLayout(transmitterFrame_);
    stationCaption_ = new QLabel(QStringLiteral("Station"), transmitterFrame_);
    transmitterAddressBox_ = new QLineEdit(transmitterFrame_);
    // Each edit of the station address decides again whether the Connect button is enabled.
    connect(transmitterAddressBox_, &QLineEdit::textChanged, this, &MainWindow::enableTransmitterConnect);
    connectButton_ = new QPushButton(QStringLiteral("Connect"), transmitterFrame_);
    // Disabled until the address box holds text; enableTransmitterConnect keeps it that way.
    connectButton_->setEnabled(false);
    connectButton_->setMouseTracking(true);
    connectButton_->installEventFilter(this);
    stopButton_ = new QPushButton(QStringLiteral("Stop Transmission"), transmitterFrame_);
    fileListCaption_ = new QLabel(QStringLiteral("Select a Video to View"), transmitterFrame_);
    fileList_ = new QListWidget(transmitterFrame_);
    fileList_->viewport()->setMouseTracking(true);
    // The list's mouse events arrive at its viewport, not at the list, so the viewport is the one
    // tracked and filtered.
    fileList_->viewport()->installEventFilter(this);
    repliesCaption_ = new QLabel(QStringLiteral("Transmitter Replies:"), transmitterFrame_);
    transmitterReply_ = new QLabel(transmitterFrame_);
    speedFrame_ = new QGroupBox(QStringLiteral("Connection Speed"), transmitterFrame_);
    auto* speeds = new QVBoxLayout(speedFrame_);
    modemSpeedOption_ = new QRadioButton(QStringLiteral("Modem"), speedFrame_);
    cableSpeedOption_ = new QRadioButton(QStringLiteral("Cable / DSL"), speedFrame_);
    // Cable is the starting speed; each file click reads the choice again.
    cableSpeedOption_->setChecked(true);
    connectButton_->setToolTip(QStringLiteral(
        "This button connects you too Transmitters within the Larkspire network. Right click for more Info..."));
    stopButton_->setToolTip(QStringLiteral("This will stop the video transmission. Right click for more Info..."));
    fileList_->setToolTip(QStringLiteral("Select a Video and it will Start Automatically"));
    modemSpeedOption_->setToolTip(QStringLiteral("This modem option sets the speed  of transmission to be compatible "
                                                 "with modem connections. Right click for more info..."));
    cableSpeedOption_->setToolTip(QStringLiteral("This cable option sets the speed  of transmission to be compatible "
                                                 "with DSL/Cable connections. Right click for more info..."));
    speeds->addWidget(modemSpeedOption_);
    speeds->addWidget(cableSpeedOption_);
    transmitter_ = new TransmitterChannel(this);
    // Needs every control above and transmitter_, so it comes after them.
    wireTransmitterControls();

    grid->addWidget(stationCaption_, 0, 0);
    grid->addWidget(transmitterAddressBox_, 0, 1);
    grid->addWidget(connectButton_, 1, 0);
    grid->addWidget(stopButton_, 1, 1);
    grid->addWidget(fileListCaption_, 2, 0, 1, 2);
    grid->addWidget(fileList_, 3, 0, 1, 2);
    grid->addWidget(speedFrame_, 4, 0, 1, 2);
    grid->addWidget(repliesCaption_, 5, 0, 1, 2);
    grid->addWidget(transmitterReply_, 6, 0, 1, 2);
    return transmitterFrame_;
}

void MainWindow::wireTransmitterControls()
{
    // Both buttons get the graphical look that turns darker while pressed.
    for (QPushButton* button : {connectButton_, stopButton_})
        ui::makeGraphicalButton(*button, ui::PressedLook::Darker);
    // The Connect button stands in as the window of its group: a right press on it or
    // on one of the others opens the station's help page.
    ui::openHelpOnRightClick(windows_.kit, *connectButton_,
                             {stopButton_, transmitterReply_, fileListCaption_, stationCaption_}, kStationHelpPage);
    // A right click in the speed frame or on either option opens the connection-speed help page.
    ui::openHelpOnRightClick(windows_.kit, *speedFrame_, {modemSpeedOption_, cableSpeedOption_}, kSpeedHelpPage);

    connect(connectButton_, &QPushButton::clicked, this, [this] {
        // The port is read from the server settings at each click; the text is trimmed and parsed,
        // so " 8080 " gives 8080 and a non-number gives 0.
        const QString port = windows_.link.serverSettings().viewerPortText();
        transmitter_->connectAndListFiles(transmitterAddressBox_->text(), port.trimmed().toInt());
    });
    connect(stopButton_, &QPushButton::clicked, transmitter_, &TransmitterChannel::stopTransmission);
    connect(fileList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The speed and the file name are read at the click; the name goes to the transmitter as
        // CP1252 bytes.
        const auto speed =
            modemSpeedOption_->isChecked() ? TransmitterChannel::Speed::Modem : TransmitterChannel::Speed::Cable;
        transmitter_->chooseFile(platform::toCp1252(item->text()), speed);
    });
    // The channel's state text becomes the Transmitter Replies label each time it changes.
    connect(transmitter_, &TransmitterChannel::stateTextChanged, transmitterReply_, &QLabel::setText);
    connect(transmitter_, &TransmitterChannel::fileListEmptied, fileList_, &QListWidget::clear);
    connect(transmitter_, &TransmitterChannel::fileListReplaced, this, [this](const QList<QByteArray>& names) {
        // A replaced list is emptied first, then filled with the new names in order.
        fileList_->clear();
        showTransmitterFiles(names);
    });
    connect(transmitter_, &TransmitterChannel::fileNamesAdded, this, &MainWindow::showTransmitterFiles);
    connect(transmitter_, &TransmitterChannel::lastFileNameChanged, this, [this](const QByteArray& name) {
        // Rewrites the last row; with an empty list, item(-1) is null and nothing changes.
        if (QListWidgetItem* last = fileList_->item(fileList_->count() - 1))
            last->setText(platform::fromCp1252(name));
    });
    // The channel's log lines are added to the status window's log.
    connect(transmitter_, &TransmitterChannel::logLine, this,
            [this](const QByteArray& line) { windows_.link.status().appendLogLine(line); });
}

void MainWindow::showTransmitterFiles(const QList<QByteArray>& names)
{
    // Names arrive as CP1252 bytes and are added as list rows in the order given.
    for (const QByteArray& name : names)
        fileList_->addItem(platform::fromCp1252(name));
}

void MainWindow::createTimers()
{
    // Each timer is a one-shot child of this window.
    auto create = [this] { return new platform::OneShotTimer(this); };
    statusClear_ = create();
    connect(statusClear_, &platform::Timer::tick, this, &MainWindow::clearStatus);
    // The shut-down joins its end to the tick when it arms the wait.
    shutDownLimit_ = create();
    startupStep_ = create();
    connect(startupStep_, &platform::Timer::tick, this, &MainWindow::showStartupChoice);
}

void MainWindow::load()
{
    FrameWindow& frame = windows_.frames.frame(); // shown by its own load
    // The frame takes this window into a sub-window of its own; the place and size below are set
    // on that sub-window.
    QMdiSubWindow* place = frame.adoptMainWindow(*this);
    // The frame's status-clear signal clears panel 1 the same way this window's own timer does.
    connect(&frame, &FrameWindow::statusClearDue, this, &MainWindow::clearStatus);
    // The frame's connection button puts the shared menu items and toolbar buttons into the
    // connected or disconnected state it reports.
    connect(&frame, &FrameWindow::connectionButtonPressed, this,
            [this](bool connected) { showConnectedState(windows_.kit.commands, connected); });
    // The Control, Alt, Shift and P chord shows the frame's player watcher.
    connect(this, &MainWindow::shellDetectRequested, this, [this] { windows_.frames.playerWatcher().show(); });
    // The startup choice waits for the step timer's tick rather than running during load.
    startupStep_->start(kStartupStepMs);
    place->setGeometry(twips(kLeftTwips), twips(kTopTwips), twips(kWidthTwips), twips(kHeightTwips));
    // Starts with an empty tree.
    directoryTree_->clear();
    // Sets the remote list's picture size again.
    remoteIcons_.setImageSize(kTreeImageSize);
}

void MainWindow::showStartupChoice()
{
    // The Showform file's content is handed over as read, for the user settings window to show the
    // startup choice from.
    const QByteArray choice = readShowformFile();
    windows_.link.userSettings().showStartUpChoice(choice);
}

void MainWindow::openClickedItem(QTreeWidgetItem* item)
{
    // Null, from a tree with no current item, and items of any other type are ignored; the check
    // on kType is what makes the static cast to TreeNode right.
    if (item && item->type() == TreeNode::kType)
        openNode(*static_cast<TreeNode*>(item));
}

void MainWindow::openNode(TreeNode& node)
{
    // The click itself is the directory's runNodeClick, which is handed the whole of windows_.
    runNodeClick(windows_, node);
}

void MainWindow::connectToReflector()
{
    // Default steps: the session's own login, the icon load and the tree build.
    connectCommand(windows_, CommandOrigin::MainWindow);
}

void MainWindow::disconnectFromReflector()
{
    disconnectCommand(windows_, CommandOrigin::MainWindow);
}

void MainWindow::exitProgram()
{
    // Exit starts the shut-down at once with no question, unlike closing the window.
    shutDownAfterLogout(windows_);
}

void MainWindow::showServerSettings()
{
    windows_.link.serverSettings().showNormal();
}

void MainWindow::showUserSettings()
{
    windows_.link.userSettings().showNormal();
}

void MainWindow::showSystemStatus()
{
    windows_.link.status().showNormal();
}

void MainWindow::showSnapshotWindow()
{
    windows_.snapshots.defaultWindow().showNormal();
}

void MainWindow::showQuickStart()
{
    // The guide is shown in front of the frame window.
    ui::showInFrontOf(windows_.frames.guide(), windows_.frames.frame());
}

void MainWindow::openAddWebCamsPage()
{
    // The page's full address is built from the web server; if it cannot be opened, a message
    // built from the address and the result says so.
    const QString address = platform::webServerPage(kAddWebCamsPage);
    if (const platform::PageResult opened = platform::launcher().openPage(QUrl(address)); !opened)
        platform::dialogs().messageBox(platform::pageFailureMessage(address, opened));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    askToShutDown(event);
}

// The window never closes on its own: either the program goes on as it was, or it ends.
void MainWindow::askToShutDown(QCloseEvent* event)
{
    // Ignored first, so that a No answer, or a shut-down already running, leaves the window as it
    // was.
    event->ignore();
    // No second question while a shut-down runs.
    if (shutDownRunning(windows_))
        return;
    const platform::MessageAnswer answer = platform::dialogs().messageBox(
        QStringLiteral("Would you like to shutdown now?"), platform::MessageButtons::YesNo, platform::MessageIcon::None,
        QStringLiteral("Shutdown Larkspire Vistrel"));
    // Only Yes starts the shut-down; any other answer changes nothing.
    if (answer == platform::MessageAnswer::Yes)
        shutDownAfterLogout(windows_);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The gradient is painted again for the new size.
    ui::paintWindowGradient(*this, windows_.kit.gradient);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases are skipped so a held key counts once; the chord reports on a
    // release, not on a press.
    if (!event->isAutoRepeat() && shellDetectChord_.keyReleased(event->key()))
        emit shellDetectRequested();
    QWidget::keyReleaseEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A move over the window's own background arms the frame's toolbar picture reset at the
    // shorter 100 ms.
    windows_.frames.frame().armToolbarPictureReset(kToolbarResetFromBackgroundMs);
    QWidget::mouseMoveEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter presses on the tree end here as handled; every other event goes on below.
    if (watched == directoryTree_ && clickOnReturn(*event))
        return true;
    // The station frame and its file list's viewport are treated alike.
    const bool overStation = watched == transmitterFrame_ || watched == fileList_->viewport();
    // A fresh press rearms the right-drag help, so the next right-button move opens it again.
    if (overStation && event->type() == QEvent::MouseButtonPress)
        stationHelpOpened_ = false;
    if (event->type() == QEvent::MouseMove) {
        // Moves over the station controls go to transmitterFrameMouseMove; moves over the Connect
        // button show the transmitter hint in status panel 1.
        if (overStation)
            transmitterFrameMouseMove(static_cast<QMouseEvent*>(event)->buttons());
        else if (watched == connectButton_)
            hintAtTransmitterConnect();
    }
    // Nothing is filtered out here; the event goes on to its object.
    return QWidget::eventFilter(watched, event);
}

// Return or Enter clicks the current node once per keystroke. A key held down repeats
// its press, and the window system holds down a key whose release never came, as when
// the box that Return's press closed was gone before its release was sent there. The
// tree itself gets no press of either key.
bool MainWindow::clickOnReturn(const QEvent& event)
{
    // The releases of the keys held now will go elsewhere, so the held set is dropped.
    if (event.type() == QEvent::FocusOut) {
        treeKeys_.forget();
        return false;
    }
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    const auto& keyEvent = static_cast<const QKeyEvent&>(event);
    // Every press and release of any key goes through treeKeys_, so its held set and last release
    // stay right.
    const bool startsKeystroke = treeKeys_.startsKeystroke(keyEvent);
    const int key = keyEvent.key();
    // Releases and other keys reach the tree as usual.
    if (event.type() != QEvent::KeyPress || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    // With Return held, the first press clicks and the repeats are swallowed without a click, so
    // three repeats still make one click.
    if (startsKeystroke)
        openClickedItem(directoryTree_->currentItem());
    // A Return or Enter press is always consumed, whether it is a keystroke or a repeat.
    return true;
}

// A mouse move over the transmitter_ frame or its file list: both behave alike.
void MainWindow::transmitterFrameMouseMove(Qt::MouseButtons buttons)
{
    // Help opens once per right-button drag: the first move with only the right button down opens
    // it, later ones do not, and a move with any other buttons, or none, rearms it.
    if (buttons != Qt::RightButton)
        stationHelpOpened_ = false;
    else if (!std::exchange(stationHelpOpened_, true))
        ui::openHelpPage(windows_.kit, kStationHelpPage);
    // Moves here keep the toolbar highlight and arm the picture reset at the longer 500 ms.
    windows_.kit.toolbar.setHighlightCleared(false);
    windows_.frames.frame().armToolbarPictureReset(kToolbarResetFromControlsMs);
}

void MainWindow::enableTransmitterConnect()
{
    // Blanks count as text: only an empty box disables the button.
    connectButton_->setEnabled(!transmitterAddressBox_->text().isEmpty());
}

void MainWindow::hintAtTransmitterConnect()
{
    // Shown while the pointer moves over the Connect button.
    showStatus(kTransmitterHint);
}

void MainWindow::showStatus(const QByteArray& text)
{
    statusBar_->setPanelText(1, text);
}

void MainWindow::showWaitingForAddress()
{
    showStatus("Waiting for the Reflector Server address...");
}

void MainWindow::clearStatus()
{
    // isMade is checked first, so clearing the status never makes the frame window; while the
    // frame's connect is held, the waiting text shows instead of an empty panel.
    if (windows_.frames.frame.isMade() && windows_.frames.frame().connectHeld())
        showWaitingForAddress();
    else
        showStatus({});
}

void MainWindow::showWebCamsOnLine(const QByteArray& text)
{
    // Panel 2, beside the status text in panel 1.
    statusBar_->setPanelText(2, text);
}

void MainWindow::clearStatusAfter(int ms)
{
    // clearStatus runs when the one-shot timer ticks, ms later.
    statusClear_->start(ms);
}

TreeNodes& MainWindow::treeNodes()
{
    return TreeNodes::of(*directoryTree_);
}

void MainWindow::emptyTree()
{
    directoryTree_->clear();
}

void MainWindow::showTreeWithoutPictures()
{
    // Both the switch in the model and a zero icon size are set, so the rows leave no room for
    // pictures.
    directoryModel_.noIcons = true;
    directoryTree_->setIconSize(QSize(0, 0));
}

void MainWindow::loadTopicIcons(std::function<void()> loaded)
{
    // The icons go into remoteIcons_, progress shows on the progress bar, and loaded is called
    // once the load has ended.
    topicIcons_.startLoad(remoteIcons_, *progressBar_, directoryModel_, std::move(loaded));
}

void MainWindow::buildTopicTree(const std::function<void(const QByteArray&)>& logLine)
{
    // Builds the nodes into the tree with remoteIcons_ and the model's data; logLine is handed
    // through.
    buildNodesInto(*directoryTree_, remoteIcons_, directoryModel_, logLine);
}

void MainWindow::setProgressMaximum(int maximum)
{
    progressBar_->setMaximum(maximum);
}

void MainWindow::resetProgress()
{
    progressBar_->setValue(0);
}

void MainWindow::showRelayAddress(const QString& address)
{
    // Written to the edit field only; the box's list is left as it is.
    relayAddressBox_->setEditText(address);
}

void MainWindow::showTransmitterAddress(const QString& address)
{
    transmitterAddressBox_->setText(address);
}

void MainWindow::emptyTransmitterAddress()
{
    transmitterAddressBox_->clear();
}

void MainWindow::emptyTransmitterFileList()
{
    transmitter_->emptyFileList();
}

void MainWindow::startShutDownWait(int ms, const QObject& guard, std::function<void()> end)
{
    // The end is joined once and dropped after its first tick, and it runs only while guard still
    // exists; it is joined before the timer starts, so no tick can be missed.
    connect(shutDownLimit_, &platform::Timer::tick, &guard, std::move(end), Qt::SingleShotConnection);
    shutDownLimit_->start(ms);
}
