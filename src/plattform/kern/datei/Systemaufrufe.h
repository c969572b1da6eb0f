#pragma once

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <sys/types.h>

// Die Bausteine des sicheren Lesens und Schreibens: Deskriptoren und die
// Aufrufe des Systems, die bei EINTR wiederholt werden. Jeder Fehler wird als
// Systemfehler mit errno geworfen; erst die oeffentlichen Funktionen in
// Dateien.h machen daraus den EAFehler mit dem Pfad der Datei.

struct Systemfehler {
    int err;
};

[[noreturn]] void WirfSystemfehler(int err);
// Wirft errno, wenn ok falsch ist.
inline void Pruefe(bool ok) {
    if (!ok) WirfSystemfehler(errno);
}

// Schliesst einen Dateideskriptor am Ende seines Bereichs.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Schliessen(); }
    Fd(Fd&& anderer) noexcept : fd_(anderer.Abgeben()) {}
    Fd& operator=(Fd&& anderer) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int operator*() const { return fd_; }
    bool Offen() const { return fd_ >= 0; }
    void Schliessen();
    // Schliesst; wirft den Fehler des Schliessens (ein verzoegerter Schreibfehler).
    void SchliessenGeprueft();
    int Abgeben();

private:
    int fd_;
};

// open/openat mit O_CLOEXEC; ordner < 0 heisst relativ zum Arbeitsordner.
// Ein geschlossenes Fd mit errno bei einem Fehler.
Fd Oeffne(const QByteArray& pfad, int flags, mode_t modus = 0);
Fd OeffneIn(int ordner, const QByteArray& name, int flags, mode_t modus = 0);

// Ein zweiter Deskriptor derselben Oeffnung (mit ihrer Sperre); wirft Systemfehler.
Fd Kopie(int fd);
// Die Namen im Ordner (ohne "." und ".."), die passen; leer, wo er sich nicht lesen laesst.
QList<QByteArray> Eintraege(int ordner, bool (*passt)(const QByteArray& name));

// Schreibt alles ab der Stelle pos (pwrite).
void SchreibeAb(int fd, const char* daten, qint64 n, qint64 pos);
// Wie oft beim Schreiben einer Fassung das Zurueckschreiben angestossen wird:
// das Sichern danach wartet nur noch auf den Rest.
constexpr qint64 Anstossen = qint64(1) << 20;
// Schreibt wie SchreibeAb und stoesst das Zurueckschreiben jedes Stuecks von 4 MiB
// gleich an (fuer eine Sicherung, die erst spaeter gesichert wird).
void SchreibeAbUndStosseAn(int fd, const char* daten, qint64 n, qint64 pos);
// Liest bis zu n Bytes ab pos; weniger nur am Dateiende.
qint64 LiesAb(int fd, char* ziel, qint64 n, qint64 pos);
// Liest ab der Stelle pos bis zum Ende.
QByteArray LiesBisEnde(int fd, qint64 pos = 0);
void Sichern(int fd);
// Schliesst den letzten Verweis auf eine grosse Datei, die keinen Namen mehr hat
// (ersetzt oder entfernt), in einem Hintergrundfaden: dabei gibt der Kern ihre
// Bloecke und Seiten frei (bei 60 MB gut 15 ms, bei 600 KB noch 0,14 ms), und
// darauf muss niemand warten. Endet das Programm vorher, tut der Kern es beim
// Beenden. Kleine (unter 256 KiB) gleich hier.
void ImHintergrundSchliessen(Fd fd, qint64 groesse);
// Macht neue oder entfernte Namen im Ordner absturzfest (ohne Fehlermeldung:
// die Daten selbst sind dann schon sicher).
void OrdnerSichern(int ordner);

// Ein grosser, noch unberuehrter Puffer (reserviert) bekommt grosse Seiten: eine
// Datei von vielen MiB kostet so wenige Seitenfehler statt Tausender.
void GrosseSeiten(QByteArray& puffer);

// Ordner eines Pfades ("/" fuer die Wurzel, "." ohne "/").
QByteArray OrdnerVon(const QByteArray& pfad);
QByteArray NameVon(const QByteArray& pfad);

// flock ohne zu warten: Gesperrt, Belegt (ein anderer haelt sie) oder
// KeineSperren (das Dateisystem kann es nicht, etwa manches Netzlaufwerk).
enum class Sperre { Gesperrt, Belegt, KeineSperren };
Sperre VersucheSperre(int fd, int art);
