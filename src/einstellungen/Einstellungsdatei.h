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

// Die Einstellungsdatei "glossel.ini" im Ordner des Programms, Sektion "Glossel".
// Jeder Zugriff oeffnet die Datei neu; sie bleibt nie offen.
class Einstellungsdatei {
public:
    explicit Einstellungsdatei(const QString& programmordner);

    const QString& Pfad() const { return pfad_; }

    QString LeseText(const QString& schluessel, const QString& vorgabe) const;
    std::int32_t LeseGanzzahl(const QString& schluessel, std::int32_t vorgabe) const;
    // Ein Fehler wirft "nach <Pfad> kann nicht geschrieben werden".
    void SchreibeText(const QString& schluessel, const QString& wert) const;
    void SchreibeGanzzahl(const QString& schluessel, std::int32_t wert) const;

    static const QString Dateiname;
    static const QString Sektion;

private:
    QString pfad_;
};
