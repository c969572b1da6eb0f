#pragma once

#include <QByteArray>
#include <QString>

// Die Zeichen einer Lektionsdatei: ein Byte je Zeichen, Windows-1252. Die fuenf
// Bytes, die die Codepage offen laesst (81, 8D, 8F, 90, 9D), stehen fuer die
// Codepunkte gleicher Nummer, so uebersteht jedes Byte Lesen und Schreiben.
namespace Windows1252 {

QString Dekodiere(const char* daten, qsizetype laenge);
inline QString Dekodiere(const QByteArray& b) {
    return Dekodiere(b.constData(), b.size());
}

// Haengt die Bytes von text an ziel an. Ergebnis: Index des ersten Zeichens,
// das Windows-1252 nicht kennt (dann ist ziel unveraendert), sonst -1.
qsizetype Kodiere(QStringView text, QByteArray& ziel);

// Ob Windows-1252 das Zeichen kennt.
bool Darstellbar(char16_t zeichen);

} // namespace Windows1252
