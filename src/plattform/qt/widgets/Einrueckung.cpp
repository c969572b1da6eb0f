/*
 * Moves the left edge when painting and widens the size hint by the same amount: depth 3 gives 3 *
 * 8 = 24 pixels, missing data gives 0.
 */
#include "Einrueckung.h"

void Einrueckung::paint(QPainter* maler, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    o.rect.setLeft(o.rect.left() + index.data(Qt::UserRole).toInt() * Schritt);
    QStyledItemDelegate::paint(maler, o, index);
}

QSize Einrueckung::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.rwidth() += index.data(Qt::UserRole).toInt() * Schritt;
    return s;
}
