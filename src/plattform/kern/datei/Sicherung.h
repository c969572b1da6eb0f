#pragma once

#include "Systemaufrufe.h"
#include "Zwischendatei.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

class Privatordner;

// Was eine Datei ausmacht, auch nachdem ihr Datentraeger unter einer anderen
// Geraetenummer wiederkommt: die Kennung des Dateisystems, die Inode-Nummer und,
// wo es sie gibt, die Entstehungszeit und die Generation der Inode (die eine
// wiederverwendete Nummer unterscheiden).
struct Identitaet {
    std::uint64_t dateisystem = 0, inode = 0, entstandenSek = 0, entstandenNsek = 0, generation = 0,
                  merkmale = 0;
    bool operator==(const Identitaet&) const = default;
};
Identitaet IdentitaetVon(int fd);

// Die Sicherung der alten Fassung beim Schreiben an Ort und Stelle. Sie liegt im
// Privatordner des Benutzers unter einem Namen aus der Identitaet der Datei (so
// findet jeder Name einer Datei mit mehreren Namen sie) und einem von wenigen
// Plaetzen (damit nichts, was dort faelschlich liegt, ein Speichern blockiert).
// Aufbau: ein Kopf (Kennung, Identitaet und Pfad der Datei, alte und neue
// Groesse, Pruefsummen der alten Fassung und jedes Blocks der neuen, der
// Schreibende, eine Pruefsumme des Kopfes), dann die alten Bytes.
constexpr int Sicherungsplaetze = 4;
constexpr std::int64_t Blockgroesse = 4096;
QByteArray SicherungsName(const Identitaet& datei, int platz);
bool IstSicherungsName(const QByteArray& name);

struct Sicherungskopf {
    char kennung[8];
    std::uint64_t kopflaenge; // bis zur ersten alten Byte
    Identitaet datei;
    std::uint64_t alteGroesse, neueGroesse, alteSumme;
    std::uint64_t pid, startzeit;
    char bootId[40];
    std::uint64_t pfadlaenge;
};

// Eine gefundene Sicherung, deren Kopf geprueft ist.
struct Sicherungsdatei {
    Fd fd;
    QByteArray name;
    Sicherungskopf kopf{};
    QByteArray pfad; // die Datei, zu der sie gehoert
    QList<std::uint64_t> neueBlocksummen;
};

// Oeffnet den Eintrag im Privatordner, ohne einem Verweis zu folgen, und nimmt ihn
// nur, wenn er eine gewoehnliche Datei mit einem Namen ist, dem Benutzer gehoert,
// so gross ist, wie ihr Kopf sagt, und der Kopf stimmt. Sonst nichts.
std::optional<Sicherungsdatei> SicherungOeffnen(int ordner, const QByteArray& name);
// Ob die alten Bytes der Sicherung ihrer Pruefsumme entsprechen.
bool AlteBytesStimmen(const Sicherungsdatei& s);
// Ob der Prozess, der die Sicherung schrieb, noch laeuft (fuer Dateisysteme
// ohne Sperren).
bool SchreiberLebt(const Sicherungskopf& kopf);

class Sicherung;

// Die Pruefsummen je Block einer Fassung, die nach und nach entsteht: Bis nimmt
// jeden vollen Block bis zum Ende von bytes, Ende auch den letzten angefangenen.
class Blocksummen {
public:
    void Bis(const QByteArray& bytes);
    QList<std::uint64_t> Ende(const QByteArray& bytes);

private:
    QList<std::uint64_t> summen_;
    qint64 fertig_ = 0;
};

// Eine Sicherung im Entstehen, noch ohne Namen: die alten Bytes koennen schon
// geschrieben werden, waehrend die neue Fassung noch entsteht. Der Platz fuer
// den Kopf fasst die Pruefsummen einer neuen Fassung bis groessteNeue Bytes; was
// er mehr fasst, bleibt Nullen (vom Kopf mitgeprueft).
class Sicherungsentwurf {
public:
    // Legt die unbenannte Datei im Privatordner an; wirft Systemfehler.
    Sicherungsentwurf(const Privatordner& ordner, const QByteArray& echterPfad,
                      qint64 groessteNeue);
    // Schreibt die alten Bytes hinter den Platz des Kopfes. Beruehrt nichts als
    // diese Datei und alt: darf auf einem anderen Faden laufen.
    void AlteSchreiben(const QByteArray& alt);
    // Schreibt den Kopf fuer die neue Fassung mit ihren Blocksummen (ist sie
    // groesser als vorgesehen, mit den alten Bytes noch einmal dahinter), sichert
    // sie und gibt ihr erst dann ihren Namen; wirft Systemfehler (EEXIST: der
    // Platz ist inzwischen belegt).
    Sicherung Fertigstellen(int platz, const Identitaet& datei, qint64 neueGroesse,
                            const QList<std::uint64_t>& neueSummen);

private:
    const Privatordner& ordner_;
    QByteArray echterPfad_;
    std::uint64_t kopflaenge_;
    Zwischendatei datei_;
    const QByteArray* alt_ = nullptr;
    std::uint64_t alteSumme_ = 0;
};

// Die eigene Sicherung eines laufenden Speicherns, gesperrt, solange es laeuft.
// Der Destruktor entfernt sie, wenn die Datei wieder ganz ist (Erledigt); sonst
// bleibt sie fuer das naechste Oeffnen liegen.
class Sicherung {
public:
    Sicherung(Sicherung&&) noexcept = default;
    Sicherung& operator=(Sicherung&&) = delete;
    ~Sicherung();
    void Erledigt() { erledigt_ = true; }

private:
    friend class Sicherungsentwurf;
    Sicherung(Fd ordner, Fd fd, QByteArray name, qint64 groesse);
    Fd ordner_;
    Fd fd_;
    QByteArray name_;
    qint64 groesse_;
    bool erledigt_ = false;
};

// Entfernt eine gefundene Sicherung, wenn ihr Name noch auf sie zeigt.
void SicherungEntfernen(int ordner, const Sicherungsdatei& s);
