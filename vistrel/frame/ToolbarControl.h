#pragma once
// The frame's toolbar: the 16 positions of ToolbarPositions.h laid out at their fixed
// x ranges, each command button showing one of three pictures of its image list
// (1 normal, 2 highlighted, 3 active) under its caption.
//
// The toolbar itself only draws and reports the mouse: the frame's handlers decide
// what a press does. Changing a picture or the enabled state repaints the button.
#include "frame/ToolbarPositions.h"
#include "ui/ImageList.h"

#include <QWidget>

#include <array>
#include <optional>

class ToolbarControl : public QWidget {
    Q_OBJECT
public:
    // The pictures' numbers in buttonPictures (ui/ToolbarButtons.h).
    enum Picture {
        PictureNormal = int(ui::ToolbarPicture::Normal),
        PictureHighlighted = int(ui::ToolbarPicture::Highlighted),
        PictureActive = int(ui::ToolbarPicture::Active),
    };

    explicit ToolbarControl(QWidget* parent = nullptr);

    // Positions 1 to 16; separators keep picture 0 and are never enabled.
    int buttonImage(int position) const;
    void setButtonImage(int position, int picture);
    bool isButtonEnabled(int position) const;
    void setButtonEnabled(int position, bool enabled);

    // Repaints the whole toolbar.
    void refresh();

    // The room for a command button's caption, in pixels. The toolbar's own font is
    // chosen so that every caption fits its button.
    static int captionWidth(int position);

    // The pictures: "B1", "B2" and "B3", drawn in code.
    ui::ImageList buttonPictures;

    QSize sizeHint() const override;

signals:
    // A press of the left or the right mouse button alone on a command button (a
    // separator, a gap, the middle button or several held at once give none); the
    // button is the one whose twips range holds the place of the press. It comes from the event loop once every mouse
    // button is up again and the release has been handled, so that a command the press
    // starts runs as a menu item's does: a box it raises does not open under the
    // toolbar's mouse grab, where it would never be shown and every click would go to
    // the toolbar.
    void buttonPressed(ToolbarButton button, Qt::MouseButton mouseButton);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct ButtonState {
        int image = 0;
        bool enabled = false;
    };

    QRect buttonRect(int position) const;
    ButtonState& state(int position);
    const ButtonState& state(int position) const;

    struct Press {
        Qt::MouseButtons mouseButtons;
        double xTwips = 0;
    };

    std::array<ButtonState, 16> buttons_{};
    std::optional<Press> press_; // the press whose buttons are still held
};
