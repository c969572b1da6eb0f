#include "Unit3Fenster.h"

#include "plattform/QtBindung.h"

LektionAbfragenFenster::LektionAbfragenFenster(TLektionAbfragen& form)
    : bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Maximiert)) {
    setObjectName(QStringLiteral("LektionAbfragen"));
    resize(640, 450);
}
