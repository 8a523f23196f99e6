#include "ui/OuterSize.h"

#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

const QString kKeeperName = QStringLiteral("outerSizeKeeper");

// Sets the window's client area to the outer size less its borders whenever the
// borders it knows of change: at its showing, and when a window manager frames it.
class OuterSizeKeeper final : public QObject {
public:
    explicit OuterSizeKeeper(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(kKeeperName);
        window.installEventFilter(this);
    }

    void keep(QSize outer, Sizing sizing)
    {
        outer_ = outer;
        sizing_ = sizing;
        apply();
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && borders() != applied_)
            apply();
        return false;
    }

private:
    QSize borders() const { return window_.frameGeometry().size() - window_.size(); }

    void apply()
    {
        applied_ = borders();
        const QSize client = outer_ - applied_;
        if (sizing_ == Sizing::Fixed)
            window_.setFixedSize(client);
        else
            window_.resize(client);
    }

    QWidget& window_;
    QSize outer_;
    Sizing sizing_ = Sizing::Resizable;
    QSize applied_; // the borders the client area was last sized for
};

} // namespace

void setOuterSize(QWidget& window, QSize outer, Sizing sizing)
{
    auto* keeper = static_cast<OuterSizeKeeper*>(window.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new OuterSizeKeeper(window);
    keeper->keep(outer, sizing);
}

} // namespace ui
