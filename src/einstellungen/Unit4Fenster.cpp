#include "Unit4Fenster.h"

#include "plattform/QtBindung.h"

EinstellungenFenster::EinstellungenFenster(TEinstellungen& form)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Zentriert)) {
    setObjectName(QStringLiteral("Einstellungen"));
    setFixedSize(494, 368);
}
