/*
 * Shows a masked password prompt whose OK button, Cancel button, Esc (reject) and close box all
 * lead to answer, which hides the prompt and emits answered once for each showing.
 * sendNextAnswerTo binds a single receiver for the next answer and replaces any earlier one, so a
 * caller registers before showing the prompt and reads password() inside its callback.
 */
#include "directory/WebCamPasswordPrompt.h"

#include "platform/Twips.h"
#include "ui/ObjectNames.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::twips;

namespace {

void place(QWidget* control, int left, int top, int width, int height)
{
    // The four measures are twips, which twips() turns into pixels, so the layout keeps the same
    // proportions whatever the pixel scale.
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

} // namespace

WebCamPasswordPrompt::WebCamPasswordPrompt()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Login"));
    setFixedSize(twips(3750), twips(1545));

    passwordLabel_ = new QLabel(QStringLiteral("&Password:"), this);
    place(passwordLabel_, 105, 360, 1080, 270);
    passwordBox_ = new QLineEdit(this);
    passwordBox_->setEchoMode(QLineEdit::Password);
    place(passwordBox_, 1290, 360, 2325, 345);
    passwordLabel_->setBuddy(passwordBox_);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    place(okButton_, 495, 1020, 1140, 390);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    place(cancelButton_, 2100, 1020, 1140, 390);

    ui::giveObjectNames({{passwordLabel_, "lblLabels"},
                         {passwordBox_, "txtPassword"},
                         {okButton_, "cmdOK"},
                         {cancelButton_, "cmdCancel"}});

    connect(okButton_, &QPushButton::clicked, this, &WebCamPasswordPrompt::answerOk);
    connect(cancelButton_, &QPushButton::clicked, this, &WebCamPasswordPrompt::answerCancel);
}

void WebCamPasswordPrompt::sendNextAnswerTo(std::function<void(bool ok)> then)
{
    // Dropping the pending connection means an earlier caller never gets this answer;
    // disconnecting a default, never-made connection does nothing.
    disconnect(nextAnswer_);
    // Qt::SingleShotConnection removes itself after its first emission, so each registration
    // receives at most one answer.
    nextAnswer_ = connect(this, &WebCamPasswordPrompt::answered, this, std::move(then), Qt::SingleShotConnection);
}

QString WebCamPasswordPrompt::password() const
{
    return passwordBox_->text();
}

void WebCamPasswordPrompt::answerOk()
{
    answer(true);
}

void WebCamPasswordPrompt::answerCancel()
{
    answer(false);
}

void WebCamPasswordPrompt::answer(bool ok)
{
    // The visibility check keeps a prompt to one answer per showing: a close event or reject
    // arriving after OK has already hidden it emits nothing more.
    if (!isVisible())
        return;
    hide();
    emit answered(ok);
}

void WebCamPasswordPrompt::reject()
{
    answerCancel();
}

void WebCamPasswordPrompt::closeEvent(QCloseEvent* event)
{
    // After answer has hidden the prompt this finds it invisible and does not answer again; the
    // event is accepted either way.
    if (isVisible())
        answerCancel();
    event->accept();
}
