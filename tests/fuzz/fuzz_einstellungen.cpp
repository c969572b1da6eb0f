// Beliebige Einstellungsdateien und Werte: Lesen (als Text und als Zahl) stuerzt
// nie ab; ein geschriebener Wert liest sich unveraendert zurueck, und jeder
// andere Schluessel liest sich wie vorher.
#include "einstellungen/Einstellungsdatei.h"
#include "einstellungen/Ini.h"

#include <QList>
#include <QStringList>
#include <optional>

#include <cstdint>
#include <cstdlib>

namespace {
void pruefe(bool bedingung) {
    if (!bedingung) std::abort();
}
const QStringList Schluessel{QStringLiteral("Path"), QStringLiteral("Abfrage"),
                             QStringLiteral("Zufall"), QStringLiteral("Version"),
                             QStringLiteral("X")};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 2) return 0;
    // Erstes Byte: der Schluessel; bis zum ersten NUL: der Wert (UTF-8); der Rest:
    // die Datei.
    const QString schluessel = Schluessel[daten[0] % Schluessel.size()];
    const QByteArray rest(reinterpret_cast<const char*>(daten + 1),
                          static_cast<qsizetype>(groesse - 1));
    const qsizetype nul = rest.indexOf('\0');
    const QString wert = QString::fromUtf8(nul < 0 ? rest : rest.left(nul)).left(1023);
    const QByteArray datei = nul < 0 ? QByteArray() : rest.mid(nul + 1);
    const QString sektion = QStringLiteral("Glossel");

    QList<std::optional<QString>> vorher;
    for (const QString& s : Schluessel) {
        vorher << Ini::Lesen(datei, sektion, s);
        if (vorher.back()) Ini::Ganzzahl(*vorher.back());
    }
    // Einen Zeilenumbruch oder ein NUL im Wert weist das Schreiben vorher ab.
    if (wert.contains(QLatin1Char('\r')) || wert.contains(QLatin1Char('\n')) ||
        wert.contains(QChar(0)))
        return 0;
    const QByteArray neu = Ini::Schreiben(datei, sektion, schluessel, wert);
    pruefe(Ini::Lesen(neu, sektion, schluessel) == std::optional<QString>(wert));
    for (qsizetype i = 0; i < Schluessel.size(); ++i)
        if (Schluessel[i] != schluessel)
            pruefe(Ini::Lesen(neu, sektion, Schluessel[i]) == vorher[i]);
    return 0;
}
