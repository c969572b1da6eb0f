#include "Listenmodell.h"

#include <QSize>

namespace {
// Mehr Zeichen, als die breiteste Zeile auf einem Bildschirm zeigen kann.
constexpr qsizetype ZeilenHoechstlaenge = 2000;
} // namespace

Listenmodell::Listenmodell(Stringliste& liste, QObject* eltern)
    : QAbstractListModel(eltern), liste_(liste) {
    liste_.Beobachter = this;
}

Listenmodell::~Listenmodell() {
    if (liste_.Beobachter == this) liste_.Beobachter = nullptr;
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : liste_.Count();
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= liste_.Count()) return {};
    // Eine Zeile zeigt nie mehr als einige hundert Zeichen; mehr zu setzen
    // kostete bei einem Text von Millionen Zeichen Sekunden je Zeichnen.
    if (rolle == Qt::DisplayRole || rolle == Qt::AccessibleTextRole)
        return liste_.Anfang(index.row(), ZeilenHoechstlaenge);
    if (rolle == Qt::SizeHintRole && zeilenhoehe_ > 0) return QSize(1, zeilenhoehe_);
    return {};
}

void Listenmodell::VorEinfuegen(int index) {
    ++aendert_;
    beginInsertRows(QModelIndex(), index, index);
}

void Listenmodell::NachEinfuegen() {
    endInsertRows();
    fertig();
}

void Listenmodell::VorLoeschen(int index) {
    ++aendert_;
    beginRemoveRows(QModelIndex(), index, index);
}

void Listenmodell::NachLoeschen() {
    endRemoveRows();
    fertig();
}

void Listenmodell::VorNeuaufbau() {
    ++aendert_;
    beginResetModel();
}

void Listenmodell::NachNeuaufbau() {
    endResetModel();
    fertig();
}

void Listenmodell::Ersetzt(int index) {
    const QModelIndex i = this->index(index);
    emit dataChanged(i, i);
}

void Listenmodell::fertig() {
    emit Geaendert();
    --aendert_;
}
