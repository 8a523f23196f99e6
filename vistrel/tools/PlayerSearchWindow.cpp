/*
 * Builds the player search window. It looks for a file by name under a start folder, lists the
 * hits and saves one as the path file of a player kind. PlayerSearch does the walk: it reports
 * each folder it enters, each file it finds and its own end. It also takes new criteria while it
 * runs, which followCriteria passes on from each change of the search text, the exact-match box,
 * the filter box and the date. load resets every control and also runs on close. The window's
 * optional player kind chooses the help texts and the file a save writes; without a kind, the save
 * asks.
 */
#include "tools/PlayerSearchWindow.h"

#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "tools/DriveList.h"
#include "tools/PlayerPathFile.h"
#include "tools/PlayerProgramSettings.h"
#include "ui/ObjectNames.h"
#include "ui/OuterSize.h"
#include "ui/RightClickHelp.h"
#include "ui/SharedMenuBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using platform::twips;

namespace {

// The toolbar's "Players" button and its entry of the toolbar state.
constexpr char kHelpPage[] = "/help/Searchme.htm";
constexpr int kWidthTwips = 10995;
constexpr int kHeightTwips = 5415;
constexpr int kMinimumWidthTwips = 10575;
// Each tick toggles the caption, so it shows for one second and is blank for the next.
constexpr int kBlinkIntervalMs = 1000;
// The date the date box is set to on each load. It counts only while Use Filter is ticked.
const QDate kFilterDay(2002, 11, 27);
// The text colour of both columns of every found row.
const QColor kFoundColour(0, 0x80, 0);

// The search button's back colour, darker while it is held down.
const QString kSearchButtonStyle =
    QStringLiteral("QPushButton { background-color: #008080; color: white; padding: 3px 12px; }"
                   "QPushButton:pressed { background-color: #326b6a; }"
                   "QPushButton:disabled { color: #a0b0b0; }");

// Where the two players can be had.
constexpr char kStreamPlayerPage[] = "https://mpv.io/installation/";
constexpr char kMediaPlayerPage[] = "https://www.videolan.org/vlc/";

// A row's full program path.
constexpr int kPathRole = Qt::UserRole;
// Each row also keeps the found file's key in its first column.
constexpr int kKeyRole = Qt::UserRole + 1;

// The texts the help buttons, the banner and the blinking search button use for one player kind.
struct KindTexts {
    QString searchCaption;
    QString firstSolution;
    QString secondSolution;
    QString secondSolutionNote;
    QString blinkCaption;
};

// The help texts of a player kind; nothing for a window opened without one.
const KindTexts* textsOfKind(std::optional<PlayerKind> kind)
{
    // Built on the first call and kept, so the pointers this returns stay valid after it returns.
    static const KindTexts stream{
        QStringLiteral("Search for RealPlayer"),
        QStringLiteral("Search for Realplayer on your PC. Click on the Search for RealPlayer button to see if it is "
                       "installed on your system. Follow the instructions and then try again."),
        QStringLiteral("If Solution 1 does not work because you do not have RealPlayer installed or the installation "
                       "is bad. Please click on the Get Free RealPlayer button to get RealPlayer."),
        QStringLiteral("Important note! You do not have to buy the RealPlayer the free version will work fine. The "
                       "purchased version will also work and it has a lot of cool features."),
        QStringLiteral("Search for RealPlayer")};
    static const KindTexts media{
        QStringLiteral("Search for Windows Media Player"),
        QStringLiteral("Search for Windows Media Player on your PC. Click on the Windows Media Player button to see "
                       "if it is installed on your system. Follow the instructions and then try again."),
        QStringLiteral("If Solution 1 does not work because you do not have Windows Media Player installed or the "
                       "installation is bad. Please click on the Get Free Media Player button to get Media Player."),
        QStringLiteral("Important note! You do not have to buy the Media Player it is free."),
        QStringLiteral("Search for Media Player")};
    if (!kind)
        return nullptr;
    // The stream player's kind picks the first set of texts, and any other kind picks the second.
    return *kind == PlayerKind::RealPlayer ? &stream : &media;
}

QPushButton* searchStyleButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setStyleSheet(kSearchButtonStyle);
    return button;
}

bool isRightButtonPress(const QEvent* event)
{
    // Only a press of the right button counts. Releases, double clicks and other buttons do not.
    return event->type() == QEvent::MouseButtonPress
        && static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
}

// Which path file a save without a player kind writes; nothing when the user cancels.
std::optional<PlayerKind> askPlayerKind()
{
    switch (platform::dialogs().messageBox(
        QStringLiteral("Which player is this? Yes: RealPlayer (Real.txt). No: Windows Media Player (MediaPlay.txt)."),
        platform::MessageButtons::YesNoCancel, platform::MessageIcon::Question)) {
    case platform::MessageAnswer::Yes: return PlayerKind::RealPlayer;
    case platform::MessageAnswer::No: return PlayerKind::MediaPlayer;
    // Cancel, or any other answer, gives nothing, and the save then stops without writing.
    default: return std::nullopt;
    }
}

} // namespace

PlayerSearchWindow::PlayerSearchWindow(ui::WindowKit& kit) : ui::ProgramWindow(kit, ui::ToolbarButton::PlayerSearch)
{
    setWindowTitle(QStringLiteral("Search for Media Players"));
    // Only the width has a lower bound. The layout's constraint below lets the height shrink
    // freely.
    setMinimumWidth(twips(kMinimumWidthTwips));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(ui::createSharedMenuBar(kit.commands, this));
    // The height has no lower bound: a low window shows less of its controls.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    explanationBanner_ = new QLabel(this);
    explanationBanner_->setWordWrap(true);
    // Plain text, so a banner text is never read as markup.
    explanationBanner_->setTextFormat(Qt::PlainText);
    explanationBanner_->setStyleSheet(QStringLiteral("color: #ffff00; background-color: #004040; padding: 4px;"));
    layout->addWidget(explanationBanner_);

    auto* top = new QHBoxLayout;
    auto* help = new QVBoxLayout;
    firstSolutionButton_ = new QPushButton(QStringLiteral("Solution 1"), this);
    secondSolutionButton_ = new QPushButton(QStringLiteral("Solution 2"), this);
    streamPlayerPageButton_ = new QPushButton(QStringLiteral("Get Free Real Player"), this);
    mediaPlayerPageButton_ = new QPushButton(QStringLiteral("Get Free Media Player"), this);
    for (QPushButton* button :
         {firstSolutionButton_, secondSolutionButton_, streamPlayerPageButton_, mediaPlayerPageButton_})
        help->addWidget(button);
    // The stretch keeps the four help buttons together at the top of their column.
    help->addStretch();
    top->addLayout(help);

    auto* searchFor = new QGroupBox(QStringLiteral("Search for File"), this);
    auto* searchForLayout = new QGridLayout(searchFor);
    searchText_ = new QLineEdit(searchFor);
    mediaPlayerPreset_ = new QPushButton(QStringLiteral("WMP"), searchFor);
    streamPlayerPreset_ = new QPushButton(QStringLiteral("Real"), searchFor);
    exactMatchBox_ = new QCheckBox(QStringLiteral("Exact Match"), searchFor);
    searchForLayout->addWidget(searchText_, 0, 0, 1, 3);
    searchForLayout->addWidget(mediaPlayerPreset_, 1, 0);
    searchForLayout->addWidget(streamPlayerPreset_, 1, 1);
    searchForLayout->addWidget(exactMatchBox_, 1, 2);
    top->addWidget(searchFor, 1);

    auto* drive = new QGridLayout;
    auto* driveLabel = new QLabel(QStringLiteral("Searching Drive:"), this);
    startFolderBox_ = new QComboBox(this);
    // Editable, so the user can type a start folder other than the listed drives. The search
    // starts from whatever the box's text is.
    startFolderBox_->setEditable(true);
    // The search button starts without a caption. load and the help and preset buttons set it.
    searchButton_ = searchStyleButton(QString(), this);
    cancelButton_ = searchStyleButton(QStringLiteral("Cancel"), this);
    drive->addWidget(driveLabel, 0, 0);
    drive->addWidget(startFolderBox_, 0, 1);
    drive->addWidget(searchButton_, 1, 0, 1, 2);
    drive->addWidget(cancelButton_, 2, 0, 1, 2);
    top->addLayout(drive, 1);
    layout->addLayout(top);

    resultList_ = new QTreeWidget(this);
    resultList_->setRootIsDecorated(false);
    resultList_->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Path")});
    // The column widths are set in twips and turned into pixels, like the window size.
    resultList_->header()->resizeSection(0, twips(2999));
    resultList_->header()->resizeSection(1, twips(4919));
    layout->addWidget(resultList_, 1);

    auto* selection = new QHBoxLayout;
    selectionBox_ = new QLineEdit(this);
    saveButton_ = new QPushButton(QStringLiteral("Save the Selection"), this);
    selection->addWidget(new QLabel(QStringLiteral("Selection:"), this));
    selection->addWidget(selectionBox_, 1);
    selection->addWidget(saveButton_);
    layout->addLayout(selection);

    auto* looking = new QHBoxLayout;
    auto* lookingLabel = new QLabel(QStringLiteral("Searching:"), this);
    searchingLabel_ = new QLabel(this);
    searchingLabel_->setTextFormat(Qt::PlainText);
    looking->addWidget(lookingLabel);
    looking->addWidget(searchingLabel_, 1);
    layout->addLayout(looking);

    auto* filter = new QGroupBox(this);
    auto* filterLayout = new QHBoxLayout(filter);
    dateFilterBox_ = new QCheckBox(QStringLiteral("Use Filter"), filter);
    modifiedDate_ = new QDateEdit(filter);
    modifiedDate_->setCalendarPopup(true);
    filterLayout->addWidget(dateFilterBox_);
    filterLayout->addWidget(new QLabel(QStringLiteral("Modified:"), filter));
    filterLayout->addWidget(modifiedDate_);
    filterLayout->addStretch();
    layout->addWidget(filter);

    // A right press on these opens the window's help page.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             searchFor, driveLabel, lookingLabel, explanationBanner_, searchingLabel_, searchButton_, cancelButton_,
             firstSolutionButton_, secondSolutionButton_, streamPlayerPageButton_, mediaPlayerPageButton_,
             mediaPlayerPreset_, streamPlayerPreset_})
        widget->installEventFilter(this);

    // The search button and the cancel button are each enabled only while the other is disabled:
    // startSearch and searchEnded swap them.
    connect(searchButton_, &QPushButton::clicked, this, &PlayerSearchWindow::startSearch);
    connect(cancelButton_, &QPushButton::clicked, this, &PlayerSearchWindow::cancelSearch);
    connect(saveButton_, &QPushButton::clicked, this, &PlayerSearchWindow::saveSelection);
    connect(firstSolutionButton_, &QPushButton::clicked, this, &PlayerSearchWindow::showFirstSolution);
    connect(secondSolutionButton_, &QPushButton::clicked, this, &PlayerSearchWindow::showSecondSolution);
    connect(streamPlayerPageButton_, &QPushButton::clicked, this, &PlayerSearchWindow::openStreamPlayerPage);
    connect(mediaPlayerPageButton_, &QPushButton::clicked, this, &PlayerSearchWindow::openMediaPlayerPage);
    connect(mediaPlayerPreset_, &QPushButton::clicked, this, &PlayerSearchWindow::presetMediaPlayer);
    connect(streamPlayerPreset_, &QPushButton::clicked, this, &PlayerSearchWindow::presetStreamPlayer);
    // A click on a row copies the row's full path into the selection box, which enables the save.
    connect(resultList_, &QTreeWidget::itemClicked, this, &PlayerSearchWindow::chooseRow);
    // Any change of the selection, also to the empty text, can be saved.
    connect(selectionBox_, &QLineEdit::textChanged, saveButton_, [this] { saveButton_->setEnabled(true); });

    // Any change of the criteria reaches a running search at once. While no search runs, a change
    // is only kept in the controls until the next start.
    connect(searchText_, &QLineEdit::textChanged, this, &PlayerSearchWindow::followCriteria);
    connect(exactMatchBox_, &QCheckBox::stateChanged, this, &PlayerSearchWindow::followCriteria);
    connect(dateFilterBox_, &QCheckBox::stateChanged, this, &PlayerSearchWindow::followCriteria);
    connect(modifiedDate_, &QDateEdit::dateChanged, this, &PlayerSearchWindow::followCriteria);

    // The line under the list shows the folder the search is in at each moment.
    connect(&search_, &PlayerSearch::searchingFolder, searchingLabel_, &QLabel::setText);
    connect(&search_, &PlayerSearch::fileFound, this, &PlayerSearchWindow::listFoundFile);
    connect(&search_, &PlayerSearch::finished, this, [this] {
        // The count is the number of rows in the list, which is the number of hits of this search,
        // because each start empties the list.
        searchingLabel_->setText(
            QStringLiteral("Search finished with %1 files found.").arg(resultList_->topLevelItemCount()));
        searchEnded();
    });
    // The blink timer runs only after the first help button has been pressed for a window with a
    // player kind. A cancel, a load or a save stops it.
    connect(&blinkTimer_, &platform::Timer::tick, this, &PlayerSearchWindow::blinkSearchCaption);

    ui::giveObjectNames({
        {explanationBanner_, "Label7"},
        {firstSolutionButton_, "Command2"},
        {secondSolutionButton_, "Command3"},
        {streamPlayerPageButton_, "Command4"},
        {mediaPlayerPageButton_, "Command5"},
        {mediaPlayerPreset_, "Command6"},
        {streamPlayerPreset_, "Command7"},
        {searchText_, "txtSearch"},
        {exactMatchBox_, "chkMatch"},
        {startFolderBox_, "Combo1"},
        {searchButton_, "cmdSearch"},
        {cancelButton_, "cmdCancel"},
        {resultList_, "lstvSearch"},
        {selectionBox_, "txtRealPath"},
        {searchingLabel_, "lblLooking"},
        {dateFilterBox_, "chkFilter"},
        {modifiedDate_, "dtpModified"},
        {saveButton_, "CmdSave"},
    });
}

void PlayerSearchWindow::load()
{
    // The running search is cancelled first. The control changes below therefore reach
    // followCriteria with no search running and change nothing.
    search_.cancel();
    unsetCursor();
    blinkTimer_.stop();
    // The next blink after a load shows the caption rather than blanking it.
    captionBlanked_ = false;
    ui::setOuterSize(*this, {twips(kWidthTwips), twips(kHeightTwips)});
    explanationBanner_->clear();
    // Each load looks for the stream player's program name, whatever kind the window was opened
    // for.
    searchText_->setText(playerProgramName(PlayerKind::RealPlayer));
    exactMatchBox_->setChecked(true);
    startFolderBox_->clear();
    // The start folders are listed afresh on each load, and the first one is chosen.
    startFolderBox_->addItems(mountedDrives());
    startFolderBox_->setCurrentIndex(0);
    searchButton_->setText(QStringLiteral("Search for RealPlayer"));
    searchButton_->setEnabled(true);
    cancelButton_->setEnabled(false);
    resultList_->clear();
    selectionBox_->clear();
    // Clearing the selection fires textChanged, which enables the save button. Disabling it must
    // come after the clear, or a loaded window could save an empty path.
    saveButton_->setEnabled(false);
    searchingLabel_->clear();
    dateFilterBox_->setChecked(false);
    modifiedDate_->setDate(kFilterDay);
}

PlayerSearchCriteria PlayerSearchWindow::currentCriteria() const
{
    PlayerSearchCriteria criteria;
    criteria.fileName = searchText_->text();
    criteria.exactMatch = exactMatchBox_->isChecked();
    // Without the filter box ticked, changedSince keeps its default, and the search does not
    // filter by date.
    if (dateFilterBox_->isChecked())
        criteria.changedSince = modifiedDate_->date();
    return criteria;
}

void PlayerSearchWindow::followCriteria()
{
    // Criteria are passed on only while a search runs. Start always passes the current ones.
    if (search_.isRunning())
        search_.setCriteria(currentCriteria());
}

void PlayerSearchWindow::startSearch()
{
    // An empty search text starts nothing and changes no control.
    if (searchText_->text().isEmpty())
        return;
    cancelButton_->setEnabled(true);
    searchButton_->setEnabled(false);
    // Each start empties the list, so its rows are the hits of this search alone. The selection
    // box keeps its text until the next hit or click.
    resultList_->clear();
    // The wait cursor stays until the search finishes, is cancelled or fails to start, which all
    // go through searchEnded.
    setCursor(Qt::WaitCursor);
    // A start folder that cannot be opened ends the search at once, without a word.
    if (!search_.start(startFolderBox_->currentText(), currentCriteria()))
        searchEnded();
}

void PlayerSearchWindow::searchEnded()
{
    // This ends the busy state only. The blink timer keeps running unless cancelSearch stops it.
    unsetCursor();
    searchButton_->setEnabled(true);
    cancelButton_->setEnabled(false);
}

void PlayerSearchWindow::cancelSearch()
{
    search_.cancel();
    searchEnded();
    // A cancel also stops the blinking caption, leaving it on its last shown or blank text.
    blinkTimer_.stop();
}

// The latest hit is always the selection.
void PlayerSearchWindow::listFoundFile(const FoundPlayerFile& file)
{
    // The row shows the file name and its folder. The full path is kept in the row's data for
    // chooseRow.
    auto* row = new QTreeWidgetItem(resultList_, {file.name, file.folder});
    row->setData(0, kKeyRole, file.key);
    row->setData(0, kPathRole, file.path);
    row->setForeground(0, kFoundColour);
    row->setForeground(1, kFoundColour);
    // Setting the selection enables the save button through textChanged.
    selectionBox_->setText(file.path);
}

void PlayerSearchWindow::chooseRow(QTreeWidgetItem* row)
{
    // A click with no row leaves the selection as it is.
    if (row)
        selectionBox_->setText(row->data(0, kPathRole).toString());
}

void PlayerSearchWindow::saveSelection()
{
    // The window's kind decides the file. Without a kind, the user is asked, and a cancel ends the
    // save with nothing written.
    std::optional<PlayerKind> kind = playerKind_;
    if (!kind)
        kind = askPlayerKind();
    if (!kind)
        return;
    platform::dialogs().messageBox(*kind == PlayerKind::RealPlayer
                                       ? QStringLiteral("Inserting RealPlayer into Program settings...")
                                       : QStringLiteral("Inserting Windows Media Player into Program settings..."));
    // The selection is encoded as CP1252 before its line is built. An empty selection gives an
    // empty line, which is written.
    const platform::Expected<void> written = writePlayerPathFile(*kind, platform::toCp1252(selectionBox_->text()));
    // A failed write, such as a quoted path that holds a double quote, is shown. The window then
    // stays open with its search as it was.
    if (!written) {
        platform::dialogs().messageBox(written.failure().description);
        return;
    }
    // After a write succeeds, the search and the blink are stopped, and closing the window runs
    // load, which resets every control.
    cancelSearch();
    platform::dialogs().messageBox(QStringLiteral("Path to Player saved..."));
    close();
}

void PlayerSearchWindow::showFirstSolution()
{
    // This general banner stays only for a window without a player kind. With a kind, the kind's
    // own text replaces it below.
    explanationBanner_->setText(QStringLiteral(
        "If there are multiple entries listed at the end of the search. Select the file located under the "
        "'C:\\Program Files folder'. It is the one that will work the best."));
    const KindTexts* texts = textsOfKind(playerKind_);
    if (!texts)
        return;
    searchButton_->setText(texts->searchCaption);
    explanationBanner_->setText(texts->firstSolution);
    // The caption blinks every second until the search is cancelled, the window is loaded again or
    // a save succeeds.
    blinkTimer_.start(kBlinkIntervalMs);
}

void PlayerSearchWindow::showSecondSolution()
{
    const KindTexts* texts = textsOfKind(playerKind_);
    // Without a player kind, the second help button changes nothing and shows no message.
    if (!texts)
        return;
    explanationBanner_->setText(texts->secondSolution);
    platform::dialogs().messageBox(texts->secondSolutionNote);
}

void PlayerSearchWindow::blinkSearchCaption()
{
    const KindTexts* texts = textsOfKind(playerKind_);
    // Without a kind, each tick leaves the caption as it is.
    if (!texts)
        return;
    captionBlanked_ = !captionBlanked_;
    searchButton_->setText(captionBlanked_ ? QString() : texts->blinkCaption);
}

// The presets change what is looked for, not the file a save writes.
void PlayerSearchWindow::presetMediaPlayer()
{
    searchButton_->setText(QStringLiteral("Search for Media Player"));
    // Setting the search text during a search passes the new name to it through followCriteria.
    searchText_->setText(playerProgramName(PlayerKind::MediaPlayer));
}

void PlayerSearchWindow::presetStreamPlayer()
{
    searchButton_->setText(QStringLiteral("Search for Real Player"));
    searchText_->setText(playerProgramName(PlayerKind::RealPlayer));
}

// The players' download pages are offered beside the search: one that does not open
// shows no message, and the search still finds a player already on the machine.
void PlayerSearchWindow::openStreamPlayerPage()
{
    // ignoreFailure drops the result, so a page that does not open shows no message.
    platform::launcher().openPage(QUrl(QString::fromLatin1(kStreamPlayerPage))).ignoreFailure();
}

void PlayerSearchWindow::openMediaPlayerPage()
{
    platform::launcher().openPage(QUrl(QString::fromLatin1(kMediaPlayerPage))).ignoreFailure();
}

void PlayerSearchWindow::openHelpPage()
{
    ui::openHelpPage(kit(), QString::fromLatin1(kHelpPage));
}

bool PlayerSearchWindow::event(QEvent* event)
{
    // The base class handles the event first, and its answer is returned unchanged.
    const bool handled = ui::ProgramWindow::event(event);
    // Only a right press on a spot with no child widget opens help. Presses on the filtered
    // controls are taken in eventFilter and do not come here.
    if (isRightButtonPress(event) && !childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        openHelpPage(); // on the background itself, not passed on by a control
    return handled;
}

bool PlayerSearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A right press on a watched control opens help and is taken from it. Every other event goes
    // on to the base class.
    if (isRightButtonPress(event)) {
        openHelpPage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerSearchWindow::closed()
{
    // Closing resets the window through load: any search is cancelled and each control goes back
    // to its first state. The player kind is not reset.
    load();
}

void PlayerSearchWindow::showForMissingPlayer(PlayerKind kind, const QString& explanation, const QString& searchCaption)
{
    // The kind is set before the window is shown, so the help buttons and a save use it from the
    // start.
    setPlayerKind(kind);
    show();
    // The explanation, the search text and the caption are set after show, so these are the texts
    // the shown window has.
    explanationBanner_->setText(explanation);
    searchText_->setText(playerProgramName(kind));
    searchButton_->setText(searchCaption);
}

void PlayerSearchWindow::showForSearchCommand()
{
    // The player kind is left as it is, so the help buttons and a save keep whatever kind was set
    // last.
    explanationBanner_->setText(QStringLiteral("Search for the Real Player"));
    // Clears a minimized or maximized state, so the window shows in its normal size.
    setWindowState(Qt::WindowNoState);
    show();
}
