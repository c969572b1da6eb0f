#pragma once

#include "Listenmodell.h"

#include <QIcon>

class Fensterbindung;
class Ordnerliste;
class QListView;

// Die Zeilen einer Ordnerliste: zum Namen das Ordnersymbol, die Tiefe (fuer die
// Einrueckung, in Qt::UserRole) und der ganze Pfad als Tooltip und Beschreibung.
class Ordnermodell : public Listenmodell {
    Q_OBJECT

public:
    Ordnermodell(Ordnerliste& ordner, QListView* ansicht);
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;

private:
    Ordnerliste& ordner_;
    QListView* ansicht_;
    // Das Symbol erst, wenn die Liste es zum ersten Mal zeichnet.
    mutable QIcon symbol_;
};

// Eine Ordnerliste: Zeilen mit Ordnersymbol, nach Tiefe eingerueckt, in fester
// Zeilenhoehe; ein Doppelklick oder die Leertaste oeffnet den Ordner der Zeile,
// alles andere bewegt nur die Hervorhebung. Gelesen wird der Ordner erst, wenn
// die Liste zum ersten Mal zu sehen ist.
void Binde(Fensterbindung& f, Ordnerliste& o, QListView* w, int zeilenhoehe);
