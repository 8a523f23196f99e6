#include "chat/SupportChatLayout.h"

#include "chat/ConnectLamps.h"
#include "chat/PicturePanel.h"
#include "platform/Twips.h"
#include "supportlink/SupportChatPorts.h"
#include "ui/ObjectNames.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using platform::twips;

namespace {

const QColor kFrameColour(0, 64, 64);

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// The text of the frames stands on their own dark colour, not on the window's
// gradient: it is white, set on each text so that nothing recolours it for the band
// behind the frame.
void giveFrameText(QWidget* widget)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(colours);
}

// The width in twips that a text needs in the widget's font, or the design's width
// when that is more: the design's widths are too narrow for some fonts.
int fittingWidth(const QWidget* widget, const QString& text, int least)
{
    constexpr int kMarginPixels = 4;
    return std::max(least, (widget->fontMetrics().horizontalAdvance(text) + kMarginPixels) * platform::kTwipsPerPixel);
}

// A text that marks a box or a lamp; its width grows to fit the text. Returns the label.
QLabel* markLabel(const char* text, QWidget* parent, int left, int top, int width)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    giveFrameText(label);
    place(label, left, top, fittingWidth(label, label->text(), width), 255);
    return label;
}

// The right edge of a widget, in twips.
int rightTwips(const QWidget* widget)
{
    return widget->geometry().right() * platform::kTwipsPerPixel;
}

QLabel* lampLabel(QWidget* parent)
{
    auto* lamp = new QLabel(parent);
    lamp->setFrameShape(QFrame::Box);
    lamp->setAutoFillBackground(true);
    // It starts in the frame's colour.
    chat::setLampColour(*lamp, kFrameColour);
    return lamp;
}

QLineEdit* lineBox(QWidget* parent, int left, int top, int width)
{
    auto* box = new QLineEdit(parent);
    place(box, left, top, width, 315);
    return box;
}

QPushButton* pushButton(const char* caption, QWidget* parent, int left, int top, int width)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    place(button, left, top, width, 345);
    return button;
}

QGroupBox* colouredFrame(const char* title, QWidget* parent, int top, int height)
{
    auto* frame = new QGroupBox(QString::fromLatin1(title), parent);
    frame->setAutoFillBackground(true);
    QPalette colours = frame->palette();
    colours.setColor(QPalette::Window, kFrameColour);
    colours.setColor(QPalette::WindowText, Qt::white); // the title
    frame->setPalette(colours);
    place(frame, 120, top, 7410, height);
    return frame;
}

struct LampRow {
    QLabel* statusMark;
    QLabel* lamp;
    QLabel* messageMark;
    QLabel* state;
};

// The lamp row at the foot of a frame: "Status" and the lamp, "Message" and the
// state caption, which is a second lamp.
LampRow lampRow(QWidget* frame, int top)
{
    constexpr int kGap = 60;
    constexpr int kRight = 7290;
    QLabel* status = markLabel("Status", frame, 120, top, 540);
    QLabel* lamp = lampLabel(frame);
    const int lampLeft = std::max(720, rightTwips(status) + kGap);
    place(lamp, lampLeft, top, 300, 255);
    QLabel* message = markLabel("Message", frame, std::max(1200, lampLeft + 300 + 3 * kGap), top, 780);
    QLabel* state = lampLabel(frame);
    const int stateLeft = std::max(2040, rightTwips(message) + kGap);
    place(state, stateLeft, top - 30, kRight - stateLeft, 285);
    return {status, lamp, message, state};
}

} // namespace

namespace chat {

SupportChatLayout::SupportChatLayout(QWidget& window, ui::PictureDecoding& pictureDecoding)
{
    createChatFrame(window, pictureDecoding);
    createOfflineMessageFrame(window);
    createLowerPicture(window, pictureDecoding);
    // The text boxes keep the usual colours for their scroll bars' arrows.
    for (QPlainTextEdit* box : {transcript, offlineMessageBox}) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
        box->setPalette(colours);
    }
}

void SupportChatLayout::createChatFrame(QWidget& window, ui::PictureDecoding& pictureDecoding)
{
    QGroupBox* frame = colouredFrame("Support Chat", &window, 60, 4620);
    chatFrame = frame;

    upperPicture = new PicturePanel(pictureDecoding, frame);
    place(upperPicture, 120, 300, 1800, 1260);

    QLabel* hostMark = markLabel("Support Server", frame, 2040, 300, 1300);
    // The host box begins after its mark and ends where the design has it.
    const int hostLeft = std::max(3360, rightTwips(hostMark) + 60);
    supportHostBox = lineBox(frame, hostLeft, 270, 5760 - hostLeft);
    supportHostBox->setEnabled(false);
    listenPortBox = lineBox(frame, 5880, 270, 1380);
    listenPortBox->setText(QString::number(SupportChatPorts{}.listener)); // until the listener is up
    listenPortBox->setEnabled(false);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QStringLiteral("Connect to Channel %1").arg(i + 1), frame);
        button->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        giveFrameText(button);
        place(button, 2040 + (i % 2) * 2640, 720 + (i / 2) * 360, 2520, 300);
        channelButtons[size_t(i)] = button;
    }

    transcript = new QPlainTextEdit(frame);
    transcript->setReadOnly(true);
    transcript->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(transcript, 120, 1680, 7170, 2160);

    inputBox = lineBox(frame, 120, 3900, 5940);
    sendButton = pushButton("Send", frame, 6180, 3885, 1110);

    const LampRow lamps = lampRow(frame, 4290);
    chatLamp = lamps.lamp;
    chatStateLabel = lamps.state;

    ui::giveObjectNames({
        {frame, "Frame1"},
        {upperPicture, "AniGIF1"},
        {hostMark, "Label2"},
        {supportHostBox, "txtChatIP"},
        {listenPortBox, "txtPort"},
        {transcript, "txtOutput"},
        {inputBox, "txtSendData"},
        {sendButton, "Command1"},
        {lamps.statusMark, "Label3"},
        {chatLamp, "Label1"},
        {lamps.messageMark, "Label4"},
        {chatStateLabel, "lblConnectionState"},
    });
}

void SupportChatLayout::createOfflineMessageFrame(QWidget& window)
{
    QGroupBox* frame = colouredFrame("EMessage", &window, 4740, 3120);
    offlineMessageFrame = frame;

    QLabel* explanationMark =
        markLabel("If you can't get through using live chat, then send an EMessage.", frame, 120, 270, 7170);
    QLabel* nameMark = markLabel("Name", frame, 120, 600, 2280);
    QLabel* idMark = markLabel("User ID", frame, 2520, 600, 2280);
    QLabel* eMailMark = markLabel("EMail Address", frame, 4920, 600, 2370);
    senderNameBox = lineBox(frame, 120, 870, 2280);
    senderIdBox = lineBox(frame, 2520, 870, 2280);
    senderEMailBox = lineBox(frame, 4920, 870, 2370);
    saveSettingsButton = pushButton("Save Settings", frame, 5880, 1260, 1410);

    offlineMessageBox = new QPlainTextEdit(frame);
    place(offlineMessageBox, 120, 1680, 5640, 960);
    sendMessageButton = pushButton("Send", frame, 5880, 2295, 1410);

    const LampRow lamps = lampRow(frame, 2760);
    messageLamp = lamps.lamp;
    messageStateLabel = lamps.state;

    ui::giveObjectNames({
        {frame, "Frame2"},
        {explanationMark, "Label5"},
        {nameMark, "Label6"},
        {idMark, "Label7"},
        {eMailMark, "Label8"},
        {senderNameBox, "txtName"},
        {senderIdBox, "txtID"},
        {senderEMailBox, "txtEMail"},
        {saveSettingsButton, "Command4"},
        {offlineMessageBox, "txtMessage"},
        {sendMessageButton, "Command3"},
        {lamps.statusMark, "Label9"},
        {messageLamp, "Label11"},
        {lamps.messageMark, "Label10"},
        {messageStateLabel, "lblMessage"},
    });
}

void SupportChatLayout::createLowerPicture(QWidget& window, ui::PictureDecoding& pictureDecoding)
{
    lowerPicture = new PicturePanel(pictureDecoding, &window);
    place(lowerPicture, 210, 7920, 7215, 2655);
    // Its upper part shows below the frames before any picture comes: as an empty
    // panel in the frames' colour, not as a bare strip of the gradient's darkest band.
    lowerPicture->setFrameShape(QFrame::Box);
    lowerPicture->setAutoFillBackground(true);
    setLampColour(*lowerPicture, kFrameColour);
    ui::giveObjectNames({{lowerPicture, "AniGIF2"}});
}

} // namespace chat
