#pragma once

#include "bearbeiten/Unit2.h"

#include <QMainWindow>

class Fensterbindung;

// Das Fenster des Lektionseditors.
class LektionBearbeitenFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit LektionBearbeitenFenster(TLektionBearbeiten& form);
    Fensterbindung& Bindung() const { return *bindung_; }

private:
    Fensterbindung* bindung_;
};
