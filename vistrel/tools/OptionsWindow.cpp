/*
 * Builds the options window and runs its load, activation and close steps around two flags.
 * loaded_ says the controls hold what the file and the store keep, and requested_ says the Options
 * command opened the window. Each member that other windows call loads the window first through
 * ensureLoaded. The boxes' stateChanged rules run on every change, also when a load or an
 * activation sets them, which is why the stores they reach write only what differs. Closing writes
 * the icon state to OptionSettings.txt, discards the restricted topics and clears both boxes
 * without running their rules.
 */
#include "tools/OptionsWindow.h"

#include "link/ReflectorSession.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "tools/OptionSettingsFile.h"
#include "tools/OptionSwitches.h"
#include "tools/RestrictedTopicsFrame.h"
#include "tools/SettingsStoreFailure.h"
#include "ui/CommandRegistry.h"
#include "ui/ObjectNames.h"
#include "ui/OuterSize.h"
#include "ui/PanelStatusBar.h"
#include "ui/RightClickHelp.h"
#include "ui/SharedMenuBar.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <optional>

namespace {

// The fixed outer size in twips, which load turns into pixels through platform::twips.
constexpr int kWidthTwips = 4695;
constexpr int kHeightTwips = 6810;

// Yellow on dark teal, for the frames and the two visible switches.
const QString kFrameLook =
    QStringLiteral("QGroupBox, QCheckBox { color: rgb(255, 255, 0); background-color: rgb(0, 64, 64); }"
                   "QGroupBox QLabel { color: rgb(255, 255, 0); background-color: transparent; }");

const QString kLogInFirst =
    QStringLiteral("You must log into Larkspire before setting password or access restrictions.");

// A box's state as the files and the store keep it: 0 unticked, 1 ticked, 2 greyed.
int boxState(const QCheckBox& box)
{
    // The two check states that are not ticked and not greyed leave the switch and fall through to
    // 0.
    switch (box.checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

// Sets a box as a click would: its rules run only when the state changes.
void setBoxState(QCheckBox& box, std::optional<int> state)
{
    // The array is indexed by the stored state, so 0, 1 and 2 map to unticked, ticked and greyed.
    // Nothing, or a number outside 0 to 2 such as 7, leaves the box untouched.
    constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (state && *state >= 0 && *state <= 2) {
        // Once a box has been made tristate it stays tristate, so a greyed state can be shown
        // again later. A box that has never been greyed stays a two-state box.
        box.setTristate(*state == 2 || box.isTristate());
        box.setCheckState(kStates[*state]);
    }
}

// Sets a box back to unticked without running its rules: the state of a window not loaded.
void clearBoxQuietly(QCheckBox& box)
{
    // blockSignals returns the earlier blocking state, and the next line but one restores it, so a
    // box that was blocked before stays blocked.
    const bool blocked = box.blockSignals(true);
    box.setCheckState(Qt::Unchecked);
    box.blockSignals(blocked);
}

// The ticked icon switch's rule: the tree without pictures, and the choice stored. The
// rules of both switches run too when the load, the activation or the start-up set a box
// from the files and the store; OptionSwitches stores a state only where the store holds
// another, so opening the window stores nothing the user did not change, and a store that
// cannot be written is said for a change alone.
void switchTreePicturesOff(ui::WindowKit& kit)
{
    kit.commands.run(ui::command::kTreeWithoutPictures);
    // A temporary OptionSwitches on the program's settings store. A store that already holds a
    // ticked state is not written again, so no failure can be reported for it.
    if (const platform::Expected<void> saved = OptionSwitches(platform::settingsStore()).saveIconBoxState(1); !saved)
        reportSettingsStoreFailure(kit, saved.failure());
}

} // namespace

// The constructor builds the controls and their connections once. What they show comes from load,
// which each first reference after a close runs again.
OptionsWindow::OptionsWindow(ui::WindowKit& kit, ReflectorSession& session)
    : ui::ProgramWindow(kit, ui::ToolbarButton::Options), session_(session)
{
    setWindowTitle(QStringLiteral("Program Options"));
    // A fixed border: a close button, no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet(kFrameLook);

    auto* layout = new QVBoxLayout(this);
    // The shared menu bar, with the Connect and Disconnect commands that only this window adds to
    // it.
    layout->setMenuBar(ui::createSharedMenuBar(
        kit.commands, this, {ui::command::kConnectFromOptionsWindow, ui::command::kDisconnectFromOptionsWindow}));

    optionSettingsFrame_ = new QGroupBox(QStringLiteral("Option Settings"), this);
    optionSettingsFrame_->setToolTip(
        QStringLiteral("This section allows icons to load if deselected... Right click for more info..."));
    auto* switches = new QVBoxLayout(optionSettingsFrame_);
    iconSwitch_ = new QCheckBox(QStringLiteral("Do not Load Icons"), optionSettingsFrame_);
    iconSwitch_->setToolTip(QStringLiteral("Select this option to prevent the icons from loading. This will enable "
                                           "the program to load faster."));
    encryptionSwitch_ = new QCheckBox(QStringLiteral("Encryption"), optionSettingsFrame_);
    // The encryption box is built, named and connected but never shown. Its rule still runs for
    // any state set on it.
    encryptionSwitch_->hide();
    tipSwitch_ = new QCheckBox(QStringLiteral("Show Tool Tips"), optionSettingsFrame_);
    switches->addWidget(iconSwitch_);
    switches->addWidget(tipSwitch_);
    layout->addWidget(optionSettingsFrame_);

    // A status bar with one panel. The restricted topics frame writes to the same bar.
    statusBar_ = new ui::PanelStatusBar(1, this);
    restrictedTopicsFrame_ = new RestrictedTopicsFrame(*statusBar_, session_, this);
    layout->addWidget(restrictedTopicsFrame_, 1);
    layout->addWidget(statusBar_);

    connect(iconSwitch_, &QCheckBox::stateChanged, this, &OptionsWindow::iconSwitchChanged);
    connect(encryptionSwitch_, &QCheckBox::stateChanged, this, &OptionsWindow::encryptionSwitchChanged);
    connect(tipSwitch_, &QCheckBox::stateChanged, this, &OptionsWindow::tipSwitchChanged);

    // These controls send their mouse presses through eventFilter, so a right press on one of them
    // opens its help page.
    for (QObject* control :
         std::initializer_list<QObject*>{iconSwitch_, optionSettingsFrame_, restrictedTopicsFrame_, statusBar_})
        control->installEventFilter(this);
    // The restricted topics frame reports presses on its own controls to this window, so they get
    // the same help handling.
    restrictedTopicsFrame_->watchHelpPresses(*this);

    // Gives the controls fixed object names, which the header's field comments also use.
    ui::giveObjectNames({
        {optionSettingsFrame_, "Frame1"},
        {iconSwitch_, "Check1"},
        {encryptionSwitch_, "Check2"},
        {tipSwitch_, "Check3"},
        {statusBar_, "StatusBar1"},
    });
}

void OptionsWindow::load()
{
    // loaded_ is set before the steps, so a member reached through a box rule during the load does
    // not start a second load.
    loaded_ = true;
    // A window not asked for by the Options command stays hidden. The hide is repeated after the
    // steps, so the window ends hidden whatever they did.
    if (!requested_)
        hide();
    ui::setOuterSize(*this, {platform::twips(kWidthTwips), platform::twips(kHeightTwips)}, ui::Sizing::Fixed);
    // A file that ticks the box runs the icon rule: the tree loses its pictures, and the ticked
    // state is stored where the store holds another. A file that gives 0 leaves the unticked box
    // as it is, so no rule runs.
    setBoxState(*iconSwitch_, readIconBoxStateFile());
    restrictedTopicsFrame_->load();
    if (!requested_)
        hide();
}

void OptionsWindow::applyStoredIconSwitch(ui::WindowKit& kit)
{
    // A box made unticked changes only for 1 (ticked); 2 greys it, which runs no rule.
    if (readIconBoxStateFile() == 1)
        switchTreePicturesOff(kit);
}

void OptionsWindow::ensureLoaded()
{
    // Any member called while the window is not loaded loads it first, hidden unless requested_ is
    // set.
    if (!loaded_)
        load();
}

void OptionsWindow::showStoredSwitches()
{
    ensureLoaded();
    // Sets the tip box first and the icon box second, from the store's text and not from the file.
    // If the file ticked the icon box and the store reads 0, this unticks it, and the icon rule
    // then asks its warning question.
    OptionSwitches stored(platform::settingsStore());
    setBoxState(*tipSwitch_, stored.tipBoxState());
    setBoxState(*iconSwitch_, stored.iconBoxState());
    if (!requested_)
        hide();
}

void OptionsWindow::showRequested()
{
    // requested_ is set before the load, so neither hide in load hides the window that the Options
    // command asked for.
    requested_ = true;
    ensureLoaded();
    showNormal();
}

bool OptionsWindow::iconLoadingSwitchedOff()
{
    ensureLoaded();
    // Only a ticked box counts. A greyed box does not switch icon loading off.
    return iconSwitch_->checkState() == Qt::Checked;
}

QList<QByteArray> OptionsWindow::restrictedTopics()
{
    ensureLoaded();
    return restrictedTopicsFrame_->topics();
}

QByteArray OptionsWindow::restrictedPassword()
{
    ensureLoaded();
    return restrictedTopicsFrame_->passwordInUse();
}

void OptionsWindow::setPasswordBoxesEnabled(bool enabled)
{
    ensureLoaded();
    restrictedTopicsFrame_->setPasswordBoxesEnabled(enabled);
}

void OptionsWindow::setRestrictedTopicControlsEnabled(bool enabled)
{
    ensureLoaded();
    restrictedTopicsFrame_->setAllControlsEnabled(enabled);
}

bool OptionsWindow::passwordBoxesEnabled()
{
    ensureLoaded();
    return restrictedTopicsFrame_->passwordBoxesEnabled();
}

void OptionsWindow::setTipBoxState(int state)
{
    ensureLoaded();
    // Sets the box as a click would, so tipSwitchChanged runs and stores the state where the store
    // holds another one.
    setBoxState(*tipSwitch_, state);
}

// The choice goes to the tree through its two commands, whose owner also keeps it for
// the icon loads that follow.
void OptionsWindow::iconSwitchChanged()
{
    namespace c = ui::command;
    // Ticked takes the pictures away and stores the state. Unticked asks first. Greyed does
    // nothing.
    switch (iconSwitch_->checkState()) {
    case Qt::Checked: switchTreePicturesOff(kit()); break;
    case Qt::Unchecked:
        // On Yes the tree gets its pictures and 0 is stored. On No the tree is told again to go
        // without pictures, but the box stays unticked and nothing is stored.
        if (platform::dialogs().messageBox(
                QStringLiteral("Warning loading the hundreds of icons that the Vistrel uses on older PCs san take "
                               "several minutes to load. Do you want to continue anyway? "),
                platform::MessageButtons::YesNo, platform::MessageIcon::Exclamation, QStringLiteral("Warning"))
            == platform::MessageAnswer::Yes) {
            kit().commands.run(c::kTreeWithPictures);
            storeIconSwitch(0);
        } else {
            kit().commands.run(c::kTreeWithoutPictures);
        }
        break;
    case Qt::PartiallyChecked: break;
    }
}

void OptionsWindow::encryptionSwitchChanged()
{
    const Qt::CheckState state = encryptionSwitch_->checkState();
    // A greyed box leaves the session's setting as it is. Ticked turns the traffic cipher on, and
    // unticked turns it off.
    if (state != Qt::PartiallyChecked)
        session_.setEncryptTraffic(state == Qt::Checked);
}

void OptionsWindow::storeIconSwitch(int state)
{
    if (const platform::Expected<void> saved = OptionSwitches(platform::settingsStore()).saveIconBoxState(state);
        !saved)
        reportSettingsStoreFailure(kit(), saved.failure());
}

void OptionsWindow::tipSwitchChanged()
{
    // The greyed state 2 is passed on as it stands. Like every save, it writes only where the
    // store holds another state.
    const platform::Expected<void> saved =
        OptionSwitches(platform::settingsStore()).saveTipBoxState(boxState(*tipSwitch_));
    if (!saved)
        reportSettingsStoreFailure(kit(), saved.failure());
}

void OptionsWindow::activated()
{
    // Each activation sets both boxes from the store again, so a change made elsewhere shows when
    // the window comes to the front.
    showStoredSwitches();
}

void OptionsWindow::closed()
{
    // After a close, the next load hides the window until the Options command asks for it again.
    requested_ = false;
    // The file gets the box state as the close finds it. A failed write is shown, and the
    // unloading goes on all the same.
    if (const platform::Expected<void> written = writeIconBoxStateFile(boxState(*iconSwitch_)); !written)
        platform::dialogs().messageBox(written.failure().description);
    restrictedTopicsFrame_->discard();
    // The boxes are cleared without their rules, so unticking the icon box does not ask the
    // warning question or change the tree.
    clearBoxQuietly(*iconSwitch_);
    clearBoxQuietly(*tipSwitch_);
    // With loaded_ false, the next reference runs load and reads the file again.
    loaded_ = false;
}

void OptionsWindow::mousePressEvent(QMouseEvent* event)
{
    // A press on the window's own background goes through helpPress, so a right press there opens
    // the general help page. The base class still gets the press.
    helpPress(this, event->button());
    QWidget::mousePressEvent(event);
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true takes a right press away from the watched control. Any other press still
    // reaches it, after any login message.
    if (event->type() == QEvent::MouseButtonPress && helpPress(watched, static_cast<QMouseEvent*>(event)->button()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool OptionsWindow::helpPress(QObject* control, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        // The icon switch has a help page of its own. Every other control, and the window itself,
        // opens the general page.
        ui::openHelpPage(kit(), QString::fromLatin1(control == iconSwitch_ ? kIconSwitchHelpPage : kHelpPage));
        return true;
    }
    const bool onFrame = control == optionSettingsFrame_ || control == restrictedTopicsFrame_;
    // A press that is not a right press, on either frame, shows the login message while the
    // frame's password box is disabled. Such a press is still passed on.
    if (onFrame && !restrictedTopicsFrame_->originalPasswordBoxEnabled())
        platform::dialogs().messageBox(kLogInFirst);
    return false;
}
