#include "ui/WindowKit.h"

#include <QMetaMethod>

namespace ui {

namespace {

constexpr int kNormalPicture = 1;

} // namespace

bool WindowKit::changeToolbarPicture(int button, int picture)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&WindowKit::toolbarPictureChangeAsked)))
        return false;
    emit toolbarPictureChangeAsked(button, picture);
    return true;
}

void WindowKit::giveBackToolbarButton(int button, ToolbarEntry entry)
{
    changeToolbarPicture(button, kNormalPicture);
    toolbar.setActive(entry, false);
}

} // namespace ui
