// Beliebige Eintraege: entweder weist der Schreiber sie ab, mit einer Meldung,
// die Eintrag, Feld und Zeichen nennt, und schreibt nichts; oder was er schreibt,
// liest sich als dieselbe Lektion zurueck.
#include "lektion/Lektion.h"
#include "lektion/Spaltensatz.h"
#include "plattform/kern/Fehler.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
void pruefe(bool bedingung) {
    if (!bedingung) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // Die Eingabe als UTF-16: Felder durch U+0001, Eintraege durch U+0002 getrennt,
    // der erste Teil ist der Name.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(daten),
                                            static_cast<qsizetype>(groesse / 2));
    const QStringList teile = text.split(QChar(2));
    const QString name = teile.value(0);
    Spaltensatz satz;
    for (qsizetype i = 1; i < teile.size() && i < 200; ++i) {
        const QStringList felder = teile[i].split(QChar(1));
        Eintrag e;
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
            e.Felder[k] = felder.value(k);
        satz.spalten->Anhaengen(e);
    }
    QByteArray bytes;
    try {
        bytes = LektionKodieren(name, *satz.spalten);
    } catch (const Fehler& f) {
        pruefe(
            f.Meldung().startsWith(QStringLiteral("Die Lektion kann nicht gespeichert werden: ")));
        pruefe(f.Meldung().contains(QStringLiteral("enthält")));
        return 0;
    }
    Spaltensatz zurueck;
    QString name2;
    LektionLesenAusBytes(bytes, *zurueck.spalten, [&](const QString& n) { name2 = n; });
    pruefe(name2 == name);
    // Ohne Eintrag liest sich die Datei als ein leerer Eintrag.
    const int erwartet = satz.spalten->Anzahl() == 0 ? 1 : satz.spalten->Anzahl();
    pruefe(zurueck.spalten->Anzahl() == erwartet);
    for (int i = 0; i < satz.spalten->Anzahl(); ++i)
        pruefe(zurueck.spalten->Holen(i) == satz.spalten->Holen(i));
    return 0;
}
