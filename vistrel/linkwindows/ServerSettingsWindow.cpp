/*
 * Builds the Server Settings window, with boxes for the primary and backup reflector addresses and
 * for the reflector and transmitter ports, and saves the two addresses to ServerSettings.txt. The
 * getters return the boxes' current text and the setters fill them, so they give what is typed
 * whether or not it was saved. Loading leaves the window hidden and minimized at a fixed size,
 * with the kit's gradient painted behind.
 */
#include "linkwindows/ServerSettingsWindow.h"

#include "link/ServerSettingsFile.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "ui/Gradient.h"
#include "ui/GraphicalButton.h"
#include "ui/ObjectNames.h"
#include "ui/SharedMenuBar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using platform::twips;

namespace {

constexpr int kWidthTwips = 5850;
constexpr int kHeightTwips = 3330;

QLineEdit* portBox(QWidget* parent)
{
    // Each port box starts at "80" until a setter replaces it.
    auto* box = new QLineEdit(QStringLiteral("80"), parent);
    box->setMaximumWidth(twips(1200));
    return box;
}

} // namespace

ServerSettingsWindow::ServerSettingsWindow(ui::WindowKit& kit)
    : ui::ProgramWindow(kit, ui::ToolbarButton::ServerSettings)
{
    setWindowTitle(QStringLiteral("Server Settings"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(ui::createSharedMenuBar(kit.commands, this));

    auto* serverInfo = new QGroupBox(QStringLiteral("Server Info"), this);
    auto* fields = new QFormLayout(serverInfo);
    reflectorAddressBox_ = new QLineEdit(serverInfo);
    backupReflectorAddressBox_ = new QLineEdit(serverInfo);
    reflectorPortBox_ = portBox(serverInfo);
    viewerPortBox_ = portBox(serverInfo);
    // The transmitter port box is shown but disabled, so only setViewerPort changes it.
    viewerPortBox_->setEnabled(false);
    fields->addRow(QStringLiteral("DB Server Name/IP Address"), reflectorAddressBox_);
    fields->addRow(QStringLiteral("Backup Server Name/IP Address"), backupReflectorAddressBox_);
    fields->addRow(QStringLiteral("Reflector Port #"), reflectorPortBox_);
    fields->addRow(QStringLiteral("Transmitter Port #  "), viewerPortBox_);
    layout->addWidget(serverInfo);

    saveButton_ = new QPushButton(QStringLiteral("Save Settings"), this);

    ui::giveObjectNames({{reflectorAddressBox_, "txtIPAddress"},
                         {backupReflectorAddressBox_, "txtIPAddressBackUp"},
                         {reflectorPortBox_, "txtPort"},
                         {viewerPortBox_, "txtViewerPort"},
                         {saveButton_, "Command1"}});
    ui::makeGraphicalButton(*saveButton_);
    layout->addWidget(saveButton_, 0, Qt::AlignHCenter);
    connect(saveButton_, &QPushButton::clicked, this, &ServerSettingsWindow::save);
}

void ServerSettingsWindow::load()
{
    // Loading hides the window and sets it minimized, so making it does not put it on screen.
    hide();
    setWindowState(Qt::WindowMinimized);
    // The size is fixed, converted from twips: 5850 by 3330.
    setFixedSize(twips(kWidthTwips), twips(kHeightTwips));
    ui::paintWindowGradient(*this, kit().gradient);
}

void ServerSettingsWindow::save()
{
    // Only the two addresses are saved; the ports are not written, and each address is converted
    // to Windows-1252 bytes.
    const platform::Expected<void> written = writeServerSettingsFile(
        {platform::toCp1252(reflectorAddressBox_->text()), platform::toCp1252(backupReflectorAddressBox_->text())});
    if (!written) {
        // A failed write shows the failure's description and leaves the window open.
        platform::dialogs().messageBox(written.failure().description);
        return;
    }
    platform::dialogs().messageBox(QStringLiteral("Server Settings Saved..."));
    close();
}

QString ServerSettingsWindow::primaryAddress() const
{
    return reflectorAddressBox_->text();
}

QString ServerSettingsWindow::backupAddress() const
{
    return backupReflectorAddressBox_->text();
}

QString ServerSettingsWindow::portText() const
{
    return reflectorPortBox_->text();
}

QString ServerSettingsWindow::viewerPortText() const
{
    return viewerPortBox_->text();
}

void ServerSettingsWindow::setAddresses(const QByteArray& primary, const QByteArray& backup)
{
    // Bytes from the session or the file are decoded as Windows-1252, the reverse of save.
    reflectorAddressBox_->setText(platform::fromCp1252(primary));
    backupReflectorAddressBox_->setText(platform::fromCp1252(backup));
}

void ServerSettingsWindow::setReflectorPort(int port)
{
    // QString::number gives the decimal text; for example 8080 becomes "8080".
    reflectorPortBox_->setText(QString::number(port));
}

void ServerSettingsWindow::setViewerPort(int port)
{
    viewerPortBox_->setText(QString::number(port));
}
