#pragma once
// The main window: the program's start-up window, shown inside the frame. It holds the
// topic tree with its directory model and topic icons, the status bar, the two image
// lists of the tree, the relay address box, the transmitter controls, and the timers of
// the status clearing, the shut-down's wait and the start-up step. Its public menu
// handlers are the program's command set; the rest of the program reaches its controls
// through the methods below.
#include "directory/DirectoryModel.h"
#include "directory/HeldKeys.h"
#include "directory/KeyChord.h"
#include "directory/TopicIcons.h"
#include "ui/ImageList.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>

class DirectoryWindows;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TransmitterChannel;
class TreeNode;
class TreeNodes;

namespace ui {
class PanelStatusBar;
} // namespace ui

namespace platform {
class OneShotTimer;
} // namespace platform

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStartupStepMs = 3000;

    // The main window reaches the other windows through their owner.
    explicit MainWindow(DirectoryWindows& windows);

    // Shows the frame (whose load is the start-up sequence), takes its place in the
    // frame and arms the start-up step.
    void load();

    // The command set, as far as its windows exist.
    // File > Connect: the login, then the topic tree.
    void connectToReflector();
    // File > Disconnect: empties the tree and sends the logout.
    void disconnectFromReflector();
    // File > Exit: the logout, at most 5000 ms for its send, then the end of the program.
    void exitProgram();
    void showServerSettings();
    void showUserSettings();
    void showSystemStatus();
    // View > Vistrel: the default snapshot window.
    void showSnapshotWindow();
    void openAddWebCamsPage();
    void showQuickStart();

    // A click on a node of the topic tree: the node's directory queries, then its webcam.
    void openNode(TreeNode& node);

    // The status bar: panel 1 holds the current status text, panel 2 the count of
    // webcams on line.
    void showStatus(const QByteArray& text);
    void showWebCamsOnLine(const QByteArray& text);
    // Empties the status text ms from now; a later call takes the place of this one.
    void clearStatusAfter(int ms);
    // The status text of a Connect held until the start-up has the reflector address
    // (FrameWindow::holdConnectUntilStartedUp); every clearing of the text shows it
    // again while the Connect waits.
    void showWaitingForAddress();

    // The topic tree and what fills it: the nodes by key and Index, the directory model
    // beside them, the tree's pictures (remoteIcons, with the topic icons loaded into
    // them) and the pictures of the stream kinds (localIcons).
    TreeNodes& treeNodes();
    DirectoryModel& directoryModel() { return directoryModel_; }
    const TopicIcons& topicIcons() const { return topicIcons_; }
    const ui::ImageList& remoteIcons() const { return remoteIcons_; }
    const ui::ImageList& localIcons() const { return localIcons_; }
    void emptyTree();
    // The icon switch is off: the loads that follow add no pictures, and the tree shows
    // plus and minus signs and text only.
    void showTreeWithoutPictures();
    // The topic icons of the "icons" folder into the tree's pictures, with the progress
    // bar (TopicIcons::startLoad); `loaded` runs once they are in.
    void loadTopicIcons(std::function<void()> loaded);
    // The tree from the node list (buildNodesInto); a failing record is reported, the
    // ones after the first as lines for logLine.
    void buildTopicTree(const std::function<void(const QByteArray&)>& logLine);
    // The progress bar of the tree's loads.
    void setProgressMaximum(int maximum);
    void resetProgress();

    // The relay address of the webcam chosen last.
    void showRelayAddress(const QString& address);

    // The transmitter controls: the address box, which enables their "Connect" while it
    // holds text, and the transmitter's list of videos.
    void showTransmitterAddress(const QString& address);
    void emptyTransmitterAddress();
    void emptyTransmitterFileList();

    // The shut-down's wait before the end of the program: `end` runs once, ms from now,
    // unless `guard` is gone by then.
    void startShutDownWait(int ms, const QObject& guard, std::function<void()> end);

signals:
    // The hidden key chord (Ctrl, Alt, Shift and P released together): the watcher
    // window of the started players is asked for.
    void shellDetectRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* createTransmitterFrame();
    void wireTransmitterControls();
    void showTransmitterFiles(const QList<QByteArray>& names);
    void createTimers();
    void nameControls();

    // The start-up step, 3000 ms after the load: the user settings' start-up choice.
    void showStartupChoice();
    void clearStatus();
    // The transmitter's "Connect" can be pressed exactly while the address box holds text.
    void enableTransmitterConnect();
    void askToShutDown(QCloseEvent* event);
    void transmitterFrameMouseMove(Qt::MouseButtons buttons);
    void hintAtTransmitterConnect();
    void openClickedItem(QTreeWidgetItem* item);
    // The tree's keys: true when Return or Enter was taken as a click, or as its repeat.
    bool clickOnReturn(const QEvent& event);

    QLabel* treeCaption_ = nullptr;
    QTreeWidget* directoryTree_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QComboBox* relayAddressBox_ = nullptr; // the relay address of the chosen webcam
    ui::PanelStatusBar* statusBar_ = nullptr;

    // The transmitter controls.
    QGroupBox* transmitterFrame_ = nullptr;
    QLabel* stationCaption_ = nullptr;
    QLineEdit* transmitterAddressBox_ = nullptr;
    QPushButton* connectButton_ = nullptr; // the transmitter's "Connect"
    QPushButton* stopButton_ = nullptr;    // "Stop Transmission"
    QLabel* fileListCaption_ = nullptr;
    QListWidget* fileList_ = nullptr; // the transmitter's videos
    QLabel* repliesCaption_ = nullptr;
    QLabel* transmitterReply_ = nullptr;
    QGroupBox* speedFrame_ = nullptr;
    QRadioButton* modemSpeedOption_ = nullptr;
    QRadioButton* cableSpeedOption_ = nullptr;
    TransmitterChannel* transmitter_ = nullptr;

    // One-shot timers, stopped until started.
    platform::OneShotTimer* statusClear_ = nullptr;   // empties status panel 1
    platform::OneShotTimer* shutDownLimit_ = nullptr; // the shut-down's wait, then the end
    platform::OneShotTimer* startupStep_ = nullptr;   // the start-up choice, armed by the load

    DirectoryModel directoryModel_;
    TopicIcons topicIcons_; // the pictures the last icon load listed for remoteIcons_
    ui::ImageList remoteIcons_;
    ui::ImageList localIcons_;

    DirectoryWindows& windows_;
    KeyChord shellDetectChord_;
    HeldKeys treeKeys_; // the tree's keys, for one click per keystroke
    // The station help page opens once per hold of the right button, not on every move.
    bool stationHelpOpened_ = false;
};
