/*
 * Repairs files whose writing in place broke off, and finds places for new backups. Nachsehen
 * looks up the backups by the file's identity, waits for a running writer or gives a reader the
 * old version, and puts the old bytes back if the file is a mixture of both versions. A writer
 * calls it before SicherungsplatzSuchen, so that a leftover backup is dealt with before a new one
 * is made. The state shared between processes is on disk: the lock on a backup tells a running
 * save from an abandoned one, and a backup is removed only after inArbeit and then entfernt have
 * said no.
 */
#include "Wiederherstellen.h"

#include "Privatordner.h"
#include "Pruefsumme.h"
#include "Speicherprobe.h"
#include "Zwischendatei.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Gemischt alone makes Nachsehen write. Fremd means that some part fits neither version, so the
// old bytes must not overwrite what is there now.
enum class Zustand { Alt, Neu, Gemischt, Fremd };

// Vergleicht die Datei Block fuer Block mit der alten Fassung (aus der
// Sicherung) und den Pruefsummen der neuen. Ein Block darf an seinem Ende alt
// sein, wo die neue Fassung vor ihm endet (sie ist kuerzer und noch nicht
// abgeschnitten).
Zustand zustand(int ziel, const Sicherungsdatei& s) {
    struct stat st {};
    Pruefe(::fstat(ziel, &st) == 0);
    const qint64 n = st.st_size;
    const qint64 alt = qint64(s.kopf.alteGroesse), neu = qint64(s.kopf.neueGroesse);
    // Writing in place keeps the size between the two versions: with 10000 old and 6000 new bytes,
    // a file of 12000 was changed by something else.
    if (n < std::min(alt, neu) || n > std::max(alt, neu)) return Zustand::Fremd;
    bool ganzAlt = n == alt, ganzNeu = n == neu;
    constexpr qint64 Stueck = 256 * Blockgroesse;
    QByteArray datei(Stueck, Qt::Uninitialized), alte(Stueck, Qt::Uninitialized);
    for (qint64 anfang = 0; anfang < n; anfang += Stueck) {
        const qint64 laenge = std::min(Stueck, n - anfang);
        if (LiesAb(ziel, datei.data(), laenge, anfang) != laenge) return Zustand::Fremd;
        // Past the old end the buffer holds no valid old bytes; altAb therefore refuses a block
        // with e > alt before it compares.
        const qint64 alteLaenge = std::clamp<qint64>(alt - anfang, 0, laenge);
        if (LiesAb(*s.fd, alte.data(), alteLaenge, qint64(s.kopf.kopflaenge) + anfang) !=
            alteLaenge)
            return Zustand::Fremd;
        for (qint64 b = 0; b < laenge; b += Blockgroesse) {
            const qint64 a = anfang + b, e = std::min(a + Blockgroesse, n);
            const char* c = datei.constData() + b;
            const char* o = alte.constData() + b;
            auto altAb = [&](qint64 von) {
                return e <= alt && std::memcmp(c + (von - a), o + (von - a), size_t(e - von)) == 0;
            };
            const bool blockAlt = altAb(a);
            const qint64 ne = std::min(a + Blockgroesse, neu);
            // Example with 10000 old and 6000 new bytes, not yet truncated: in the block at 4096,
            // ne is 6000, so the checksum covers 4096 to 5999 and altAb(6000) compares the rest up
            // to 8191. The block passes as new, but ne != e clears ganzNeu. The block at 8192 lies
            // past the new end and can only be old.
            const bool neuerAnfang =
                ne > a && ne <= e &&
                Pruefsumme(c, size_t(ne - a)) == s.neueBlocksummen[a / Blockgroesse];
            const bool blockNeu = neuerAnfang && (ne == e || altAb(ne));
            if (!blockAlt) ganzAlt = false;
            if (!(neuerAnfang && ne == e)) ganzNeu = false;
            if (!blockAlt && !blockNeu) return Zustand::Fremd;
        }
    }
    // If both versions are equal, Alt wins. An empty file skips the loop; having passed the size
    // check, it is Alt or Neu.
    return ganzAlt ? Zustand::Alt : ganzNeu ? Zustand::Neu : Zustand::Gemischt;
}

// Schreibt die alten Bytes aus der Sicherung an ihre Stelle zurueck.
void zuruecklegen(int ziel, const Sicherungsdatei& s) {
    const qint64 n = qint64(s.kopf.alteGroesse);
    // Die Mitte an einer Blockgrenze: dort melden Tests einen halben Stand.
    const qint64 mitte = n / 2 / Blockgroesse * Blockgroesse;
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    for (qint64 a = 0; a < n;) {
        // Pieces end at the middle so that the step is reported there: 3 MiB go as 1, 0.5, 1 and
        // 0.5 MiB. Below 8192 bytes mitte is 0 and no step is reported.
        const qint64 k = std::min<qint64>({puffer.size(), n - a, a < mitte ? mitte - a : n});
        if (LiesAb(*s.fd, puffer.data(), k, qint64(s.kopf.kopflaenge) + a) != k)
            WirfSystemfehler(EIO);
        SchreibeAb(ziel, puffer.constData(), k, a);
        a += k;
        if (a == mitte) Speicherprobe::Schritt(Speicherschritt::Zurueckgelegt);
    }
    // Cuts off what a longer new version left behind. The sync must finish before Nachsehen
    // removes the backup, or a crash could cost both copies.
    Pruefe(::ftruncate(ziel, n) == 0);
    Sichern(ziel);
}

bool schreibbar(int fd) {
    return (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
}

// Dieselbe Datei zum Schreiben, ueber ihren Deskriptor geoeffnet (kein Name,
// der inzwischen auf etwas anderes zeigen koennte).
Fd zumSchreiben(int ziel) {
    if (schreibbar(ziel)) return Kopie(ziel);
    return Oeffne("/proc/self/fd/" + QByteArray::number(ziel), O_WRONLY | O_NONBLOCK);
}

// Was mit einer Sicherung ist, an der vielleicht noch jemand arbeitet.
bool inArbeit(const Sicherungsdatei& s) {
    // Asking also takes the lock, which then lasts until s.fd is closed: while this process
    // restores or removes, others see Belegt.
    switch (VersucheSperre(*s.fd, LOCK_EX)) {
    case Sperre::Gesperrt:
        return false;
    case Sperre::Belegt:
        return true;
    case Sperre::KeineSperren:
        return SchreiberLebt(s.kopf);
    }
    return true;
}

// Ist die Sicherung (nach ihrer Sperre) schon von ihrem Schreiber entfernt?
bool entfernt(const Sicherungsdatei& s) {
    struct stat st {};
    // The writer may finish between our opening and our locking; the lock then belongs to a file
    // without a name, and Nachsehen has to look the name up again.
    return ::fstat(*s.fd, &st) != 0 || st.st_nlink == 0;
}
} // namespace

std::optional<AlteFassung> Nachsehen(int ziel, bool beimLesen) {
    const Identitaet id = IdentitaetVon(ziel);
    QElapsedTimer uhr;
    uhr.start();
    for (const Privatordner& ordner : Privatordner::Vorhandene()) {
        for (int platz = 0; platz < Sicherungsplaetze; ++platz) {
            const QByteArray name = SicherungsName(id, platz);
            for (;;) {
                std::optional<Sicherungsdatei> s = SicherungOeffnen(ordner.Ordner(), name);
                if (!s || !(s->kopf.datei == id)) break;
                Speicherprobe::Schritt(Speicherschritt::SicherungGefunden);
                if (inArbeit(*s)) {
                    if (beimLesen) {
                        if (!AlteBytesStimmen(*s) ||
                            ::lseek(*s->fd, off_t(s->kopf.kopflaenge), SEEK_SET) < 0)
                            break;
                        return AlteFassung{std::move(s->fd)};
                    }
                    // One clock runs across all folders and places, so the limit applies to the
                    // whole wait. Each round opens the backup anew.
                    if (uhr.elapsed() > Speicherprobe::WartezeitMs()) WirfSystemfehler(EBUSY);
                    ::usleep(20000);
                    continue;
                }
                if (entfernt(*s)) continue; // fertig geworden: der Platz ist frei
                if (AlteBytesStimmen(*s) && zustand(ziel, *s) == Zustand::Gemischt) {
                    Fd schreiben = zumSchreiben(ziel);
                    try {
                        if (!schreiben.Offen()) WirfSystemfehler(errno);
                        zuruecklegen(*schreiben, *s);
                    } catch (const Systemfehler&) {
                        // A reader without write access still gets the old version, and the backup
                        // stays for later. A writer must fail here, since it would otherwise take
                        // the mixture for the old version.
                        if (!beimLesen) throw;
                        if (::lseek(*s->fd, off_t(s->kopf.kopflaenge), SEEK_SET) < 0) break;
                        return AlteFassung{std::move(s->fd)};
                    }
                }
                SicherungEntfernen(ordner.Ordner(), *s);
                break;
            }
        }
    }
    return {};
}

Sicherungsplatz SicherungsplatzSuchen(int ziel) {
    Sicherungsplatz p;
    std::optional<Privatordner> ordner = Privatordner::ZumSchreiben();
    if (!ordner) return p;
    p.datei = IdentitaetVon(ziel);
    for (int platz = 0; platz < Sicherungsplaetze; ++platz) {
        const QByteArray name = SicherungsName(p.datei, platz);
        struct stat st {};
        if (::fstatat(ordner->Ordner(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            const std::optional<Sicherungsdatei> s = SicherungOeffnen(ordner->Ordner(), name);
            if (s && s->kopf.datei == p.datei) {
                // The caller starts again with Nachsehen, which waits or restores.
                p.andererSchreibt = true;
                return p;
            }
            continue; // etwas anderes liegt dort: es bleibt, wie es ist
        }
        // Nothing is reserved yet: if another save takes the name first, Fertigstellen reports
        // EEXIST and the caller searches again.
        p.ordner = std::move(ordner);
        p.platz = platz;
        return p;
    }
    return p;
}

void SicherungenAufraeumen() {
    for (const Privatordner& ordner : Privatordner::Vorhandene()) {
        ZwischendateienAufraeumen(ordner.Ordner());
        for (const QByteArray& name : Eintraege(ordner.Ordner(), IstSicherungsName)) {
            std::optional<Sicherungsdatei> s = SicherungOeffnen(ordner.Ordner(), name);
            if (!s || inArbeit(*s) || entfernt(*s)) continue;
            // Die Sicherung gehoert zu einer Datei, die es so nicht mehr gibt?
            const Fd datei = Oeffne(s->pfad, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
            // The path alone does not decide: a different file may stand there now, so the
            // identity must match for the backup to stay. If the identity cannot be read, the
            // backup stays too.
            if (datei.Offen()) {
                struct stat st {};
                try {
                    if (::fstat(*datei, &st) == 0 && S_ISREG(st.st_mode) &&
                        IdentitaetVon(*datei) == s->kopf.datei)
                        continue; // bleibt fuer das naechste Oeffnen der Datei
                } catch (const Systemfehler&) {
                    continue;
                }
            } else if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
                continue; // nicht zu entscheiden
            }
            SicherungEntfernen(ordner.Ordner(), *s);
        }
    }
}
