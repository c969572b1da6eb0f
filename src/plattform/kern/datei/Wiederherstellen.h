#pragma once

#include "Privatordner.h"
#include "Sicherung.h"
#include "Systemaufrufe.h"

#include <QByteArray>
#include <optional>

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

// Wo die Sicherung fuer ein Speichern an Ort und Stelle hin soll (nach
// Nachsehen): in den ersten Privatordner, der sich anlegen laesst, an den ersten
// freien Platz. Ohne ordner keine Sicherung: wo es keinen Privatordner oder keinen
// freien Platz gibt. andererSchreibt: ein anderes Speichern derselben Datei hat
// gerade begonnen (dann nach Nachsehen von vorn).
struct Sicherungsplatz {
    std::optional<Privatordner> ordner;
    Identitaet datei;
    int platz = -1;
    bool andererSchreibt = false;
};
Sicherungsplatz SicherungsplatzSuchen(int ziel);

// Entfernt aus den Privatordnern, was nachweislich von diesem Programm stammt und
// zu nichts mehr gehoert: Zwischendateien abgebrochener Speichervorgaenge und
// Sicherungen von Dateien, die es nicht mehr gibt oder die ersetzt wurden.
void SicherungenAufraeumen();
