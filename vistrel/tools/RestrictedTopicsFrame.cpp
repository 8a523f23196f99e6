/*
 * Builds and drives the parental-control group box: the constructor lays out and wires the
 * controls and leaves them all disabled, load fills the topic choices, the restricted list and the
 * password in use from their stores, and discard empties the boxes again. The password in use,
 * held as 8-bit text, is the check that guards changing the password, saving the list and deleting
 * a topic. Every list change reaches its file only through saveTopics or deleteTopic. A
 * forgotten-password request goes through the reflector session, whose status reports are routed
 * to panel 1 of the status bar.
 */
#include "tools/RestrictedTopicsFrame.h"

#include "link/ReflectorSession.h"
#include "link/ReflectorSettings.h"
#include "link/UserSettingsFile.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "tools/RestrictedTopicChoices.h"
#include "tools/RestrictedTopicsStore.h"
#include "ui/ObjectNames.h"
#include "ui/PanelStatusBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using platform::fromCp1252;
using platform::toCp1252;

namespace {

// Shown by originalPasswordAccepted, the gate shared by saveTopics and deleteTopic.
const QString kAskForCurrentPassword =
    QStringLiteral("Please type your Original/Current Password in the Original Password TextBox");
const QString kCurrentPasswordWrong = QStringLiteral(
    "Password incorrect re-type your correct Original/Current Password in the Original Password TextBox");

void showMessage(const QString& text)
{
    platform::dialogs().messageBox(text);
}

// The box is owned by the parent through Qt's object tree, and password echo mode hides what is
// typed.
QLineEdit* passwordBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// The cipher brings back every character of the program's 8-bit texts but code 255;
// a character outside them would be stored as "?".
bool storableAsPassword(const QString& password)
{
    // A character with no 8-bit code fails the round trip: "Ω" becomes "?", so decoding gives "?"
    // and the comparison is false.
    const QByteArray bytes = toCp1252(password);
    return fromCp1252(bytes) == password && passwordRestorable(bytes);
}

} // namespace

RestrictedTopicsFrame::RestrictedTopicsFrame(ui::PanelStatusBar& statusBar, ReflectorSession& session, QWidget* parent)
    : QGroupBox(QStringLiteral("Restrict Access - Parental Control"), parent), session_(session), statusBar_(statusBar)
{
    setToolTip(QStringLiteral("This section is used to Restrict  Topic Access ... Right click for more info... "));

    originalPasswordLabel_ = new QLabel(QStringLiteral("Original Password:"), this);
    newPasswordLabel_ = new QLabel(QStringLiteral("Change Password:"), this);
    confirmPasswordLabel_ = new QLabel(QStringLiteral("Confirm Password:"), this);
    originalPasswordBox_ = passwordBox(this);
    newPasswordBox_ = passwordBox(this);
    confirmPasswordBox_ = passwordBox(this);
    savePasswordButton_ = new QPushButton(QStringLiteral("Save/Change Password"), this);
    forgotPasswordButton_ = new QPushButton(QStringLiteral("Forgot Password ?"), this);
    topicChoices_ = new RestrictedTopicChoiceBox(this);
    topicList_ = new QListWidget(this);
    // With single selection, deleteTopic sees at most one selected item.
    topicList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting reorders every added row, so topics() and the row index deleteTopic uses follow
    // alphabetical order, not the order of adding.
    topicList_->setSortingEnabled(true);
    saveTopicsButton_ = new QPushButton(QStringLiteral("Save Restricted Topics"), this);
    deleteTopicButton_ = new QPushButton(QStringLiteral("DeleteTopic"), this);
    auto* topicListCaption = new QLabel(QStringLiteral("Restricted Topics..."), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(originalPasswordLabel_, 0, 0);
    grid->addWidget(originalPasswordBox_, 0, 1);
    grid->addWidget(newPasswordLabel_, 1, 0);
    grid->addWidget(newPasswordBox_, 1, 1);
    grid->addWidget(confirmPasswordLabel_, 2, 0);
    grid->addWidget(confirmPasswordBox_, 2, 1);
    grid->addWidget(savePasswordButton_, 3, 0);
    grid->addWidget(forgotPasswordButton_, 3, 1);
    grid->addWidget(topicChoices_, 4, 0, 1, 2);
    grid->addWidget(topicListCaption, 5, 0, 1, 2);
    grid->addWidget(topicList_, 6, 0, 1, 2);
    grid->addWidget(saveTopicsButton_, 7, 0);
    grid->addWidget(deleteTopicButton_, 7, 1);

    connect(topicChoices_, &RestrictedTopicChoiceBox::topicChosen, this, &RestrictedTopicsFrame::chooseTopic);
    connect(savePasswordButton_, &QPushButton::clicked, this, &RestrictedTopicsFrame::savePassword);
    connect(saveTopicsButton_, &QPushButton::clicked, this, &RestrictedTopicsFrame::saveTopics);
    connect(forgotPasswordButton_, &QPushButton::clicked, this, &RestrictedTopicsFrame::forgotPassword);
    connect(deleteTopicButton_, &QPushButton::clicked, this, &RestrictedTopicsFrame::deleteTopic);
    // The labels are left out, so they stay enabled.
    setAllControlsEnabled(false);

    ui::giveObjectNames({
        {this, "Frame2"},
        {originalPasswordLabel_, "Label1"},
        {newPasswordLabel_, "Label2"},
        {confirmPasswordLabel_, "Label3"},
        {originalPasswordBox_, "Text1"},
        {newPasswordBox_, "Text2"},
        {confirmPasswordBox_, "Text3"},
        {savePasswordButton_, "Command1"},
        {forgotPasswordButton_, "Command3"},
        {topicChoices_, "Combo1"},
        {topicList_, "List1"},
        {saveTopicsButton_, "Command2"},
        {deleteTopicButton_, "Command4"},
        {topicListCaption, "Label4"},
    });
}

void RestrictedTopicsFrame::load()
{
    // Choices are added in the store's order and then sorted; no current choice remains, and
    // chooseTopic ignores index -1.
    for (const QByteArray& choice : restrictedTopicChoices())
        topicChoices_->addItem(fromCp1252(choice));
    topicChoices_->model()->sort(0);
    topicChoices_->setCurrentIndex(-1);
    // load adds to what the boxes hold; discard is what empties them between loadings.
    for (const QByteArray& topic : readRestrictedTopicsFile())
        topicList_->addItem(fromCp1252(topic));
    if (const std::optional<QByteArray> password = readRestrictedPasswordFile())
        passwordInUse_ = *password;
}

void RestrictedTopicsFrame::discard()
{
    // passwordInUse_ is not cleared here; it keeps its value for the whole run.
    topicChoices_->clear();
    topicList_->clear();
    for (QLineEdit* box : {originalPasswordBox_, newPasswordBox_, confirmPasswordBox_})
        box->clear();
    setAllControlsEnabled(false);
}

QList<QByteArray> RestrictedTopicsFrame::topics() const
{
    // Each row is encoded back to the 8-bit text the stores use.
    QList<QByteArray> listed;
    for (int row = 0; row < topicList_->count(); ++row)
        listed << toCp1252(topicList_->item(row)->text());
    return listed;
}

void RestrictedTopicsFrame::setPasswordBoxesEnabled(bool enabled)
{
    for (QLineEdit* box : {originalPasswordBox_, newPasswordBox_, confirmPasswordBox_})
        box->setEnabled(enabled);
}

bool RestrictedTopicsFrame::passwordBoxesEnabled() const
{
    // True only when all three boxes are enabled.
    return originalPasswordBox_->isEnabled() && newPasswordBox_->isEnabled() && confirmPasswordBox_->isEnabled();
}

bool RestrictedTopicsFrame::originalPasswordBoxEnabled() const
{
    return originalPasswordBox_->isEnabled();
}

void RestrictedTopicsFrame::watchHelpPresses(QObject& filter)
{
    // The topic list's viewport is watched rather than the list itself, because mouse presses on
    // its rows arrive at the viewport.
    for (QObject* control : std::initializer_list<QObject*>{
             savePasswordButton_, saveTopicsButton_, forgotPasswordButton_, deleteTopicButton_, originalPasswordLabel_,
             newPasswordLabel_, confirmPasswordLabel_, topicList_->viewport()})
        control->installEventFilter(&filter);
}

void RestrictedTopicsFrame::setAllControlsEnabled(bool enabled)
{
    setPasswordBoxesEnabled(enabled);
    for (QWidget* control :
         std::initializer_list<QWidget*>{savePasswordButton_, forgotPasswordButton_, saveTopicsButton_,
                                         deleteTopicButton_, topicChoices_, topicList_})
        control->setEnabled(enabled);
}

void RestrictedTopicsFrame::chooseTopic(int choiceIndex)
{
    // A negative index means no choice; nothing is added. Duplicates are not checked.
    if (choiceIndex >= 0)
        topicList_->addItem(topicChoices_->itemText(choiceIndex));
}

void RestrictedTopicsFrame::savePassword()
{
    const QString inUse = fromCp1252(passwordInUse_);
    // With no password in use, an empty original box equals the empty password and passes the next
    // check too.
    if (!inUse.isEmpty() && originalPasswordBox_->text().isEmpty()) {
        showMessage(QStringLiteral("No Password Entered. You need to Type a Password in the text box."));
        return;
    }
    // With "abc" in use, typing "abd" fails here and the box is cleared for retyping.
    if (originalPasswordBox_->text() != inUse) {
        showMessage(QStringLiteral("Original Password incorrect..."));
        originalPasswordBox_->clear();
        return;
    }
    // Both new boxes are cleared on a mismatch; the comparison is made on the untrimmed texts.
    if (newPasswordBox_->text() != confirmPasswordBox_->text()) {
        showMessage(QStringLiteral("New Passwords Do Not Match... Please retry..."));
        newPasswordBox_->clear();
        confirmPasswordBox_->clear();
        return;
    }
    // The stored password is the confirm text trimmed of blanks, so " xy " is stored as "xy".
    const QString newPassword = platform::trimBlanks(confirmPasswordBox_->text());
    if (!storableAsPassword(newPassword)) {
        showMessage(passwordNotStorableMessage());
        return;
    }
    // A failed write leaves the stored and the used password as they were.
    const platform::Expected<void> written = changeRestrictedPassword(toCp1252(newPassword), passwordInUse_);
    if (!written) {
        showMessage(written.failure().description);
        return;
    }
    showMessage(QStringLiteral("Password successfully changed..."));
    // The boxes are cleared only after a successful change; each failure path above keeps or
    // clears them as shown.
    for (QLineEdit* box : {originalPasswordBox_, newPasswordBox_, confirmPasswordBox_})
        box->clear();
}

bool RestrictedTopicsFrame::originalPasswordAccepted()
{
    // Unlike savePassword, an empty box is refused here even when no password is in use.
    if (originalPasswordBox_->text().isEmpty()) {
        showMessage(kAskForCurrentPassword);
        return false;
    }
    if (originalPasswordBox_->text() != fromCp1252(passwordInUse_)) {
        showMessage(kCurrentPasswordWrong);
        originalPasswordBox_->clear();
        return false;
    }
    return true;
}

void RestrictedTopicsFrame::saveTopics()
{
    if (!originalPasswordAccepted())
        return;
    // On a failed write the list keeps its rows unsaved, and no success message is shown.
    if (const platform::Expected<void> written = writeRestrictedTopicsFile(topics()); !written) {
        showMessage(written.failure().description);
        return;
    }
    showMessage(QStringLiteral("Restricted Topics saved...."));
}

void RestrictedTopicsFrame::deleteTopic()
{
    if (!originalPasswordAccepted())
        return;
    const QList<QListWidgetItem*> selected = topicList_->selectedItems();
    // Row -1 when nothing is selected; the full list and -1 are still handed to
    // deleteRestrictedTopic.
    const int row = selected.isEmpty() ? -1 : topicList_->row(selected.first());
    QList<QByteArray> remaining = topics();
    // The entry leaves the list only once the file without it is stored.
    if (const platform::Expected<void> written = deleteRestrictedTopic(remaining, row); !written) {
        showMessage(written.failure().description);
        return;
    }
    // takeItem gives up ownership of the row, so it is deleted here.
    if (row >= 0)
        delete topicList_->takeItem(row);
}

void RestrictedTopicsFrame::forgotPassword()
{
    // No is the default answer; any answer other than Yes cancels the request.
    const platform::MessageAnswer answer = platform::dialogs().messageBox(
        QStringLiteral("If you have forgotten your password and want to have it sent to you via Email click the YES "
                       "button."),
        platform::MessageButtons::YesNo, platform::MessageIcon::Information, QStringLiteral("Forgot Password..."),
        platform::MessageAnswer::No);
    if (answer != platform::MessageAnswer::Yes) {
        showMessage(QStringLiteral("Password Request cancelled..."));
        return;
    }
    // The request waits in the session's queue like every other request; its steps show
    // on this window's status line.
    connect(&session_, &ReflectorSession::forgottenPasswordStatus, this, &RestrictedTopicsFrame::setStatus,
            Qt::UniqueConnection);
    // The request carries the user name from the session's settings and the password in use.
    session_.sendForgottenPassword(session_.settings().userName(), passwordInUse_);
}

void RestrictedTopicsFrame::setStatus(const QByteArray& text)
{
    // Status text always goes to panel 1 of the status bar.
    statusBar_.setPanelText(1, text);
}
