#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Die INI-Regeln, Schluessel fuer Schluessel, wie sie die privaten
// Profil-Funktionen von Windows lesen und schreiben.
namespace Ini {

// Wert des Schluessels in der ersten Sektion des Namens, oder nichts.
std::optional<QString> Lesen(const QByteArray& inhalt, const QString& sektion,
                             const QString& schluessel);

// Der Inhalt nach dem Schreiben des Schluessels; jedes andere Byte bleibt.
QByteArray Schreiben(const QByteArray& inhalt, const QString& sektion, const QString& schluessel,
                     const QString& wert);

// Ganzzahlregeln: "$" oder "0x" fuer hexadezimal, Vorzeichen, Leerzeichen davor,
// nichts danach, 32 Bit. Verstoesst der Text, nichts.
std::optional<std::int32_t> Ganzzahl(const QString& text);

} // namespace Ini
