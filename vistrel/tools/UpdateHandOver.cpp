#include "tools/UpdateHandOver.h"

#include "link/ReflectorSession.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/ProcessEnd.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

void startUpdaterAndEnd(const HandOverSteps& steps)
{
    const QString updater = QDir(steps.programFolder).filePath(QString::fromLatin1(kUpdaterName));
    if (!QFileInfo(updater).isFile())
        steps.showMessage(QStringLiteral("You are missing the Update.exe"));
    else if (!steps.launcher->startProgram(updater, {}, steps.programFolder).ok())
        steps.showMessage(QStringLiteral("Cannot start %1").arg(updater));
    steps.endProcess(0);
}

} // namespace

HandOverSteps HandOverSteps::fromServices(ReflectorSession& session, std::function<void()> disconnect)
{
    HandOverSteps steps;
    steps.disconnect = std::move(disconnect);
    steps.session = &session;
    steps.launcher = &platform::launcher();
    steps.programFolder = platform::programFolder();
    steps.showMessage = [](const QString& message) { platform::dialogs().messageBox(message); };
    steps.endProcess = [](int exitCode) { platform::endProcess(exitCode); };
    return steps;
}

void handOverToUpdater(const HandOverSteps& steps)
{
    // Queued, so that the Disconnect command's own steps for the outcome come first,
    // and a logout with nothing to end, which reports before the command returns, is
    // seen as well.
    QObject::connect(
        steps.session, &ReflectorSession::logoutEnded, steps.session, [steps] { startUpdaterAndEnd(steps); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    steps.disconnect();
}
