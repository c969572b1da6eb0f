#pragma once

#include <QByteArray>
#include <QString>

// Datei zum Lesen, fuer die Dauer einer Operation geoeffnet. Jeder Fehler wird
// als EAFehler mit dem Text der Fehlertabelle geworfen. Pipes, Geraete und
// Sockets werden mit "Dateizugriff verweigert" abgewiesen.
class Lesedatei {
public:
    explicit Lesedatei(const QString& pfad);
    ~Lesedatei();
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;

    // Liest bis zu n Bytes; 0 heisst Dateiende.
    qsizetype Lies(char* ziel, qsizetype n);

private:
    QString pfad_;
    int fd_ = -1;
};

// Liest die ganze Datei; ist sie groesser als grenze (>= 0), wirft das den
// EAFehler der vollen Platte. Wirft EAFehler.
QByteArray LeseGanzeDatei(const QString& pfad, qsizetype grenze = -1);

// Ersetzt den Inhalt der Datei (oder legt sie an) so, dass ein Fehler oder ein
// Absturz mitten im Schreiben die alte Fassung unberuehrt laesst und nichts
// zuruecklaesst: die neue Fassung entsteht unbenannt im selben Ordner (O_TMPFILE,
// sonst unter einem kurzen verborgenen Namen), wird gesichert, dann benannt und
// ueber die alte umbenannt. Wo das Umbenennen Besitzer, Gruppe oder weitere Namen
// der Datei nicht erhielte oder der Ordner keine neue Datei erlaubt, wird an Ort
// und Stelle geschrieben, mit dem alten Inhalt im Speicher fuer den Fehlerfall.
// Symbolische Verweise bleiben; geschrieben wird ihr Ziel. Wirft EAFehler.
void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt);

// Ordnerteil eines Pfades: alles bis einschliesslich des letzten "/".
QString Ordnerteil(const QString& pfad);
