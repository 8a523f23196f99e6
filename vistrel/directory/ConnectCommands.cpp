#include "directory/ConnectCommands.h"

#include "directory/DirectoryWindows.h"
#include "directory/TreeNodes.h"
#include "link/ReflectorSession.h"
#include "platform/Dialogs.h"
#include "ui/CommandRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <optional>
#include <utility>

namespace {

struct ConnectTexts {
    QByteArray loggingIn;
    QByteArray connected;
};

ConnectTexts connectTexts(CommandOrigin origin)
{
    if (origin == CommandOrigin::MainWindow)
        return {"Logging into Larkspire Server...", "Logging in..."};
    return {"Logging into Reflector Server...", "Connecting to Server..."};
}

void setStatus(MainWindow& main, const QByteArray& text)
{
    main.showStatus(text);
}

// The restricted-topics password boxes can be used only while logged in; the options
// window's own commands switch its buttons, topic choices and topic list with them.
// The options window is hidden meanwhile, also when the user had it open.
void unlockPasswordBoxes(OptionsWindow& options, CommandOrigin origin, bool unlocked)
{
    options.hide();
    options.setPasswordBoxesEnabled(unlocked);
    if (origin == CommandOrigin::OptionsWindow)
        options.setRestrictedTopicControlsEnabled(unlocked);
}

using Session = ReflectorSession;

void startConnect(const ConnectRequest& request);

// The tree, once the icons are in.
void buildTree(const ConnectRequest& request)
{
    DirectoryWindows& windows = *request.windows;
    MainWindow& main = windows.main();
    setStatus(main, "Building Nodes...");
    request.steps.buildNodes(windows);
    main.treeNodes().setSorted(true);

    if (windows.session.loggedIn()) {
        setStatus(main, "Login Successful...");
        unlockPasswordBoxes(windows.tools.options(), request.origin, true);
    }
}

// What Connect does once the login has ended: the icons and the tree after a login
// that got through, the failure's box after one that did not. The Connect ends when
// the tree is built, or at once when there is none to build.
void finishConnect(ConnectRun& run)
{
    const ConnectRequest request = *run.running;
    const ConnectTexts texts = connectTexts(request.origin);
    DirectoryWindows& windows = *request.windows;
    MainWindow& main = windows.main();
    if (windows.session.state().connectFailed) {
        // Shown without waiting for the user's Ok, which decides nothing: a Connect that
        // the support side asked for holds no later command of theirs back.
        platform::dialogs().showMessage(
            QStringLiteral("connect failure"),
            platform::messageRequest(QStringLiteral("Failed to connect to the Larkspire Server...")));
        setStatus(main, "Login Failed...");
        run.end();
        return;
    }
    if (!windows.session.loggedIn()) {
        run.end(); // the login has reported why itself
        return;
    }

    setStatus(main, texts.connected);
    main.emptyTree();
    setStatus(main, "Loading icons...");
    // The options window's "Do not Load Icons" box decides; the window is hidden, also
    // when the user had it open.
    OptionsWindow& options = windows.tools.options();
    options.hide();
    if (options.iconLoadingSwitchedOff())
        main.showTreeWithoutPictures();
    run.iconsLoading = true;
    request.steps.loadIcons(windows, [run = QPointer<ConnectRun>(&run)] {
        if (!run || !run->running)
            return; // the session ended meanwhile
        if (!run->disconnectedMeanwhile)
            buildTree(*run->running);
        run->end();
    });
}

void startConnect(const ConnectRequest& request)
{
    const ConnectTexts texts = connectTexts(request.origin);
    DirectoryWindows& windows = *request.windows;
    MainWindow& main = windows.main();
    // A rejected login shows the user settings window with its "Retry Login" button,
    // which runs this command again. Every login starts here, so the button is
    // joined to it here, once per window.
    QObject::connect(&windows.link.userSettings(), &UserSettingsWindow::retryLogin, &main,
                     &MainWindow::connectToReflector, Qt::UniqueConnection);

    Session& session = windows.session;
    session.forgetLastLogin();
    main.directoryModel().seenReplies.deleteAll();
    LocatorWindow& locator = windows.tools.locator();
    locator.hide();
    locator.enableTopics();
    showConnectedState(windows.kit.commands, true);
    setStatus(main, texts.loggingIn);

    ConnectRun& run = windows.connectRun;
    run.running = request;
    request.steps.login(session);

    if (!session.busy()) {
        // The login ended at once.
        finishConnect(run);
        return;
    }
    // Queued: the login can end in the handling of a socket event.
    QObject::connect(
        &session, &Session::loginEnded, &run, [&run] { finishConnect(run); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void finishDisconnect(MainWindow& main, ui::CommandRegistry& commands, Session::LogoutOutcome outcome)
{
    if (outcome == Session::LogoutOutcome::NothingToEnd) {
        showConnectedState(commands, false);
    } else if (outcome == Session::LogoutOutcome::Sent) {
        main.emptyTree();
        showConnectedState(commands, false);
        main.directoryModel().seenReplies.deleteAll();
    }
}

} // namespace

ConnectRun::ConnectRun(ReflectorSession& session) : session_(session)
{
    // Queued, so that the steps the end of a login or a logout brings run first.
    QObject::connect(&session, &Session::statusChanged, this, &ConnectRun::startAskedMeanwhile, Qt::QueuedConnection);
}

void ConnectRun::startAskedMeanwhile()
{
    if (askedMeanwhile && !running && !session_.busy())
        startConnect(*std::exchange(askedMeanwhile, std::nullopt));
}

void ConnectRun::end()
{
    running.reset();
    iconsLoading = false;
    disconnectedMeanwhile = false;
    startAskedMeanwhile();
}

void showConnectedState(ui::CommandRegistry& commands, bool connected)
{
    commands.action(ui::command::kConnect)->setEnabled(!connected);
    commands.action(ui::command::kDisconnect)->setEnabled(connected);
}

bool connectRunning(const DirectoryWindows& windows)
{
    return windows.connectRun.running.has_value();
}

void connectCommand(DirectoryWindows& windows, CommandOrigin origin, const ConnectSteps& steps)
{
    // A Connect asked for while a login or a logout runs (Retry Login pressed while a
    // rejected login still holds its window, a remote command) would find the session
    // busy and leave the menus in the connected state after a logout. It starts once
    // the session is free instead; several such requests make one.
    ConnectRun& run = windows.connectRun;
    if (run.running || windows.session.busy()) {
        run.askedMeanwhile = ConnectRequest{&windows, origin, steps};
        return;
    }
    startConnect({&windows, origin, steps});
}

void disconnectCommand(DirectoryWindows& windows, CommandOrigin origin)
{
    MainWindow& main = windows.main();
    // A Connect still loading the icons leaves the tree empty.
    if (ConnectRun& run = windows.connectRun; run.iconsLoading)
        run.disconnectedMeanwhile = true;
    main.directoryModel().seenReplies.deleteAll();
    LocatorWindow& locator = windows.tools.locator();
    // From a secondary window's menu the locator stays open or hidden, as it was.
    if (origin == CommandOrigin::MainWindow)
        locator.hide();
    locator.clearTopics();
    unlockPasswordBoxes(windows.tools.options(), origin, false);
    main.emptyTree();
    main.showWebCamsOnLine({});
    main.emptyTransmitterFileList();

    // The main window skips a step of the logout that fails; a secondary window shows
    // the error's number first.
    const Session::StepErrors errors =
        origin == CommandOrigin::MainWindow ? Session::StepErrors::Skipped : Session::StepErrors::Shown;
    Session& session = windows.session;
    // The join ends with the directory's windows, whose main window it reaches.
    QObject::connect(
        &session, &Session::logoutEnded, &windows,
        [&main, &commands = windows.kit.commands](Session::LogoutOutcome outcome) {
            finishDisconnect(main, commands, outcome);
        },
        Qt::SingleShotConnection);
    session.logOut(errors);
}
