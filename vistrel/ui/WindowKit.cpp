#include "ui/WindowKit.h"

#include <utility>

namespace ui {

namespace {

constexpr int kNormalPicture = 1;

} // namespace

void WindowKit::setToolbarPictureChanger(std::function<void(int button, int picture)> change)
{
    changeToolbarPicture_ = std::move(change);
}

bool WindowKit::changeToolbarPicture(int button, int picture)
{
    if (!changeToolbarPicture_)
        return false;
    changeToolbarPicture_(button, picture);
    return true;
}

void WindowKit::giveBackToolbarButton(int button, ToolbarEntry entry)
{
    changeToolbarPicture(button, kNormalPicture);
    toolbar.setActive(entry, false);
}

} // namespace ui
