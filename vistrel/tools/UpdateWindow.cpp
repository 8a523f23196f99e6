/*
 * Builds the update window's form and connects the check's signals to its boxes, status bar and
 * message boxes. The check's handOverDue starts the updater hand-over. The check is given the
 * running version in CP1252, and load() sizes the window and shows that version.
 */
#include "tools/UpdateWindow.h"

#include "common/ProgramVersion.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "ui/CommandRegistry.h"
#include "ui/ObjectNames.h"
#include "ui/PanelStatusBar.h"
#include "ui/SharedMenuBar.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using platform::twips;

namespace {

// The toolbar's "Update" button.
constexpr int kWidthTwips = 4800;
constexpr int kHeightTwips = 2700;

QLineEdit* versionBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

UpdateWindow::UpdateWindow(ui::WindowKit& kit, ReflectorSession& session)
    : ui::ProgramWindow(kit, ui::ToolbarButton::Update), session_(session),
      check_(platform::toCp1252(programVersionText()))
{
    setWindowTitle(QStringLiteral("Check for Updated Version"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(ui::createSharedMenuBar(kit.commands, this));
    auto* versions = new QFormLayout;
    runningVersionBox_ = versionBox(this);
    offeredVersionBox_ = versionBox(this);
    versions->addRow(QStringLiteral("Current Version"), runningVersionBox_);
    versions->addRow(QStringLiteral("Update Version"), offeredVersionBox_);
    layout->addLayout(versions);
    checkButton_ = new QPushButton(QStringLiteral("Check Update"), this);
    layout->addWidget(checkButton_, 0, Qt::AlignHCenter);
    layout->addStretch();
    statusBar_ = new ui::PanelStatusBar(1, this);
    layout->addWidget(statusBar_);

    connect(checkButton_, &QPushButton::clicked, this, &UpdateWindow::checkForUpdate);
    connect(&check_, &UpdateCheck::statusTextChanged, this,
            [this](const QString& text) { statusBar_->setPanelText(1, platform::toCp1252(text)); });
    connect(&check_, &UpdateCheck::versionTextFetched, this,
            [this](const QByteArray& text) { offeredVersionBox_->setText(platform::fromCp1252(text)); });
    // The check's results come from the web server, so their boxes do not wait.
    connect(&check_, &UpdateCheck::upToDate, this, [this] {
        // A guarded pointer, because the message box answers later: the window may have been
        // destroyed by then, and it is closed only if it still exists.
        const QPointer<UpdateWindow> window(this);
        platform::dialogs().showMessage(
            QStringLiteral("update check"),
            platform::messageRequest(QStringLiteral("You have the current, most up to date Version. ")),
            [window](platform::MessageAnswer) {
                if (window)
                    window->close();
            });
    });
    // A failure only reports its description; the window stays open, so the check can be started
    // again.
    connect(&check_, &UpdateCheck::failed, this, [](const QString& description) {
        platform::dialogs().showMessage(QStringLiteral("update check"), platform::messageRequest(description));
    });
    connect(&check_, &UpdateCheck::handOverDue, this, &UpdateWindow::handOver);

    ui::giveObjectNames({
        {runningVersionBox_, "Text1"},
        {offeredVersionBox_, "Text2"},
        {checkButton_, "Command1"},
        {statusBar_, "StatusBar1"},
    });
}

void UpdateWindow::load()
{
    resize(twips(kWidthTwips), twips(kHeightTwips));
    runningVersionBox_->setText(QString::fromLatin1(check_.runningVersion()));
}

void UpdateWindow::checkForUpdate()
{
    // Once handOver has set handingOver_, clicks do nothing, so no second check can start a second
    // hand-over while the logout runs.
    if (!handingOver_)
        check_.start();
}

void UpdateWindow::handOver()
{
    // Set first and never cleared: the hand-over goes on even if the window closes afterwards.
    handingOver_ = true;
    // handOverToUpdater calls the Disconnect step at once, while this window still exists; the
    // updater's start follows from the session's logoutEnded.
    handOverToUpdater(HandOverSteps::fromServices(session_, [this] { kit().commands.run(ui::command::kDisconnect); }));
}

void UpdateWindow::closing()
{
    // Cancelling stops a check under way, so no handOverDue can follow the close.
    check_.cancel();
}

void showUpdateWindow(UpdateWindow& window)
{
    // Clears a minimised or maximised state before showing, so the window comes up at its normal
    // size.
    window.setWindowState(Qt::WindowNoState);
    window.show();
}
