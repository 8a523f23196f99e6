#pragma once
// A window's outer size: its client area together with the title bar and borders
// that the window system puts around it. Those are known only once the window shows
// (a window manager frames it after it is mapped), so until then the client area
// takes the whole size, and it gives up the borders' share as soon as they are known,
// and again whenever they change. A size the user gives a resizable window later
// stays.
#include <QSize>

class QWidget;

namespace ui {

enum class Sizing {
    Resizable,
    Fixed, // the user cannot change the size
};

// Gives the window the outer size, in pixels.
void setOuterSize(QWidget& window, QSize outer, Sizing sizing = Sizing::Resizable);

} // namespace ui
