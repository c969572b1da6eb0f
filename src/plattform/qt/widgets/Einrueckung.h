#pragma once

#include <QStyledItemDelegate>

// Rueckt jede Zeile einer Liste um ihre Tiefe ein (Rolle Qt::UserRole).
class Einrueckung : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Schritt = 8;

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
