/*
 * Paints the window's gradient on each activation and resize, brings a top-level window to the
 * front whenever it is shown, and turns a close into a hide unless closes are let through. The
 * hooks activated(), closing() and closed() run at fixed points within those steps.
 */
#include "ui/ProgramWindow.h"

#include "ui/Gradient.h"

#include <QCloseEvent>

namespace ui {

ProgramWindow::ProgramWindow(WindowKit& kit, std::optional<ToolbarButton> toolbarButton, QWidget* parent)
    : QWidget(parent), kit_(kit), toolbarButton_(toolbarButton)
{
}

void ProgramWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Mapping a window does not raise it: one made before the frame would open behind it.
    if (visible && isWindow()) {
        raise();
        activateWindow();
    }
}

bool ProgramWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        activated();
        paintWindowGradient(*this, kit_.gradient);
    }
    return QWidget::event(event);
}

void ProgramWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    paintWindowGradient(*this, kit_.gradient);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    closing();
    if (toolbarButton_)
        kit_.giveBackToolbarButton(*toolbarButton_);
    closed();
    if (closesThrough_) {
        event->accept();
        return;
    }
    // Hidden with the close ignored, the window stays alive for its next show.
    hide();
    event->ignore();
}

} // namespace ui
