/*
 * Turns toolbar picture changes into a signal for the frame, and gives buttons back.
 */
#include "ui/WindowKit.h"

#include <QMetaMethod>

namespace ui {

bool WindowKit::changeToolbarPicture(int position, ToolbarPicture picture)
{
    // With no receiver joined, the emit would reach nothing, so false says no toolbar exists.
    if (!isSignalConnected(QMetaMethod::fromSignal(&WindowKit::toolbarPictureChangeAsked)))
        return false;
    emit toolbarPictureChangeAsked(position, picture);
    return true;
}

void WindowKit::giveBackToolbarButton(ToolbarButton button)
{
    changeToolbarPicture(toolbarPositionOf(button), ToolbarPicture::Normal);
    toolbar.setActive(toolbarButtonRole(button).flag, false);
}

} // namespace ui
