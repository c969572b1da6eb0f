#include "Unit2Fenster.h"

#include "plattform/QtBindung.h"

LektionBearbeitenFenster::LektionBearbeitenFenster(TLektionBearbeiten& form)
    : bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Maximiert)) {
    setObjectName(QStringLiteral("LektionBearbeiten"));
    resize(640, 450);
}
