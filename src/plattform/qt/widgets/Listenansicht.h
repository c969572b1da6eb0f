#pragma once

#include <QListView>

// Eine Liste gleich hoher Zeilen in einer Spalte, fuer sehr lange Listen: jede
// Lage einer Zeile wird aus ihrer Nummer berechnet. QListView legt sonst nach
// jedem Einfuegen oder Loeschen alle Zeilen neu an (bei einer Million Zeilen
// einige zehn Millisekunden); hier kostet das nichts. Lange Texte werden am
// rechten Rand abgeschnitten, wie in einem Listenfeld.
class Listenansicht : public QListView {
    Q_OBJECT

public:
    explicit Listenansicht(QWidget* eltern);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hinweis = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& punkt) const override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rechteck, QItemSelectionModel::SelectionFlags art) override;
    QRegion visualRegionForSelection(const QItemSelection& auswahl) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;
    void currentChanged(const QModelIndex& aktuell, const QModelIndex& vorher) override;
    void selectionChanged(const QItemSelection& neu, const QItemSelection& alt) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int zeilen() const;
    int zeileBei(int y) const;
    QModelIndex index(int zeile) const;
    int hoehe_ = 16;
};
