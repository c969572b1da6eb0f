#pragma once

#include "Unit4.h"

#include <QWidget>

class Fensterbindung;

// Das Fenster der Abfrageeinstellungen: fest 494 x 368, nicht modal. Links die
// Reihenfolge ueber der Richtung, rechts der Standardordner, unten OK und Abbrechen.
class EinstellungenFenster : public QWidget {
    Q_OBJECT
public:
    explicit EinstellungenFenster(TEinstellungen& form);
    Fensterbindung& Bindung() const { return *bindung_; }

private:
    Fensterbindung* bindung_;
};
