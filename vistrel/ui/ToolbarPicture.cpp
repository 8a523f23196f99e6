/*
 * Keeps one program-wide function that the frame sets; changeToolbarPicture calls it, or returns
 * false while none is set.
 */
#include "ui/ToolbarPicture.h"

#include <utility>

namespace ui {

namespace {

std::function<void(int, int)>& changer()
{
    static std::function<void(int, int)> change;
    return change;
}

} // namespace

void setToolbarPictureChanger(std::function<void(int button, int picture)> change)
{
    changer() = std::move(change);
}

bool changeToolbarPicture(int button, int picture)
{
    if (!changer())
        return false;
    changer()(button, picture);
    return true;
}

} // namespace ui
