#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Datei zum Lesen, fuer die Dauer einer Operation geoeffnet. Jeder Fehler wird
// als EAFehler mit dem Text der Fehlertabelle geworfen. Pipes, Geraete und
// Sockets werden mit "Dateizugriff verweigert" abgewiesen. Wurde die Datei beim
// Schreiben an Ort und Stelle unterbrochen (Absturz), wird zuerst ihre alte
// Fassung aus der Sicherung zurueckgeschrieben; schreibt gerade ein anderer
// Prozess an ihr, wird die alte Fassung aus seiner Sicherung gelesen.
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
// - Die neue Fassung entsteht unbenannt im selben Ordner (O_TMPFILE, sonst unter
//   einem kurzen verborgenen Namen ".paukaro-xxxxxxxx"), mit Besitzer, Gruppe,
//   Rechten und allen erweiterten Attributen (auch Zugriffslisten) der alten,
//   wird gesichert, dann benannt und ueber die alte umbenannt.
// - Wo das Umbenennen etwas davon oder weitere Namen der Datei nicht erhielte
//   oder der Ordner keine neue Datei erlaubt, wird an Ort und Stelle geschrieben;
//   eine vollstaendige Kopie der alten Fassung liegt so lange daneben (oder, wo
//   der Ordner das nicht erlaubt, unter $XDG_STATE_HOME/paukaro), bis die neue
//   auf der Platte ist. Nach einem Absturz legt das naechste Oeffnen oder
//   Speichern die alte Fassung zurueck.
// Symbolische Verweise bleiben; geschrieben wird ihr Ziel. Einem Verweis in einem
// fuer alle beschreibbaren Ordner mit Sticky-Bit wird nur gefolgt, wenn er dem
// Benutzer oder dem Besitzer des Ordners gehoert. Wirft EAFehler.
void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt);

// Ordnerteil eines Pfades: alles bis einschliesslich des letzten "/".
QString Ordnerteil(const QString& pfad);

// Die Schritte eines Speicherns, an denen Tests den Prozess anhalten koennen.
enum class Speicherschritt {
    Angelegt,          // die neue Datei ist angelegt, noch leer
    Geschrieben,       // die neue Fassung ist vollstaendig auf der Platte
    Benannt,           // sie hat ihren kurzen Namen, gleich wird umbenannt
    Umbenannt,         // sie steht unter dem Namen der Datei
    SicherungAngelegt, // an Ort und Stelle: die Kopie der alten Fassung liegt bereit
    HalbGeschrieben,   // an Ort und Stelle: die Haelfte der neuen Bytes ist geschrieben
};

// Fuer Tests: wird bei jedem Schritt aufgerufen; mit ohneUnbenannteDateien
// verhaelt sich das Speichern wie auf einem Dateisystem ohne O_TMPFILE.
struct Speicherprobe {
    std::function<void(Speicherschritt)> schritt;
    bool ohneUnbenannteDateien = false;
};
void SetzeSpeicherprobe(const Speicherprobe* probe);
