#pragma once
// The help pages that a right click opens: a path under the product web server
// ("/help/Summary.htm"), opened in the user's browser. Every right-click help of the
// program opens its page through openHelpPage, so all behave alike: a page that
// cannot be opened has no visible effect, and the status log gets a line saying why.
#include <QList>
#include <QString>

class QWidget;

namespace ui {

class WindowKit;

// Opens the help page; a page that does not open goes to the kit's help log.
void openHelpPage(WindowKit& kit, const QString& path);

// A press of the right button on the window or on one of the named controls opens the
// page. Other buttons, and controls not named, open nothing.
void openHelpOnRightClick(WindowKit& kit, QWidget& window, const QList<QWidget*>& controls, const QString& page);

} // namespace ui
