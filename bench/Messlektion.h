#pragma once

#include "lektion/Lektion.h"
#include "lektion/Spaltensatz.h"

#include <QString>

// Die Lektion, mit der alle Messungen arbeiten: anzahl Eintraege mit Wort, zwei
// Bedeutungen und einer Bemerkung mit Umlaut.
inline void MesslektionFuellen(Spaltensatz& satz, int anzahl) {
    for (int i = 0; i < anzahl; ++i) {
        Eintrag e;
        e.Wort() = QStringLiteral("Wort%1").arg(i);
        e.Bedeutung(1) = QStringLiteral("Bedeutung eins %1").arg(i);
        e.Bedeutung(2) = QStringLiteral("zwei");
        e.Bemerkung() = QStringLiteral("Bemerkung mit Ümlaut");
        satz.spalten->Anhaengen(e);
    }
}

// Schreibt sie als pfad.
inline void MesslektionSchreiben(const QString& pfad, int anzahl) {
    Spaltensatz satz;
    MesslektionFuellen(satz, anzahl);
    LektionSchreiben(pfad, QStringLiteral("Bench"), *satz.spalten);
}
