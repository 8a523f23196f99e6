/*
 * Opens a help page of the product web server in the user's browser and logs a page that fails to
 * open to the kit's help log. HelpOnRightClick watches the events of the window, of the named
 * controls and of the viewports of any scroll areas among them. It opens the page on a right press
 * that lands on a named control, or on the window where no unnamed child lies under the point.
 */
#include "ui/RightClickHelp.h"

#include "platform/Codec.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "ui/WindowKit.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class HelpOnRightClick final : public QObject {
public:
    // With the window as its parent, the filter is deleted together with the window.
    HelpOnRightClick(ui::WindowKit& kit, QWidget& window, const QList<QWidget*>& controls, QString page)
        : QObject(&window), kit_(kit), window_(window), controls_(controls), page_(std::move(page))
    {
        window.installEventFilter(this);
        for (QWidget* control : controls) {
            control->installEventFilter(this);
            // A list's presses go to its viewport.
            if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(control)) {
                scrolled->viewport()->installEventFilter(this);
                controls_ << scrolled->viewport();
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress
            || static_cast<const QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        // A press that a control left unhandled reaches the window too: only the
        // window's own presses and the named controls' count.
        const QWidget* pressed = static_cast<const QWidget*>(watched);
        if (pressed == &window_) {
            const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
            const QWidget* under = window_.childAt(at);
            // A right press over an unnamed child opens nothing; one over bare window area or a
            // named control opens the page.
            if (under && !controls_.contains(const_cast<QWidget*>(under)))
                return false;
        }
        ui::openHelpPage(kit_, page_);
        return true;
    }

private:
    ui::WindowKit& kit_;
    QWidget& window_;
    QList<QWidget*> controls_;
    QString page_;
};

} // namespace

namespace ui {

void openHelpPage(WindowKit& kit, const QString& path)
{
    const QString address = platform::webServerPage(path);
    // On failure the message, built from the address and the failed result, is emitted to the help
    // log in CP1252.
    if (const platform::PageResult opened = platform::launcher().openPage(QUrl(address)); !opened)
        emit kit.helpLogLine(platform::toCp1252(platform::pageFailureMessage(address, opened)));
}

void openHelpOnRightClick(WindowKit& kit, QWidget& window, const QList<QWidget*>& controls, const QString& page)
{
    new HelpOnRightClick(kit, window, controls, page);
}

} // namespace ui
