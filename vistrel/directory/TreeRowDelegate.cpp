/*
 * Strips the picture from a row's style option whenever the tree's decoration size is empty.
 */
#include "directory/TreeRowDelegate.h"

void TreeRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->decorationSize.isEmpty()) {
        // Both the flag and the icon are cleared, so the style paints no decoration for this row.
        option->features &= ~QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon();
    }
}
