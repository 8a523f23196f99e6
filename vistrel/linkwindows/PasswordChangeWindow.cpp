/*
 * Builds the Change Password window, checks the new password and hands the change to the session
 * without waiting; the session's status and answer come back through showSessionInPasswordChange.
 * The old password comes from the user settings window each time a closed window opens, and texts
 * cross to the session as Windows-1252 bytes. Status and answer reach only a window that is made
 * and visible, and an answer closes it.
 */
#include "linkwindows/PasswordChangeWindow.h"

#include "link/ReflectorSession.h"
#include "linkwindows/LinkWindows.h"
#include "linkwindows/UserSettingsWindow.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "ui/ObjectNames.h"
#include "ui/PanelStatusBar.h"
#include "ui/PlainLabel.h"
#include "ui/RightClickHelp.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::fromCp1252;
using platform::toCp1252;

namespace {

constexpr int kWidthTwips = 5400;
constexpr int kHeightTwips = 2640;
constexpr char kHelpPage[] = "/help/Chngpass.htm";

// Why the new password cannot be sent, or the empty text. The stored password is
// enciphered, and the cipher does not bring code 255 back; the quote, the comma and the
// line breaks would break the request's and the answer's fields and the settings file's
// records; a character outside Windows-1252 cannot travel at all.
QString whyRefused(const QString& password)
{
    // A round trip through Windows-1252 changes any character the code page lacks, so a mismatch
    // means the text cannot travel as typed.
    if (fromCp1252(toCp1252(password)) != password)
        return QStringLiteral("A password can only hold characters of the Windows-1252 character set.");
    // Checked after the round trip because U+00FF is in Windows-1252 and passes the first test.
    if (password.contains(QChar(0xFF)))
        return QStringLiteral("A password cannot contain the character \u00FF (code 255).");
    // The first refused character found gives the message; all four share one text.
    for (const QChar refused : {u'"', u',', u'\r', u'\n'}) {
        if (password.contains(refused))
            return QStringLiteral("A password cannot contain a double quote (\"), a comma or a line break.");
    }
    return {};
}

} // namespace

PasswordChangeWindow::PasswordChangeWindow(ui::WindowKit& kit, UserSettingsWindow& userSettings,
                                           ReflectorSession& session)
    : ui::ProgramWindow(kit, ui::ToolbarButton::UserSettings), userSettings_(userSettings), session_(session)
{
    setWindowTitle(QStringLiteral("Change Password"));
    auto* grid = new QGridLayout(this);

    auto* note = ui::plainLabel(
        QStringLiteral("You must be logged into the Larkspire Server before you can change your password."), this);
    auto* oldCaption = ui::plainLabel(QStringLiteral("Old Password"), this);
    auto* newCaption = ui::plainLabel(QStringLiteral("New Password"), this);
    oldPassword_ = new QLineEdit(this);
    // Only the old password is masked; the new one is shown in clear.
    oldPassword_->setEchoMode(QLineEdit::Password);
    newPassword_ = new QLineEdit(this);
    sendButton_ = new QPushButton(QStringLiteral("Send update"), this);
    statusBar_ = new ui::PanelStatusBar(1, this);

    grid->addWidget(note, 0, 0, 1, 3);
    grid->addWidget(oldCaption, 1, 0);
    grid->addWidget(oldPassword_, 1, 1);
    grid->addWidget(newCaption, 2, 0);
    grid->addWidget(newPassword_, 2, 1);
    // The button spans rows 1 and 2, beside both password boxes.
    grid->addWidget(sendButton_, 1, 2, 2, 1);
    grid->addWidget(statusBar_, 3, 0, 1, 3);

    // A right click on any of these widgets opens the help page.
    ui::openHelpOnRightClick(kit, *this,
                             {sendButton_, note, oldCaption, newCaption, oldPassword_, newPassword_, statusBar_},
                             QString::fromLatin1(kHelpPage));
    connect(sendButton_, &QPushButton::clicked, this, &PasswordChangeWindow::sendUpdate);

    ui::giveObjectNames({
        {note, "Label3"},
        {oldCaption, "Label2"},
        {newCaption, "Label1"},
        {oldPassword_, "txtOldPassword"},
        {newPassword_, "txtNewPassword"},
        {sendButton_, "Command1"},
        {statusBar_, "StatusBar1"},
    });
}

void PasswordChangeWindow::load()
{
    resize(platform::twips(kWidthTwips), platform::twips(kHeightTwips));
    oldPassword_->setText(userSettings_.password());
}

void PasswordChangeWindow::open()
{
    // Only a closed window is reset, so reopening a visible one keeps what was typed and the
    // status shown.
    if (!isVisible()) {
        newPassword_->clear();
        statusBar_->setPanelText(1, {});
        load();
    }
    // Clearing the window state restores a minimized window before it is shown.
    setWindowState(Qt::WindowNoState);
    show();
}

void PasswordChangeWindow::sendUpdate()
{
    if (const QString reason = whyRefused(newPassword_->text()); !reason.isEmpty()) {
        platform::dialogs().messageBox(reason, platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
        return;
    }
    // The session gets the user name, then the new password, then the old password, all as
    // Windows-1252 bytes; the user name comes from the user settings window.
    session_.sendPasswordChange(toCp1252(userSettings_.userName()), toCp1252(newPassword_->text()),
                                toCp1252(oldPassword_->text()));
}

void PasswordChangeWindow::showStatus(const QByteArray& text)
{
    if (isVisible())
        statusBar_->setPanelText(1, text);
}

void PasswordChangeWindow::showAnswer(const QByteArray& outcome)
{
    // An answer to a closed window is dropped, not kept for its next opening.
    if (!isVisible())
        return;
    statusBar_->setPanelText(1, outcome);
    close();
}

void showSessionInPasswordChange(ReflectorSession& session, LinkWindows& windows)
{
    ui::WindowSlot<PasswordChangeWindow>& window = windows.passwordChange;
    QObject::connect(&session, &ReflectorSession::passwordChangeStatus, &windows, [&window](const QByteArray& text) {
        // isMade keeps a report from building the window just to receive it.
        if (window.isMade())
            window().showStatus(text);
    });
    QObject::connect(&session, &ReflectorSession::passwordChangeAnswered, &windows,
                     [&window](const QByteArray& outcome) {
                         if (window.isMade())
                             window().showAnswer(outcome);
                     });
}
