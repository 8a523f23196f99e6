#pragma once
// The support chat window's controls, made at the design's places (in twips) and given
// their names: the chat frame and the offline message frame in the frames' dark
// colour, with their marks, boxes, buttons and lamp rows, and the lower picture panel
// below them. What the controls do is the window's.
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class PictureDecoding;
}

namespace chat {

class PicturePanel;

class SupportChatLayout {
public:
    // The picture panels decode their pictures there (ui/PictureDecoding.h).
    SupportChatLayout(QWidget& window, ui::PictureDecoding& pictureDecoding);

    // The chat frame.
    QGroupBox* chatFrame = nullptr;                // Frame1
    PicturePanel* upperPicture = nullptr;          // AniGIF1
    QLineEdit* supportHostBox = nullptr;           // txtChatIP: the support host, filled at start-up
    QLineEdit* listenPortBox = nullptr;            // txtPort: the port the listener uses
    std::array<QRadioButton*, 4> channelButtons{}; // Option1 to Option4
    QPlainTextEdit* transcript = nullptr;          // txtOutput
    QLineEdit* inputBox = nullptr;                 // txtSendData
    QPushButton* sendButton = nullptr;             // Command1
    QLabel* chatLamp = nullptr;                    // Label1
    QLabel* chatStateLabel = nullptr;              // lblConnectionState, also a lamp
    // The offline message frame.
    QGroupBox* offlineMessageFrame = nullptr;    // Frame2
    QLineEdit* senderNameBox = nullptr;          // txtName
    QLineEdit* senderIdBox = nullptr;            // txtID
    QLineEdit* senderEMailBox = nullptr;         // txtEMail
    QPushButton* saveSettingsButton = nullptr;   // Command4
    QPlainTextEdit* offlineMessageBox = nullptr; // txtMessage
    QPushButton* sendMessageButton = nullptr;    // Command3
    QLabel* messageLamp = nullptr;               // Label11
    QLabel* messageStateLabel = nullptr;         // lblMessage, also a lamp
    // Below the frames.
    PicturePanel* lowerPicture = nullptr; // AniGIF2

private:
    void createChatFrame(QWidget& window, ui::PictureDecoding& pictureDecoding);
    void createOfflineMessageFrame(QWidget& window);
    void createLowerPicture(QWidget& window, ui::PictureDecoding& pictureDecoding);
};

} // namespace chat
