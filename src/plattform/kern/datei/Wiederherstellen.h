#pragma once

#include "Sicherung.h"
#include "Systemaufrufe.h"

#include <QByteArray>
#include <optional>

class Privatordner;

// Die alte Fassung einer Datei, aus ihrer Sicherung zu lesen: der Deskriptor
// steht auf ihrem ersten Byte.
struct AlteFassung {
    Fd fd;
};

// Sieht nach, ob ein Speichern an Ort und Stelle dieser Datei (offen als ziel)
// unterbrochen wurde, und legt ihre alte Fassung zurueck, aber nur, wenn die
// Datei noch genau so ist, wie das Speichern sie lassen konnte: jeder Block alt
// oder neu an seiner Stelle. Ist sie ganz alt oder ganz neu, oder hat sie seither
// etwas anderes geaendert, bleibt sie, wie sie ist; die Sicherung kommt weg.
// - beimLesen: auf ein laufendes Speichern wird nicht gewartet; dann, oder wo
//   die Datei sich nicht schreiben laesst, ist das Ergebnis die alte Fassung.
// - sonst: auf ein laufendes Speichern wird begrenzt gewartet (dann EBUSY).
std::optional<AlteFassung> Nachsehen(int ziel, bool beimLesen);

// Legt die Sicherung fuer ein Speichern an Ort und Stelle an (nach Nachsehen),
// im ersten Privatordner, der sich anlegen laesst, am ersten freien Platz.
// Ohne Sicherung: wo es keinen Privatordner oder keinen freien Platz gibt, oder
// wo ein anderes Speichern derselben Datei gerade begonnen hat (andererSchreibt:
// dann nach Nachsehen von vorn).
struct Sicherungsversuch {
    std::optional<Sicherung> sicherung;
    bool andererSchreibt = false;
};
Sicherungsversuch SicherungAnlegen(int ziel, const QByteArray& echterPfad, const QByteArray& alt,
                                   const QByteArray& neu);

// Entfernt aus den Privatordnern, was nachweislich von diesem Programm stammt und
// zu nichts mehr gehoert: Zwischendateien abgebrochener Speichervorgaenge und
// Sicherungen von Dateien, die es nicht mehr gibt oder die ersetzt wurden.
void SicherungenAufraeumen();
