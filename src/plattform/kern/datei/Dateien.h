#pragma once

#include "Speicherprobe.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Datei zum Lesen, fuer die Dauer einer Operation geoeffnet. Jeder Fehler wird
// als EAFehler mit dem Text der Fehlertabelle geworfen. Pipes, Geraete und
// Sockets werden mit "Dateizugriff verweigert" abgewiesen, ebenso ein fremder
// Verweis in einem offenen Ordner mit Sticky-Bit. Wurde die Datei beim Schreiben
// an Ort und Stelle unterbrochen (Absturz), wird zuerst ihre alte Fassung aus
// der Sicherung zurueckgeschrieben (Wiederherstellen.h); schreibt gerade ein
// anderer Prozess des Benutzers an ihr, wird die alte Fassung aus seiner
// Sicherung gelesen.
class Lesedatei {
public:
    explicit Lesedatei(const QString& pfad);
    ~Lesedatei();
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;

    // Liest bis zu n Bytes; 0 heisst Dateiende.
    qsizetype Lies(char* ziel, qsizetype n);
    // Liest alles bis zum Ende.
    QByteArray LiesAlles();

private:
    QString pfad_;
    int fd_ = -1;
};

// Liest die ganze Datei. Wirft EAFehler.
QByteArray LeseGanzeDatei(const QString& pfad);

// Ersetzt den Inhalt der Datei (oder legt sie an) so, dass ein Fehler oder ein
// Absturz mitten im Schreiben die alte Fassung unberuehrt laesst:
// - Die neue Fassung entsteht unbenannt im selben Ordner (Zwischendatei.h) mit
//   Besitzer, Gruppe, Rechten und allen erweiterten Attributen der alten, wird
//   gesichert, dann benannt und ueber die alte umbenannt.
// - Wo das Umbenennen etwas davon oder weitere Namen der Datei nicht erhielte
//   oder der Ordner keine neue Datei erlaubt, wird an Ort und Stelle geschrieben;
//   eine Sicherung der alten Fassung liegt so lange im Privatordner des Benutzers
//   (Sicherung.h), bis die neue auf der Platte ist. Gibt es keinen, haelt das
//   Programm die alte Fassung im Speicher und schreibt sie bei einem Fehler
//   zurueck (nur ein Absturz findet dann keinen Weg zurueck).
// Symbolische Verweise bleiben; geschrieben wird ihr Ziel (Verweise.h).
// Wirft EAFehler.
void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt);

// Eine neue Fassung, Stueck fuer Stueck erzeugt: ruft schreibe fuer jedes Stueck
// auf (hoechstens einmal je Speichern; auch aus einem anderen Faden, dann
// nacheinander und alles, bevor sie zurueckkehrt). Wirft sie selbst, endet das
// Speichern mit ihrer Ausnahme, und die alte Fassung bleibt unberuehrt.
using Erzeuger = std::function<void(const std::function<void(const char*, qsizetype)>& schreibe)>;
// Dasselbe Speichern, mit der neuen Fassung direkt in die neue Datei gestroemt,
// ohne sie vorher ganz im Speicher zu halten (nur an Ort und Stelle wird sie
// gesammelt: die Sicherung braucht ihre Pruefsummen vor dem ersten Byte).
void SchreibeDateiSicher(const QString& pfad, const Erzeuger& inhalt);

// Ordnerteil eines Pfades: alles bis einschliesslich des letzten "/".
QString Ordnerteil(const QString& pfad);

// Sperrt einen Ordner (flock) fuer die Dauer eines Zugriffs auf eine Datei darin:
// zwei Programme, die dieselbe Datei lesen, aendern und schreiben, verlieren so
// nichts voneinander. Sperren kann jeder, der den Ordner lesen darf: haelt ein
// anderer sie laenger als die Wartezeit (Speicherprobe), wirft das den
// EAFehler "I/O-Fehler 16", statt das Programm festzuhalten. Kann das
// Dateisystem nicht sperren oder laesst sich der Ordner nicht oeffnen, geht es
// ohne Sperre weiter.
class Ordnersperre {
public:
    explicit Ordnersperre(const QString& ordner);
    ~Ordnersperre();
    Ordnersperre(const Ordnersperre&) = delete;
    Ordnersperre& operator=(const Ordnersperre&) = delete;

private:
    int fd_ = -1;
};

// Ob der Benutzer die Datei schreiben darf (ihre Rechte, nicht ihr Inhalt).
bool DarfSchreiben(const QString& pfad);
