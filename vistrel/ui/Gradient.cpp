#include "ui/Gradient.h"

#include "platform/Twips.h"

#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr int kBands = 63;
constexpr int kDarkerPerBand = 4;

// Twips divided by the band count, halves going to the even neighbour.
int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to even
}

int channel(int value)
{
    return std::clamp(value, 0, 255);
}

// One painted band: where it lies in the window and its colour.
struct Band {
    QRect area;
    QColor colour;
};

// The bands of one window, painted under the window's own painting on every paint
// event. Keeping the bands instead of a window-sized picture of them costs a few
// bytes a window. It lives as a child of the window and takes the next drawGradient's
// bands.
class GradientBackground : public QObject {
public:
    explicit GradientBackground(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    void setBands(QSize painted, std::vector<Band> bands)
    {
        painted_ = painted;
        bands_ = std::move(bands);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !bands_.empty()) {
            QPainter painter(static_cast<QWidget*>(watched));
            // What the bands were drawn for; a window grown since shows nothing of them
            // beyond it until its next drawGradient.
            painter.setClipRect(QRect(QPoint(), painted_), Qt::IntersectClip);
            for (const Band& band : bands_)
                painter.fillRect(band.area, band.colour);
        }
        return false; // the window still paints its own content on top
    }

private:
    QSize painted_;
    std::vector<Band> bands_;
};

GradientBackground& backgroundOf(QWidget& window)
{
    for (QObject* child : window.children())
        if (auto* background = dynamic_cast<GradientBackground*>(child))
            return *background;
    return *new GradientBackground(window);
}

void darken(int& component)
{
    component -= kDarkerPerBand;
    if (component <= 0)
        component = 0;
}

// Marks the widgets whose text colour follows the bands behind them.
constexpr char kFollowsBands[] = "vistrelTextFollowsBands";
constexpr int kDarkBandGrey = 110;

// Text drawn straight on the bands: labels, check boxes, radio buttons and frame titles.
bool drawsTextOnTheBands(const QWidget& widget)
{
    if (qobject_cast<const QPushButton*>(&widget))
        return false;
    return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget)
        || qobject_cast<const QGroupBox*>(&widget);
}

// The bands darken to black, so black text that stands low in a window would vanish.
// Text without a colour of its own turns white over dark bands and stays black over
// light ones; text that a window coloured itself is left alone.
// The colour painted at height y: the last band drawn over it.
QColor colourAt(const std::vector<Band>& bands, int y)
{
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        if (y >= band->area.top() && y <= band->area.bottom())
            return band->colour;
    return bands.empty() ? QColor(Qt::black) : bands.back().colour;
}

void keepTextReadable(QWidget& window, QSize painted, const std::vector<Band>& bands)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != window.window() || !drawsTextOnTheBands(*widget))
            continue;
        const bool ownColour = !widget->styleSheet().isEmpty()
            || (widget->testAttribute(Qt::WA_SetPalette) && !widget->property(kFollowsBands).toBool());
        if (ownColour)
            continue;
        const QPoint centre = widget->mapTo(&window, widget->rect().center());
        const int y = std::clamp(centre.y(), 0, painted.height() - 1);
        const bool dark = qGray(colourAt(bands, y).rgb()) < kDarkBandGrey;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
        widget->setPalette(palette);
        widget->setProperty(kFollowsBands, true);
    }
}

} // namespace

void drawGradient(QWidget& window, GradientColour& colour, bool fromTop)
{
    const QSize clientPixels = window.size();
    if (clientPixels.isEmpty())
        return;
    // The outer height counts the title bar and borders, so the lowest bands of a
    // top-level window fall below its client area.
    const int outerHeightTwips = window.frameGeometry().height() * platform::kTwipsPerPixel;
    const int bandTwips = roundHalfEven(double(outerHeightTwips) / kBands);

    // Each band clipped to the window, as it shows.
    const QRect client(QPoint(), clientPixels);
    std::vector<Band> bands;
    bands.reserve(kBands + 1);
    const auto paintBand = [&](int y, int height, const QColor& bandColour) {
        const QRect area = QRect(0, y, clientPixels.width(), height).intersected(client);
        if (!area.isEmpty())
            bands.push_back({area, bandColour});
    };
    int top = 0;
    for (int band = 1; band <= kBands; ++band) {
        const int bottom = top + bandTwips;
        const int topPixel = platform::twips(top);
        const int heightPixels = platform::twips(bottom) - topPixel;
        const QColor bandColour(channel(colour.red), channel(colour.green), channel(colour.blue));
        const int y = fromTop ? topPixel : clientPixels.height() - topPixel - heightPixels;
        paintBand(y, heightPixels, bandColour);
        if (band == kBands && platform::twips(bottom) < clientPixels.height()) {
            // Rounding can leave a strip past the last band; it takes the last band's colour.
            const int restHeight = clientPixels.height() - platform::twips(bottom);
            paintBand(fromTop ? platform::twips(bottom) : 0, restHeight, bandColour);
        }
        darken(colour.red);
        darken(colour.green);
        darken(colour.blue);
        top = bottom;
    }

    keepTextReadable(window, clientPixels, bands);
    backgroundOf(window).setBands(clientPixels, std::move(bands));
    window.update();
}

void paintWindowGradient(QWidget& window, const GradientSettings& settings)
{
    GradientColour colour = settings.startColour;
    drawGradient(window, colour, true);
}

} // namespace ui
