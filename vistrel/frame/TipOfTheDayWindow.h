#pragma once
// The tip of the day: a picture from the product web server under "Did you know...",
// with the box "&Show Tips at Startup" and the buttons "&Next Tip" and "OK".
//
// The box is the tip switch of the settings store (tools/OptionSwitches.h), which the
// options window's "Show Tool Tips" box shares: every change of the box stores it at
// once, and it takes effect at the next start. Any stored number but 0 counts as on,
// and a missing value too.
//
// The picture is fetched in the background each time the window opens and decoded in a
// decoder process (ui/PictureDecoder.h), an animation's frames too, which then play
// from the window; until it arrives, and when it cannot be fetched or shown, the panel
// stays empty. It is fitted into the panel, which keeps the window at its size whatever
// the picture. OK and the close box unload the window: the picture stops and goes, and
// a decoder still at work on it is killed.
#include "ui/WindowSlot.h"

#include <QByteArray>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class HttpTransfer;
}

namespace ui {
class AnimationPlayer;
class PictureDecoder;
class WindowKit;
} // namespace ui

class TipOfTheDayWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 2940;
    static constexpr int kHeightTwips = 3795;
    // The picture is small; a slow or oversized answer is given up.
    static constexpr int kPictureFetchLimitMs = 20000;
    static constexpr qint64 kPictureSizeCap = 1024 * 1024;

    explicit TipOfTheDayWindow(ui::WindowKit& kit);

    // Sets the box from the stored switch (a text that is not a number leaves it as it
    // is), starts fetching the picture and shows the window in front of the frame
    // (OwnedWindow.h).
    void showTip(QWidget& frame);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void storeTipSwitch(bool ticked);
    void showPicture(const QByteArray& picture);
    void dropPicture();

    ui::WindowKit& kit_;
    QWidget* tipPanel_ = nullptr;
    QLabel* tipHeading_ = nullptr;
    QLabel* tipPicture_ = nullptr;
    QCheckBox* showAtStartupBox_ = nullptr;
    QPushButton* nextTipButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    platform::HttpTransfer* pictureFetch_ = nullptr;
    ui::PictureDecoder* decoder_ = nullptr;
    ui::AnimationPlayer* player_ = nullptr;
};

// The start-up's tip: shows the window when the switch is on. When it is off, or not a
// number, it raises, as a show of a window that unloaded itself fails; the start-up
// counts that as a failure of its step and goes on.
// The window is made only when it shows. On request the tip shows whatever the switch
// (showTip).
void showTipOfTheDayAtStartup(ui::WindowSlot<TipOfTheDayWindow>& tip, QWidget& frame);
