#include "ui/IndicatorStyle.h"

#include "ui/DeferredIcon.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTileRules>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

// The application's own style, but for the squares and circles of the buttons.
class VisibleIndicatorStyle final : public QProxyStyle {
public:
    VisibleIndicatorStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameGroupBox && !groupBoxFrame().isNull()) {
            drawFusionGroupBoxFrame(*option, *painter, widget);
            return;
        }
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)) {
            QStyleOptionButton light(*button);
            light.palette = indicatorPalette(button->palette);
            QProxyStyle::drawPrimitive(element, &light, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The toolkit reads its standard icons from image files with their format guessed,
    // and the first such read loads every image format plugin (some 300 KB held for the
    // program's life). Two kinds of icon are asked for before the first window shows:
    // the menu bars' extension arrow and the icons of a sub-window's window menu, which
    // show only when the arrow or the menu does, so they are read when first shown
    // (DeferredIcon.h); and the window menu's own icon, which the sub-window paints at
    // once, so it is read here as the PNG it is. The same holds for the frame of a group
    // box, below.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        if (icon == SP_TitleBarMenuButton)
            return windowMenuIcon();
        if (!isShownLater(icon))
            return QProxyStyle::standardIcon(icon, option, widget);
        return deferredIcon([style = QPointer<const VisibleIndicatorStyle>(this), icon] {
            return style ? style->QProxyStyle::standardIcon(icon) : QIcon();
        });
    }

private:
    static bool isShownLater(StandardPixmap icon)
    {
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
        case SP_ToolBarVerticalExtensionButton:
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarCloseButton:
        case SP_TitleBarNormalButton:
        case SP_TitleBarShadeButton:
        case SP_TitleBarUnshadeButton:
        case SP_TitleBarContextHelpButton: return true;
        default: return false;
        }
    }

    // The toolkit's window menu icon, its logo: the small picture the style holds and
    // the large one from the toolkit's resources, made once. The toolkit's own way
    // where the resource is not there.
    QIcon windowMenuIcon() const
    {
        if (windowMenuIcon_.isNull()) {
            const QPixmap large = readPng(QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png"));
            if (large.isNull())
                return windowMenuIcon_ = QProxyStyle::standardIcon(SP_TitleBarMenuButton);
            windowMenuIcon_.addPixmap(baseStyle()->standardPixmap(SP_TitleBarMenuButton));
            windowMenuIcon_.addPixmap(large);
        }
        return windowMenuIcon_;
    }

    // Fusion draws a group box's frame from a picture of its resources, which it reads
    // on every paint with the format guessed. Drawn here as Fusion draws it, below the
    // title, from the picture read once; with another style, or without the picture,
    // the style draws it.
    const QPixmap& groupBoxFrame() const
    {
        if (!groupBoxFrame_) {
            const bool fusion = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
            groupBoxFrame_ = fusion
                ? readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"))
                : QPixmap();
        }
        return *groupBoxFrame_;
    }

    void drawFusionGroupBoxFrame(const QStyleOption& option, QPainter& painter, const QWidget* widget) const
    {
        constexpr int kFusionTitleGap = 3;
        constexpr QMargins kFusionFrameBorder(6, 6, 6, 6);
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const bool titled = !box || box->isCheckable() || !box->title().isEmpty();
        const int top = kFusionTitleGap
            + (titled ? std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) : 0);
        qDrawBorderPixmap(&painter, option.rect.adjusted(0, top, 0, 0), kFusionFrameBorder, groupBoxFrame());
    }

    // A picture read as PNG, without trying the image format plugins first; a null
    // picture when it cannot be read.
    static QPixmap readPng(const QString& path)
    {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        return QPixmap::fromImage(reader.read());
    }

    // A white square with a black mark and a grey border, greyed when disabled; the
    // focus and hover colours stay the window's.
    static QPalette indicatorPalette(QPalette palette)
    {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const bool disabled = group == QPalette::Disabled;
            palette.setColor(group, QPalette::Base, disabled ? QColor(235, 235, 235) : Qt::white);
            palette.setColor(group, QPalette::Text, disabled ? QColor(130, 130, 130) : Qt::black);
            palette.setColor(group, QPalette::Window, QColor(210, 210, 210));
            palette.setColor(group, QPalette::WindowText, disabled ? QColor(130, 130, 130) : Qt::black);
        }
        return palette;
    }

    mutable std::optional<QPixmap> groupBoxFrame_; // read on first use; null: the base style draws it
    mutable QIcon windowMenuIcon_;
};

} // namespace

void useVisibleIndicators()
{
    if (!dynamic_cast<VisibleIndicatorStyle*>(QApplication::style()))
        QApplication::setStyle(new VisibleIndicatorStyle); // the application owns it
}

} // namespace ui
