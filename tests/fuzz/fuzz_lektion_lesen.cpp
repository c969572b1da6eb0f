// Beliebige Bytes als Lektionsdatei: kein Absturz, acht gleich lange Spalten,
// der Name vor dem ersten Eintrag; und was gelesen wurde, kommt, wenn der
// Schreiber es annimmt, geschrieben und wieder gelesen unveraendert zurueck.
#include "lektion/Lektion.h"
#include "lektion/Spaltensatz.h"
#include "plattform/kern/Fehler.h"

#include <cstdint>
#include <cstdlib>

namespace {
void pruefe(bool bedingung) {
    if (!bedingung) std::abort();
}

QStringList eintraege(const Lektionsspalten& s) {
    QStringList r;
    for (int i = 0; i < s.Anzahl(); ++i) {
        const Eintrag e = s.Holen(i);
        r << QStringList(e.Felder.begin(), e.Felder.end()).join(QChar(0x2028));
    }
    return r;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    Spaltensatz satz;
    QString name;
    int eintraegeBeimNamen = -1;
    LektionLesenAusBytes(bytes, *satz.spalten, [&](const QString& n) {
        name = n;
        eintraegeBeimNamen = satz.spalten->Anzahl();
    });
    pruefe(eintraegeBeimNamen == 0);
    pruefe(satz.spalten->Anzahl() >= 1);
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        pruefe(satz.spalten->Spalte(k).Count() == satz.spalten->Anzahl());

    QByteArray geschrieben;
    try {
        geschrieben = LektionKodieren(name, *satz.spalten);
    } catch (const Fehler&) {
        return 0; // ein Text, den die Datei nicht halten kann: abgewiesen
    }
    Spaltensatz zurueck;
    QString name2;
    LektionLesenAusBytes(geschrieben, *zurueck.spalten, [&](const QString& n) { name2 = n; });
    pruefe(name2 == name);
    pruefe(eintraege(*zurueck.spalten) == eintraege(*satz.spalten));
    return 0;
}
