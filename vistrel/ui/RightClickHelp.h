#pragma once
// The help pages that a right click opens: a path under the product web server
// ("/help/Summary.htm"), opened in the user's browser. Every right-click help of the
// program opens its page through openHelpPage, so all behave alike: a page that
// cannot be opened has no visible effect, and the status log gets a line saying why.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Opens the help page; a page that does not open goes to the help log (below).
void openHelpPage(const QString& path);

// Where the lines about help pages that did not open go (the status window's log,
// which its owner puts in); an empty function: nowhere.
void setHelpLog(std::function<void(const QByteArray& line)> log);

// A press of the right button on the window or on one of the named controls opens the
// page. Other buttons, and controls not named, open nothing.
void openHelpOnRightClick(QWidget& window, const QList<QWidget*>& controls, const QString& page);

} // namespace ui
