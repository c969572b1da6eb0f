#include "Listenansicht.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <algorithm>

Listenansicht::Listenansicht(QWidget* eltern) : QListView(eltern) {
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Eine Listbox schneidet einen langen Eintrag an ihrem Rand ab, ohne "…".
    setTextElideMode(Qt::ElideNone);
}

int Listenansicht::zeilen() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex Listenansicht::index(int zeile) const {
    return model() ? model()->index(zeile, modelColumn(), rootIndex()) : QModelIndex();
}

int Listenansicht::zeileBei(int y) const {
    const qint64 inhalt = qint64(y) + verticalOffset();
    return inhalt < 0 ? -1 : int(std::min<qint64>(inhalt / hoehe_, INT_MAX));
}

QRect Listenansicht::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    const qint64 oben = qint64(index.row()) * hoehe_ - verticalOffset();
    if (oben < INT_MIN / 2 || oben > INT_MAX / 2) return {};
    return QRect(0, int(oben), viewport()->width(), hoehe_);
}

QModelIndex Listenansicht::indexAt(const QPoint& punkt) const {
    const int zeile = zeileBei(punkt.y());
    if (zeile < 0 || zeile >= zeilen() || punkt.x() < 0 || punkt.x() >= viewport()->width())
        return {};
    return index(zeile);
}

void Listenansicht::scrollTo(const QModelIndex& index, ScrollHint hinweis) {
    if (!index.isValid()) return;
    QScrollBar* balken = verticalScrollBar();
    const qint64 oben = qint64(index.row()) * hoehe_;
    const int sichtbar = viewport()->height();
    qint64 wert = balken->value();
    switch (hinweis) {
    case EnsureVisible:
        if (oben < wert)
            wert = oben;
        else if (oben + hoehe_ > wert + sichtbar)
            wert = oben + hoehe_ - sichtbar;
        break;
    case PositionAtTop:
        wert = oben;
        break;
    case PositionAtBottom:
        wert = oben + hoehe_ - sichtbar;
        break;
    case PositionAtCenter:
        wert = oben - (sichtbar - hoehe_) / 2;
        break;
    }
    balken->setValue(int(std::clamp<qint64>(wert, 0, balken->maximum())));
}

// QListView legte hier fuer jede Zeile ein Rechteck an (Sekunden bei einer
// Million Zeilen); diese Ansicht rechnet jede Lage aus Zeile und fester Hoehe.
void Listenansicht::doItemsLayout() {
    // Nichts anzulegen: nur die Zeilenhoehe und die Rollbalken.
    if (zeilen() > 0) hoehe_ = std::max(1, sizeHintForRow(0));
    QAbstractItemView::doItemsLayout();
}

QModelIndex Listenansicht::moveCursor(CursorAction aktion, Qt::KeyboardModifiers) {
    const int n = zeilen();
    if (n == 0) return {};
    const QModelIndex aktuell = currentIndex();
    const int zeile = aktuell.isValid() ? aktuell.row() : -1;
    const int seite = std::max(1, viewport()->height() / hoehe_);
    int ziel = zeile;
    switch (aktion) {
    case MoveUp:
    case MovePrevious:
        ziel = zeile < 0 ? 0 : std::max(0, zeile - 1);
        break;
    case MoveDown:
    case MoveNext:
        ziel = zeile < 0 ? 0 : std::min(n - 1, zeile + 1);
        break;
    case MoveHome:
        ziel = 0;
        break;
    case MoveEnd:
        ziel = n - 1;
        break;
    case MovePageUp:
        ziel = std::max(0, zeile - seite);
        break;
    case MovePageDown:
        ziel = int(std::min<qint64>(n - 1, qint64(std::max(zeile, 0)) + seite));
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return ziel < 0 ? aktuell : index(ziel);
}

int Listenansicht::horizontalOffset() const {
    return 0;
}

int Listenansicht::verticalOffset() const {
    return verticalScrollBar()->value();
}

void Listenansicht::setSelection(const QRect& rechteck, QItemSelectionModel::SelectionFlags art) {
    const QRect r = rechteck.normalized();
    const int erste = std::max(0, zeileBei(r.top()));
    const int letzte = std::min(zeilen() - 1, zeileBei(r.bottom()));
    if (erste > letzte) {
        selectionModel()->select(QItemSelection(), art);
        return;
    }
    selectionModel()->select(QItemSelection(index(erste), index(letzte)), art);
}

QRegion Listenansicht::visualRegionForSelection(const QItemSelection& auswahl) const {
    QRegion region;
    const QRect sichtbar = viewport()->rect();
    for (const QItemSelectionRange& bereich : auswahl) {
        if (bereich.parent() != rootIndex() || !bereich.isValid()) continue;
        const qint64 oben = qint64(bereich.top()) * hoehe_ - verticalOffset();
        const qint64 unten = (qint64(bereich.bottom()) + 1) * hoehe_ - verticalOffset();
        const qint64 y1 = std::max<qint64>(oben, sichtbar.top());
        const qint64 y2 = std::min<qint64>(unten, sichtbar.bottom() + 1);
        if (y1 < y2) region += QRect(0, int(y1), sichtbar.width(), int(y2 - y1));
    }
    return region;
}

void Listenansicht::updateGeometries() {
    const qint64 hoch = qint64(zeilen()) * hoehe_;
    QScrollBar* balken = verticalScrollBar();
    balken->setSingleStep(hoehe_);
    balken->setPageStep(viewport()->height());
    balken->setRange(0, int(std::clamp<qint64>(hoch - viewport()->height(), 0, INT_MAX)));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

// QListView rechnet hier den Rollwert ueber seine angelegten Zeilen um, die es
// nicht gibt: nur die Flaeche rollen, die Lage folgt aus verticalOffset().
void Listenansicht::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
}

// QListView misst hier bis zu tausend Zeilen des Modells; eine Liste von
// Millionen Zeilen waechst nicht mit ihrem Inhalt: die Groesse der einfachen Ansicht.
QSize Listenansicht::viewportSizeHint() const {
    return QAbstractItemView::viewportSizeHint();
}

// Hilfstechniken erfahren die Zeile, auf der der Fokus steht, und die gewaehlte.
// QListView nennt sie ueber seine Anordnung der Zeilen, die diese Ansicht nicht
// anlegt (dort waere jede Zeile -1, und kein Bildschirmleser laese sie): hier
// ist die Zeile die Nummer des Eintrags.
namespace {
void melde(QAbstractItemView* ansicht, QAccessible::Event art, const QModelIndex& i) {
    if (!i.isValid() || !QAccessible::isActive()) return;
    QAccessibleEvent ereignis(ansicht, art);
    ereignis.setChild(i.row());
    QAccessible::updateAccessibility(&ereignis);
}
} // namespace

void Listenansicht::currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher) {
    if (hasFocus()) melde(this, QAccessible::Focus, aktuell);
    QAbstractItemView::currentChanged(aktuell, vorher);
}

void Listenansicht::selectionChanged(const QItemSelection& neu, const QItemSelection& alt) {
    melde(this, QAccessible::SelectionAdd, neu.indexes().value(0));
    melde(this, QAccessible::SelectionRemove, alt.indexes().value(0));
    QAbstractItemView::selectionChanged(neu, alt);
}

// Mit dem Fokus kommt und geht sein Rahmen.
void Listenansicht::focusInEvent(QFocusEvent* e) {
    QListView::focusInEvent(e);
    viewport()->update();
}

void Listenansicht::focusOutEvent(QFocusEvent* e) {
    QListView::focusOutEvent(e);
    viewport()->update();
}

void Listenansicht::paintEvent(QPaintEvent* e) {
    QPainter maler(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State grundzustand = option.state;
    const QModelIndex aktuell = currentIndex();
    const bool fokus = (hasFocus() || viewport()->hasFocus()) && aktuell.isValid();
    const int erste = std::max(0, zeileBei(e->rect().top()));
    const int letzte = std::min(zeilen() - 1, zeileBei(e->rect().bottom()));
    for (int zeile = erste; zeile <= letzte; ++zeile) {
        const QModelIndex i = index(zeile);
        option.rect = visualRect(i);
        option.state = grundzustand;
        if (selectionModel() && selectionModel()->isSelected(i))
            option.state |= QStyle::State_Selected;
        if (fokus && i == aktuell) option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(i)->paint(&maler, option, i);
    }
    // Der Fokus ist zu sehen, auch ohne gewaehlten Eintrag und wo die Auswahl
    // mit und ohne Fokus gleich aussieht: ein Rahmen in der Farbe der Auswahl.
    if (hasFocus() || viewport()->hasFocus()) {
        maler.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
}
