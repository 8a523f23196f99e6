/*
 * Ties the support chat window's controls to the SupportLink. Construction wires clicks, Enter,
 * the channel radio buttons and the host box to link calls, and wires link signals back to the
 * host and port boxes, the two lamp pairs and the two appended-text boxes. Chunks from the support
 * side go through runRemoteCommand, and the program steps they ask for go through a
 * ProgramStepQueue that the window owns. The offline message is sent in two stages: Send checks
 * the three sender boxes and asks for a connection, and only the connected signal sends the text.
 */
#include "chat/SupportChatWindow.h"

#include "chat/ChatLines.h"
#include "chat/EMessageSettingsFile.h"
#include "chat/PicturePanel.h"
#include "chat/ProgramStepQueue.h"
#include "chat/RemoteCommandRunner.h"
#include "chatprotocol/RemoteCommands.h"
#include "linkwindows/LinkWindows.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "platform/SocketControl.h"
#include "platform/Twips.h"
#include "supportlink/SupportLink.h"
#include "ui/ObjectNames.h"
#include "ui/RightClickHelp.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>

#include <algorithm>

using platform::fromCp1252;
using platform::SocketControl;
using platform::toCp1252;
using platform::twips;

namespace chat {

namespace {

const QString kHelpPage = QStringLiteral("/help/Chat.htm");

} // namespace

// chatLamps_ and messageLamps_ take labels out of controls_, so controls_ has to be initialized
// before them.
SupportChatWindow::SupportChatWindow(ui::WindowKit& kit, LinkWindows& linkWindows,
                                     ui::WindowSlot<LocatorWindow>& locator, chat::SupportLink& link)
    : ui::ProgramWindow(kit), linkWindows_(linkWindows), locator_(locator), controls_(*this, kit.pictureDecoding),
      chatLamps_(*controls_.chatStateLabel, *controls_.chatLamp),
      messageLamps_(*controls_.messageStateLabel, *controls_.messageLamp), link_(link),
      programSteps_(new chat::ProgramStepQueue(this))
{
    setWindowTitle(QStringLiteral("Larkspire Support Chat"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The client area is fixed at the design size in twips; changeHeight later changes only the
    // height, through setFixedHeight.
    setFixedSize(twips(kClientWidthTwips), twips(kClientHeightTwips));

    // A right click on the frames and their labels opens the help page.
    for (QGroupBox* frame : {controls_.chatFrame, controls_.offlineMessageFrame}) {
        // The filter on the frame itself catches presses on its free area and its title.
        frame->installEventFilter(this);
        for (QLabel* label : frame->findChildren<QLabel*>()) {
            if (!qobject_cast<chat::PicturePanel*>(label)) // a panel reports its own right click
                label->installEventFilter(this);
        }
    }
    for (chat::PicturePanel* panel : {controls_.upperPicture, controls_.lowerPicture}) {
        connect(panel, &chat::PicturePanel::clicked, this, [this, panel] { openPictureHost(*panel); });
        connect(panel, &chat::PicturePanel::rightPressed, this, &SupportChatWindow::openHelpPage);
    }
    // The appended-text holders are made before the link is connected, because signals from the
    // link append to them.
    transcriptText_ = std::make_unique<chat::AppendedText>(*controls_.transcript);
    offlineMessageText_ = std::make_unique<chat::AppendedText>(*controls_.offlineMessageBox);
    connectControls();
    // This comes after connectControls, so its setText of the host box fires textChanged when the
    // host is not empty, passing the host back to setSupportHost.
    connectSupportLink();

    ui::giveObjectNames({{this, "frmChat"}});
}

SupportChatWindow::~SupportChatWindow() = default;

void SupportChatWindow::connectControls()
{
    // Button index i stands for channel i + 1, because the link numbers channels from 1.
    for (int i = 0; i < int(controls_.channelButtons.size()); ++i)
        connect(controls_.channelButtons[size_t(i)], &QRadioButton::clicked, this, [this, i] { pickChannel(i + 1); });
    // Enter sends and empties the box, whatever the target.
    connect(controls_.inputBox, &QLineEdit::returnPressed, this, [this] {
        // sendLine returns early for a picked channel without clearing the box, so this clear is
        // what empties it in that case.
        sendLine();
        controls_.inputBox->clear();
    });
    connect(controls_.sendButton, &QPushButton::clicked, this, &SupportChatWindow::sendLine);
    connect(controls_.saveSettingsButton, &QPushButton::clicked, this, &SupportChatWindow::saveSenderDetails);
    connect(controls_.sendMessageButton, &QPushButton::clicked, this, &SupportChatWindow::sendOfflineMessage);
    connect(controls_.supportHostBox, &QLineEdit::textChanged, &link_, &chat::SupportLink::setSupportHost);
}

void SupportChatWindow::connectSupportLink()
{
    using chat::SupportLink;
    using State = SocketControl::State;
    // What the connections did before the window was made.
    controls_.supportHostBox->setText(link_.supportHost());
    // Only a started link has a listen result to show; until then the port box keeps the default
    // listener port set by the layout.
    if (link_.started()) {
        if (link_.listenFailure().isEmpty())
            showListenPort(link_.listenPort());
        else
            showListenFailure(link_.listenPort(), link_.listenFailure());
    }
    connect(&link_, &SupportLink::supportHostChanged, controls_.supportHostBox, &QLineEdit::setText);
    connect(&link_, &SupportLink::listening, this, &SupportChatWindow::showListenPort);
    connect(&link_, &SupportLink::listenFailed, this, &SupportChatWindow::showListenFailure);

    connect(&link_, &SupportLink::channelStateReached, this, [this](State state) { chatLamps_.showState(state); });
    connect(&link_, &SupportLink::channelConnected, this, [this] { controls_.inputBox->setFocus(); });
    connect(&link_, &SupportLink::channelOffLine, this, [this] { chatLamps_.showOffLine(); });
    connect(&link_, &SupportLink::channelClosed, this, [this] { chatLamps_.showClosed(); });
    connect(&link_, &SupportLink::channelChunkArrived, this, &SupportChatWindow::appendToTranscript);

    connect(&link_, &SupportLink::offlineMessageStateReached, this,
            [this](State state) { messageLamps_.showState(state); });
    connect(&link_, &SupportLink::offlineMessageConnected, this, &SupportChatWindow::sendOfflineMessageText);
    connect(&link_, &SupportLink::offlineMessageOffLine, this, [this] { messageLamps_.showOffLine(); });
    connect(&link_, &SupportLink::offlineMessageClosed, this, [this] { messageLamps_.showClosed(); });
    connect(&link_, &SupportLink::offlineMessageDelivered, this, [this] { messageLamps_.showMessageReceived(); });
    connect(&link_, &SupportLink::offlineMessageAnswerArrived, this, &SupportChatWindow::appendToOfflineMessage);
}

void SupportChatWindow::load()
{
    // With no file, the three boxes stay as they are; otherwise each value is decoded from Cp1252.
    if (const std::optional<chat::SenderDetails> details = chat::readSenderDetails()) {
        controls_.senderNameBox->setText(fromCp1252(details->name));
        controls_.senderIdBox->setText(fromCp1252(details->userId));
        controls_.senderEMailBox->setText(fromCp1252(details->eMail));
    }
}

void SupportChatWindow::showListenPort(int port)
{
    controls_.listenPortBox->setText(QString::number(port));
}

void SupportChatWindow::showListenFailure(int port, const QString& reason)
{
    showListenPort(port);
    // Ports below 1024 need privilege here: say so instead of staying deaf in silence.
    // The message line shows what fits on it; the reason is in its tip.
    const QString caption = listenFailureCaption(port);
    // The caption is short, for example "Support chat cannot listen on port 80"; the tip adds ": "
    // and the reason.
    controls_.chatStateLabel->setText(caption);
    controls_.chatStateLabel->setToolTip(caption + QStringLiteral(": ") + reason);
}

QString SupportChatWindow::listenFailureCaption(int port)
{
    return QStringLiteral("Support chat cannot listen on port %1").arg(port);
}

void SupportChatWindow::setSupportHostLookup(chat::HostLookup lookup)
{
    link_.setSupportHostLookup(std::move(lookup));
}

void SupportChatWindow::runProgramStepLater(std::function<void()> step)
{
    // A full queue drops the step and only logs it, for example a seventeenth step while 16 still
    // wait; nothing is sent back to the support side.
    if (!programSteps_->add(std::move(step)))
        logLine("Support command dropped: " + QByteArray::number(chat::ProgramStepQueue::kLimit)
                + " commands before it are still waiting");
}

void SupportChatWindow::handleSupportChunk(const QByteArray& chunk)
{
    // The window passes itself, the kit and the locator slot, so that a command can reach the
    // pictures, the toolbar and the locator window.
    runRemoteCommand(*this, kit(), locator_, chunk);
}

void SupportChatWindow::logLine(const QByteArray& line)
{
    linkWindows_.status().appendLogLine(line);
}

void SupportChatWindow::appendToTranscript(const QByteArray& text)
{
    // append returns true when a line went past AppendedText::kLongestLine and was cut; the cut is
    // only logged.
    if (transcriptText_->append(text))
        logOverlongLine("transcript");
}

void SupportChatWindow::appendToOfflineMessage(const QByteArray& text)
{
    if (offlineMessageText_->append(text))
        logOverlongLine("offline message box");
}

void SupportChatWindow::logOverlongLine(const char* box)
{
    logLine("Support chat dropped the rest of a line longer than "
            + QByteArray::number(chat::AppendedText::kLongestLine) + " bytes in the " + box);
}

const QByteArray& SupportChatWindow::transcriptText() const
{
    return transcriptText_->text();
}

const QByteArray& SupportChatWindow::offlineMessageText() const
{
    return offlineMessageText_->text();
}

void SupportChatWindow::sendLine()
{
    // The text is echoed into the transcript before it is sent, even when no target takes it; the
    // line that goes out carries the user name from the user settings.
    const QByteArray text = toCp1252(controls_.inputBox->text());
    appendToTranscript(chat::echoLine(text));
    const QByteArray userName = toCp1252(linkWindows_.userSettings().userName());
    const QByteArray line = chat::userLine(userName, text);
    // A target that is not connected refuses the bytes; nothing more is said.
    if (const int channel = pickedChannel()) {
        link_.sendOnChannel(channel, line);
        return;
    }
    link_.sendToSupportHost(line);
    controls_.inputBox->clear();
}

int SupportChatWindow::pickedChannel() const
{
    // Channels count from 1: the first checked button gives its number, so a checked button at
    // index 2 returns 3, and none checked returns 0.
    for (int channel = 1; channel <= int(controls_.channelButtons.size()); ++channel) {
        if (controls_.channelButtons[size_t(channel) - 1]->isChecked())
            return channel;
    }
    return 0;
}

void SupportChatWindow::pickChannel(int channel)
{
    // channel must be 1 to 4; checking its button keeps pickedChannel in step with the channel
    // just asked to connect.
    controls_.channelButtons[size_t(channel) - 1]->setChecked(true);
    link_.connectChannel(channel);
}

void SupportChatWindow::sendOfflineMessage()
{
    struct Check {
        QLineEdit* box;
        const char* message;
    };
    // The checks run in box order and stop at the first empty box, so only one message shows; a
    // box holding only blanks passes.
    for (const Check& check :
         {Check{controls_.senderNameBox, "Please put your Name into the Name Text Box."},
          Check{controls_.senderIdBox, "Please put your User ID into the User ID Text Box."},
          Check{controls_.senderEMailBox, "Please put your EMail Address into the EMail Address Text Box."}}) {
        if (check.box->text().isEmpty()) {
            platform::dialogs().messageBox(QString::fromLatin1(check.message));
            return;
        }
    }
    // Nothing is sent here: sendOfflineMessageText sends the text once the link reports the
    // connection.
    link_.connectOfflineMessage();
}

void SupportChatWindow::sendOfflineMessageText()
{
    // The boxes are read at connect time, so edits made while the connection was opening are what
    // get sent.
    link_.sendOfflineMessage(chat::offlineMessage(
        toCp1252(controls_.senderNameBox->text()), toCp1252(controls_.senderIdBox->text()),
        toCp1252(controls_.senderEMailBox->text()), toCp1252(controls_.offlineMessageBox->toPlainText())));
}

void SupportChatWindow::saveSenderDetails()
{
    // A write that failed is said naming the file, instead of "Settings Saved...".
    const platform::Expected<void> written =
        chat::writeSenderDetails({toCp1252(controls_.senderNameBox->text()), toCp1252(controls_.senderIdBox->text()),
                                  toCp1252(controls_.senderEMailBox->text())});
    // written holds either success or a failure, and the failure's description is shown in place
    // of the saved message.
    platform::dialogs().messageBox(written ? QStringLiteral("Settings Saved...") : written.failure().description);
}

void SupportChatWindow::changeHeight(int twipsChange)
{
    // The upper bound is the screen's available height in twips, never less than the client
    // height; with no screen it is the client height plus one enlargement.
    const QScreen* shown = screen();
    const int highest = shown
        ? std::max(kClientHeightTwips, shown->availableGeometry().height() * platform::kTwipsPerPixel)
        : kClientHeightTwips + kEnlargeTwips;
    // The sum is taken in long long so that an extreme twipsChange cannot overflow int before the
    // clamp; for example, a height of 10000 with a change of +9000 against a bound of 16200 gives
    // 16200.
    const long long wanted = (long long)heightTwips_ + twipsChange;
    heightTwips_ = int(std::clamp<long long>(wanted, kClientHeightTwips, highest));
    setFixedHeight(twips(heightTwips_));
}

void SupportChatWindow::openHelpPage()
{
    ui::openHelpPage(kit(), kHelpPage);
}

void SupportChatWindow::openPictureHost(const chat::PicturePanel& panel)
{
    // The host of the picture's address (its third part between slashes), as a site.
    const QByteArray host = chat::delimitedField(panel.tag(), 3, '/');
    const QUrl site(QStringLiteral("http://") + fromCp1252(host), QUrl::StrictMode);
    // A click on a picture is a shortcut to its site: one that does not open shows nothing.
    if (!host.isEmpty() && site.isValid() && !site.host().isEmpty() && site.path().isEmpty())
        platform::launcher().openPage(site).ignoreFailure();
}

void SupportChatWindow::closing()
{
    // The window lives for the whole run: closing it ends an open support connection,
    // and the listener is up again at once.
    link_.listen();
}

void SupportChatWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        openHelpPage();
    // The press still goes on to the base class after the help page opens.
    ui::ProgramWindow::mousePressEvent(event);
}

bool SupportChatWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Taken here, so that the press does not go on to the frame and the window as well.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        openHelpPage();
        // Returning true ends the event here; every other event goes on to ProgramWindow's filter.
        return true;
    }
    return ui::ProgramWindow::eventFilter(watched, event);
}

} // namespace chat
