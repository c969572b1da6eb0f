#pragma once

#include <QByteArray>
#include <QString>

// Datei zum Lesen, fuer die Dauer einer Operation geoeffnet. Jeder Fehler wird
// als EAFehler mit dem Text der Fehlertabelle geworfen.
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

// Liest die ganze Datei. Wirft EAFehler.
QByteArray LeseGanzeDatei(const QString& pfad);

// Ersetzt den Inhalt der Datei (oder legt sie an) so, dass ein Fehler mitten im
// Schreiben die alte Fassung unberuehrt laesst: erst eine Nachbardatei im selben
// Ordner schreiben und sichern, dann ueber die alte umbenennen. Wirft EAFehler.
void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt);

// Ordnerteil eines Pfades: alles bis einschliesslich des letzten "/".
QString Ordnerteil(const QString& pfad);
