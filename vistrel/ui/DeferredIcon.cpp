/*
 * Wraps a make function in an icon engine whose paint, pixmap and size queries all go through
 * icon(), which calls make the first time and keeps what it returns. Copies made by clone() share
 * one Made record, so however many copies the toolkit makes, make runs at most once between them.
 */
#include "ui/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <utility>

namespace ui {

namespace {

class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : made_(std::make_shared<Made>(Made{std::move(make), QIcon()}))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The made icon is drawn centred in rect, whatever its own aspect.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The scale goes on as the device pixel ratio of the made icon's pixmap.
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The copy shares made_, so an icon made through either copy is seen by both.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // Shared by the copies, so that the icon is made once.
    struct Made {
        std::function<QIcon()> make;
        QIcon icon;
    };

    const QIcon& icon()
    {
        // std::exchange empties make before calling it, so every later call, even one made while
        // make is still running, finds it empty and returns the stored icon.
        if (made_->make)
            made_->icon = std::exchange(made_->make, nullptr)();
        return made_->icon;
    }

    std::shared_ptr<Made> made_;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make)
{
    return QIcon(new DeferredIconEngine(std::move(make)));
}

} // namespace ui
