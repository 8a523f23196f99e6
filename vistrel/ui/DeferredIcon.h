#pragma once
// An icon whose pictures are made when it is first painted or measured, not when it
// is handed to a control. The toolkit's standard icons are read from image files, and
// the first read loads every image format plugin: an icon that a window holds but
// seldom shows (the menu bar's extension arrow) need not cost that at start-up.
#include <QIcon>

#include <functional>

namespace ui {

// The icon that make() returns, made on its first use and kept.
QIcon deferredIcon(std::function<QIcon()> make);

} // namespace ui
