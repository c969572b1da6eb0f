#pragma once

#include "abfrage/Unit3.h"

#include <QMainWindow>

class Fensterbindung;

// Das Abfragefenster.
class LektionAbfragenFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit LektionAbfragenFenster(TLektionAbfragen& form);
    Fensterbindung& Bindung() const { return *bindung_; }

private:
    Fensterbindung* bindung_;
};
