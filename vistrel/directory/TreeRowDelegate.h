#pragma once
// Paints the topic tree's rows. While the tree's pictures are off (its icon size is
// empty) a row has no picture at all: the nodes keep their icons for the switch back,
// and the style would otherwise paint the selected row's icon at size zero, onto an
// image that cannot be painted.
#include <QStyledItemDelegate>

class TreeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
