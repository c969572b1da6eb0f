#pragma once

#include "Unit2.h"

#include <QMainWindow>

class Fensterbindung;
class Listenmodell;

// Das Fenster des Lektionseditors: Name oben, links die Wortliste, in der Mitte
// Wort, Bedeutungen und Bemerkung, rechts die vier Knoepfe.
class LektionBearbeitenFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit LektionBearbeitenFenster(TLektionBearbeiten& form);
    Fensterbindung& Bindung() const { return *bindung_; }
    Listenmodell* Wortmodell() const { return wortmodell_; }

private:
    Fensterbindung* bindung_;
    Listenmodell* wortmodell_ = nullptr;
};
