/*
 * Draws the frame's toolbar and turns mouse presses into button signals. Each position's picture
 * number and enabled flag live in buttons_, reached through state(), and the setters repaint only
 * that button's rectangle. paintEvent draws every command button from buttonPictures at the pixel
 * span its twips range converts to. A press is kept in press_ and judged only when the last mouse
 * button is released, at the place of the press. The caption font is narrowed and shrunk once, at
 * construction, against every caption's room.
 */
#include "frame/ToolbarControl.h"

#include "frame/ToolbarPositions.h"
#include "platform/Twips.h"

#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kHeightTwips = 600;
constexpr QSize kPictureSize(58, 40);
constexpr int kCaptionMarginPixels = 3; // each side, inside the rounded border
constexpr qreal kSmallestCaptionPoints = 6;
const QString kExitToolTip = QStringLiteral("Shutdown Program");

// A rounded button face in two colours, light above and dark below.
QPixmap drawFace(QColor top, QColor bottom, QColor border, bool sunken)
{
    // The face is transparent outside a rounded rectangle inset by one pixel on each side, so the
    // 1.5 pixel border pen stays inside the pixmap.
    QPixmap face(kPictureSize);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kPictureSize.height());
    // Sunken swaps the two colours so the dark one is on top; "B3" is drawn that way.
    fill.setColorAt(0, sunken ? bottom : top);
    fill.setColorAt(1, sunken ? top : bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(border, 1.5));
    painter.drawRoundedRect(QRectF(1, 1, kPictureSize.width() - 2, kPictureSize.height() - 2), 5, 5);
    return face;
}

// The widest caption must fit the narrowest button: the application's font, narrowed
// and then made smaller until every caption stands whole inside its button.
QFont fittingCaptionFont(QFont font)
{
    const auto everyCaptionFits = [&] {
        const QFontMetrics metrics(font);
        for (int position = 1; position <= kToolbarPositions; ++position) {
            const ToolbarPosition& button = toolbarPosition(position);
            if (!button.separator && metrics.horizontalAdvance(button.caption) > ToolbarControl::captionWidth(position))
                return false;
        }
        return true;
    };
    font.setStretch(QFont::Condensed);
    // Shrinks in half-point steps and stops at 6 points or below even if a caption still
    // overflows; a 9-point font whose captions first fit at 7.5 goes 9, 8.5, 8, 7.5.
    while (!everyCaptionFits() && font.pointSizeF() > kSmallestCaptionPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

} // namespace

ToolbarControl::ToolbarControl(QWidget* parent) : QWidget(parent), buttonPictures(kPictureSize)
{
    // Drawn when the toolbar is first painted.
    buttonPictures.addDrawn(
        "B1", {}, [] { return drawFace(QColor(236, 240, 240), QColor(190, 205, 205), QColor(90, 110, 110), false); });
    buttonPictures.addDrawn(
        "B2", {}, [] { return drawFace(QColor(255, 246, 190), QColor(240, 200, 80), QColor(170, 120, 20), false); });
    buttonPictures.addDrawn("B3", {},
                            [] { return drawFace(QColor(40, 150, 140), QColor(0, 90, 85), QColor(0, 50, 45), true); });
    // Separators keep the zeroed state, picture 0 and disabled; each command button starts on the
    // normal picture and enabled.
    for (int position = 1; position <= kToolbarPositions; ++position) {
        if (!toolbarPosition(position).separator)
            state(position) = {PictureNormal, true};
    }
    setFixedHeight(platform::twips(kHeightTwips));
    setFont(fittingCaptionFont(font()));
}

int ToolbarControl::captionWidth(int position)
{
    const ToolbarPosition& button = toolbarPosition(position);
    // The button's pixel span with both ends counted, less the margin on both sides: a button
    // covering pixels 0 to 56 leaves 57 - 6 = 51 pixels for its caption.
    return platform::twips(button.toTwips) - platform::twips(button.fromTwips) + 1 - 2 * kCaptionMarginPixels;
}

QSize ToolbarControl::sizeHint() const
{
    // The width reaches the right end of position 16, the last button, so every range fits.
    return {platform::twips(toolbarPosition(kToolbarPositions).toTwips) + 1, platform::twips(kHeightTwips)};
}

ToolbarControl::ButtonState& ToolbarControl::state(int position)
{
    // Positions are numbered from 1; std::array::at throws std::out_of_range for a position
    // outside 1 to 16.
    return buttons_.at(position - 1);
}

const ToolbarControl::ButtonState& ToolbarControl::state(int position) const
{
    return buttons_.at(position - 1);
}

int ToolbarControl::buttonImage(int position) const
{
    return state(position).image;
}

void ToolbarControl::setButtonImage(int position, int picture)
{
    // Separators and picture numbers outside 1 to the list's count are ignored, and the button
    // keeps its old picture.
    if (toolbarPosition(position).separator || picture < 1 || picture > buttonPictures.count())
        return;
    state(position).image = picture;
    update(buttonRect(position));
}

bool ToolbarControl::isButtonEnabled(int position) const
{
    return state(position).enabled;
}

void ToolbarControl::setButtonEnabled(int position, bool enabled)
{
    if (toolbarPosition(position).separator)
        return;
    state(position).enabled = enabled;
    update(buttonRect(position));
}

void ToolbarControl::refresh()
{
    update();
}

QRect ToolbarControl::buttonRect(int position) const
{
    const ToolbarPosition& button = toolbarPosition(position);
    const int left = platform::twips(button.fromTwips);
    return {left, 0, platform::twips(button.toTwips) - left + 1, height()};
}

bool ToolbarControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Tooltip places come in pixels and are compared with the table's twips ranges; only Exit
        // has a tip, and the event is consumed here wherever the mouse is.
        const double xTwips = help->pos().x() * platform::kTwipsPerPixel;
        if (toolbarButtonAt(xTwips) == ToolbarButton::Exit)
            QToolTip::showText(help->globalPos(), kExitToolTip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ToolbarControl::mousePressEvent(QMouseEvent* event)
{
    // A second button pressed while the first is held joins the press; the place and
    // keys stay those of the first. A press whose release never came is forgotten.
    if (press_ && (event->buttons() & ~event->button()) != Qt::NoButton) {
        press_->mouseButtons = event->buttons();
        return;
    }
    press_ = Press{event->buttons(), event->position().x() * platform::kTwipsPerPixel};
}

void ToolbarControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release while any button is still held changes nothing; only the last release judges the
    // press.
    if (!press_ || event->buttons() != Qt::NoButton)
        return;
    const Press press = *press_;
    // The press is cleared first, so the next press starts afresh even when this one gives no
    // signal.
    press_.reset();
    // The press's x, not the release's, picks the button: pressing on Exit and releasing elsewhere
    // still reports Exit.
    const std::optional<ToolbarButton> button = toolbarButtonAt(press.xTwips);
    const bool leftOrRightAlone = press.mouseButtons == Qt::LeftButton || press.mouseButtons == Qt::RightButton;
    if (!button || !leftOrRightAlone)
        return;
    // The set holds exactly one of the left or right button here, so its flag value is a single
    // Qt::MouseButton.
    const auto mouseButton = Qt::MouseButton(press.mouseButtons.toInt());
    QMetaObject::invokeMethod(
        this, [this, button = *button, mouseButton] { emit buttonPressed(button, mouseButton); }, Qt::QueuedConnection);
}

void ToolbarControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int position = 1; position <= kToolbarPositions; ++position) {
        const ToolbarPosition& button = toolbarPosition(position);
        if (button.separator)
            continue;
        // Each face is drawn two pixels short of the toolbar's top and bottom.
        const QRect area = buttonRect(position).adjusted(0, 2, 0, -2);
        const ButtonState& shown = state(position);
        // A button whose command is missing cannot be pressed; it looks disabled.
        const bool usable = shown.enabled && button.command != nullptr;
        // The opacity also dims the caption drawn after the picture.
        painter.setOpacity(usable ? 1.0 : 0.45);
        painter.drawPixmap(area, buttonPictures.picture(shown.image));
        // Captions are white on the active picture and dark on the others.
        painter.setPen(shown.image == PictureActive ? Qt::white : QColor(20, 30, 30));
        painter.drawText(area, Qt::AlignCenter, button.caption);
    }
}
