/*
 * Implements the platform's dialog and launcher interfaces over Qt widgets and QProcess. A message
 * box maps the request's button set, icon and default into QMessageBox values and maps the pressed
 * button back, either blocking in exec() or through a handler on a non-modal box that deletes
 * itself when closed. The launcher starts detached programs with the environment it was given and
 * turns a failed start into a platform result; installDesktopServices puts one static instance of
 * each into platform::services().
 */
#include "ui/DesktopServices.h"

#include "platform/Services.h"
#include "platform/WebPageOpener.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ui {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

QMessageBox::StandardButtons standardButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the listed cases; boxIcon and standardButton below fall back
    // the same way.
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Closing a box with its title bar or Escape gives Cancel where the box has
// a Cancel button, else the one button that stands for "no" or "ok".
MessageAnswer answerOf(int button, MessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

QMessageBox::StandardButton standardButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

void setUpBox(QMessageBox& box, const platform::MessageBoxRequest& request)
{
    box.setIcon(boxIcon(request.icon));
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setStandardButtons(standardButtons(request.buttons));
    // Without a default in the request, QMessageBox picks its own.
    if (request.defaultButton)
        box.setDefaultButton(standardButton(*request.defaultButton));
}

} // namespace

MessageAnswer WidgetDialogs::showMessageBox(const platform::MessageBoxRequest& request)
{
    // Parented to the active window, which is null when none of the program's windows is active;
    // exec() runs its own event loop until the box is closed.
    QMessageBox box(QApplication::activeWindow());
    setUpBox(box, request);
    return answerOf(box.exec(), request.buttons);
}

void WidgetDialogs::openMessageBox(const platform::MessageBoxRequest& request, AnswerHandler answered)
{
    // On the heap because it outlives this call: WA_DeleteOnClose deletes it once closed, and
    // since the box is also the connection's context, the handler and its captured callback go
    // with it.
    auto* box = new QMessageBox(QApplication::activeWindow());
    setUpBox(*box, request);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QObject::connect(box, &QMessageBox::finished, box,
                     [buttons = request.buttons, answered = std::move(answered)](int button) {
                         // The button set is captured by value so Escape or the title bar's close
                         // still maps to an answer, e.g. YesNo gives No.
                         answered(answerOf(button, buttons));
                     });
    box->show();
    box->raise();
    box->activateWindow();
}

QString WidgetDialogs::showInputBox(const platform::InputBoxRequest& request)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                               QLineEdit::Normal, request.defaultText, &accepted);
    // A cancelled dialog gives an empty string, the same as an accepted empty entry.
    return accepted ? text : QString();
}

QString WidgetDialogs::showSaveFileDialog(const platform::SaveFileRequest& request)
{
    // QFileDialog returns an empty string when the user cancels.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, request.initialName,
                                        request.filter);
}

ProcessLauncher::ProcessLauncher(QProcessEnvironment startedPrograms) : startedPrograms_(std::move(startedPrograms))
{
}

platform::StartResult ProcessLauncher::startProgram(const QString& program, const QStringList& arguments,
                                                    const QString& workingFolder)
{
    // The QProcess only carries the settings: startDetached leaves the program running after
    // process goes out of scope and writes its pid into processId.
    QProcess process;
    process.setProgram(program);
    process.setProcessEnvironment(startedPrograms_);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    qint64 processId = 0;
    if (process.startDetached(&processId))
        return processId;
    // The toolkit names the failing call first ("execv: Permission denied"); the user
    // gets the reason only.
    static const QRegularExpression failingCall(QStringLiteral("^[a-z_]+: "));
    QString reason = process.errorString();
    reason.remove(failingCall);
    // Missing is judged apart from the error text: a name with a slash is checked as a file, a
    // bare name is looked up on this program's own PATH, not startedPrograms_. E.g. "foo" not on
    // PATH gives programMissing(reason); an existing "/bin/x" that fails gives Failure with code
    // 0.
    const bool missing =
        program.contains(u'/') ? !QFileInfo::exists(program) : QStandardPaths::findExecutable(program).isEmpty();
    return missing ? platform::programMissing(reason) : platform::Failure{0, reason};
}

platform::PageResult ProcessLauncher::openPage(const QUrl& page)
{
    // Anything isWebPage rejects is refused without starting a program.
    if (!platform::isWebPage(page))
        return platform::refusedPage();
    // The address is a web page's, so it never reads as an option of the opener.
    const std::optional<QString> opener = platform::webPageOpener(startedPrograms_);
    // The page goes as one argument in its encoded form; a missing opener and a failed start give
    // the same message, and the start's own reason is dropped.
    if (!opener || !startProgram(*opener, {QString::fromLatin1(page.toEncoded())}))
        return platform::Failure{0, QStringLiteral("no web browser could be started")};
    return {};
}

void installDesktopServices(const QProcessEnvironment& startedPrograms)
{
    // Function-local statics live until exit, so the pointers stored in services() stay valid; a
    // second call keeps the first call's environment, since launcher is built only once.
    static WidgetDialogs dialogs;
    static ProcessLauncher launcher(startedPrograms);
    platform::services().dialogs = &dialogs;
    platform::services().launcher = &launcher;
}

} // namespace ui
