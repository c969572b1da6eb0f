#include "Unit4Fenster.h"

#include "plattform/QtBindung.h"

EinstellungenFenster::EinstellungenFenster(TEinstellungen& form)
    : QWidget(nullptr, FesterDialog),
      bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Zentriert)) {
    setObjectName(QStringLiteral("Einstellungen"));
    setFixedSize(494, 368);
}
