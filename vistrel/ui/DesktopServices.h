#pragma once
// The real services of a desktop session: the boxes over the toolkit's dialogs, and
// starting programs and opening pages in the user's browser. The program puts them
// in at start (tests put in their own, see Services.h).
#include "platform/Dialogs.h"
#include "platform/Launcher.h"

#include <QProcessEnvironment>

namespace ui {

// The real boxes, over QMessageBox, QInputDialog and QFileDialog. A box shown without
// waiting is not modal: the program goes on answering while it is up.
class WidgetDialogs final : public platform::Dialogs {
protected:
    platform::MessageAnswer showMessageBox(const platform::MessageBoxRequest& request) override;
    void openMessageBox(const platform::MessageBoxRequest& request, AnswerHandler answered) override;
    QString showInputBox(const platform::InputBoxRequest& request) override;
    QString showSaveFileDialog(const platform::SaveFileRequest& request) override;
};

// The real launcher, over QProcess::startDetached. Pages open in the program that
// platform/WebPageOpener.h finds. A start that fails gives the system's reason; a page
// that fails, that no browser could be started for it.
class ProcessLauncher final : public platform::Launcher {
public:
    // Every program it starts, the page opener among them, gets startedPrograms as its
    // environment (platform/OwnVariables.h), and the opener is looked for with it.
    explicit ProcessLauncher(QProcessEnvironment startedPrograms = QProcessEnvironment::systemEnvironment());

    platform::StartResult startProgram(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder = {}) override;
    platform::PageResult openPage(const QUrl& page) override;

private:
    QProcessEnvironment startedPrograms_;
};

// Puts the real boxes and a launcher whose programs get startedPrograms into the
// current services. Called once, at start.
void installDesktopServices(const QProcessEnvironment& startedPrograms);

} // namespace ui
