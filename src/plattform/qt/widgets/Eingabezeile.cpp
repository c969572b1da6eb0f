/*
 * Adjusts the selection only after QLineEdit has handled the focus, because its select-all on Tab
 * would otherwise undo the deselect().
 */
#include "Eingabezeile.h"

#include <QFocusEvent>

void Eingabezeile::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        // Hier markiert Qt selbst alles.
        if (!allesMarkieren_) deselect();
        break;
    case Qt::OtherFocusReason:
        if (allesMarkieren_) selectAll();
        break;
    default:
        break;
    }
}
