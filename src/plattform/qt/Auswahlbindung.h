#pragma once

#include <QList>

class Auswahlgruppe;
class Fensterbindung;
class QAbstractButton;
class QGroupBox;

// Eine Auswahlgruppe als Rahmen mit Radioknoepfen in einer Spalte; -1: keiner
// gewaehlt. Nur der gewaehlte Knopf steht in der Tab-Reihenfolge (eine Gruppe
// ohne Wahl wird uebersprungen); die Pfeiltasten gehen reihum durch die Gruppe
// und waehlen dabei. Ergebnis: die Knoepfe.
QList<QAbstractButton*> Binde(Fensterbindung& f, Auswahlgruppe& g, QGroupBox* w);
