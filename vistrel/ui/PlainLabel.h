#pragma once
// A label that shows its text as it is (no rich text) and wraps it.
#include <QString>

class QLabel;
class QWidget;

namespace ui {

QLabel* plainLabel(const QString& text, QWidget* parent);

} // namespace ui
