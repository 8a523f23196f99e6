/*
 * Makes a word-wrapped label that shows its text as plain text, never as rich text.
 */
#include "ui/PlainLabel.h"

#include <QLabel>

namespace ui {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace ui
