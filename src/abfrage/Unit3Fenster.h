#pragma once

#include "Unit3.h"

#include <QMainWindow>

class Fensterbindung;
class QTimer;

// Das Abfragefenster: Wort links, Bedeutungen rechts, darunter Stand, Zeit,
// Bemerkung und Korrektur, unten "&Start!"/"&Weiter" und "&Fertig".
class LektionAbfragenFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit LektionAbfragenFenster(TLektionAbfragen& form);
    Fensterbindung& Bindung() const { return *bindung_; }
    QTimer* Zeitgeber() const { return timer_; }

private:
    Fensterbindung* bindung_;
    QTimer* timer_;
};
