/*
 * Picks the user's private folder, keeps a 32-byte key in it and marks the names of temporary
 * files with that key. To make a name, the first location that opens for writing supplies the key,
 * creating it when missing, and a seal over the random characters is appended. To recognise a
 * name, the seal is recomputed with the key of each existing location, and nothing is created. A
 * missing folder or key comes back as an empty value, which callers have to test.
 */
#include "Privatordner.h"

#include <QHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char Schluesseldatei[] = "schluessel";
constexpr int Schluessellaenge = 32;
constexpr char Praefix[] = ".paukaro-";
constexpr int Zufallslaenge = 8;
constexpr int Siegellaenge = 16;

// Ein gewoehnlicher Eintrag mit einem Namen, dem Benutzer gehoerend.
bool istEigeneDatei(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

QByteArray schluesselLesen(int ordner) {
    // O_NONBLOCK keeps the open from hanging on a named pipe; the check of the opened descriptor
    // then rejects it.
    const Fd fd = OeffneIn(ordner, Schluesseldatei, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (!fd.Offen() || ::fstat(*fd, &st) != 0 || !istEigeneDatei(st) ||
        st.st_size != Schluessellaenge)
        return {};
    QByteArray s(Schluessellaenge, '\0');
    try {
        if (LiesAb(*fd, s.data(), Schluessellaenge, 0) != Schluessellaenge) return {};
    } catch (const Systemfehler&) {
        return {};
    }
    return s;
}

// Legt den Schluessel vollstaendig an, bevor er seinen Namen bekommt.
void schluesselAnlegen(int ordner) {
    QByteArray s(Schluessellaenge, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(s.data()),
                                          Schluessellaenge / 4);
    // An unnamed file vanishes by itself if the process dies before linking it. Where O_TMPFILE
    // fails, a file with the process id in its name takes its place and has to be unlinked on
    // failure.
    Fd fd = OeffneIn(ordner, ".", O_TMPFILE | O_WRONLY, 0600);
    QByteArray zwischen;
    if (!fd.Offen()) {
        zwischen = "schluessel-" + QByteArray::number(::getpid());
        fd = OeffneIn(ordner, zwischen, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW, 0600);
        if (!fd.Offen()) return;
    }
    try {
        SchreibeAb(*fd, s.constData(), s.size(), 0);
        Sichern(*fd);
    } catch (const Systemfehler&) {
        if (!zwischen.isEmpty()) ::unlinkat(ordner, zwischen.constData(), 0);
        return;
    }
    // Neither way of naming replaces an existing key, so when two processes create one at once,
    // the first stays. Schluessel() reads the file back afterwards and takes whichever key won.
    if (zwischen.isEmpty()) {
        const QByteArray selbst = "/proc/self/fd/" + QByteArray::number(*fd);
        ::linkat(AT_FDCWD, selbst.constData(), ordner, Schluesseldatei, AT_SYMLINK_FOLLOW);
    } else {
        ::renameat2(ordner, zwischen.constData(), ordner, Schluesseldatei, RENAME_NOREPLACE);
        ::unlinkat(ordner, zwischen.constData(), 0);
    }
    OrdnerSichern(ordner);
}

// SHA-256 gives 64 hex digits; the first 16 are kept, which is 64 bits of the HMAC.
QByteArray siegel(const QByteArray& zufall, const QByteArray& schluessel) {
    return QMessageAuthenticationCode::hash("zwischendatei:" + zufall, schluessel,
                                            QCryptographicHash::Sha256)
        .toHex()
        .left(Siegellaenge);
}

QByteArray zufallsHex(int n) {
    QByteArray hex;
    for (int i = 0; i < n; ++i)
        hex += "0123456789abcdef"[QRandomGenerator::global()->bounded(16)];
    return hex;
}

// Schluessel je Ort, einmal je Prozess gelesen.
QHash<QByteArray, QByteArray>& schluesselVorrat() {
    static QHash<QByteArray, QByteArray> vorrat;
    return vorrat;
}
} // namespace

Privatordner::Privatordner(Fd fd, QByteArray pfad) : fd_(std::move(fd)), pfad_(std::move(pfad)) {}

QList<QByteArray> Privatordner::Orte() {
    QList<QByteArray> orte;
    QByteArray zustand = qgetenv("XDG_STATE_HOME");
    // A relative value counts as unset, since it would depend on the working directory. The list
    // can end up empty.
    if (!zustand.startsWith('/')) {
        const QByteArray heim = qgetenv("HOME");
        if (heim.startsWith('/'))
            zustand = heim + "/.local/state";
        else
            zustand.clear();
    }
    if (!zustand.isEmpty()) orte << zustand + "/paukaro";
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    if (laufzeit.startsWith('/')) orte << laufzeit + "/paukaro";
    return orte;
}

std::optional<Privatordner> Privatordner::Oeffnen(const QByteArray& pfad, bool anlegen) {
    if (anlegen) {
        // For "/a/b" this creates "/a" at i = 2 and "/a/b" at i = 4; starting at 1 skips the root.
        // EEXIST also covers entries that are not folders, so the open below has to decide.
        for (qsizetype i = 1; i <= pfad.size(); ++i) {
            if (i < pfad.size() && pfad[i] != '/') continue;
            if (::mkdir(pfad.left(i).constData(), 0700) != 0 && errno != EEXIST) return {};
        }
    }
    Fd fd = Oeffne(pfad, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    struct stat st {};
    if (!fd.Offen() || ::fstat(*fd, &st) != 0 || st.st_uid != ::geteuid()) return {};
    if ((st.st_mode & 077) != 0) {
        // Der eigene Ordner, aber offen fuer andere: was darin liegt, koennte
        // gepflanzt sein (das pruefen die Leser jeder Datei), neu Angelegtes darf
        // niemand sonst sehen.
        if (!anlegen || ::fchmod(*fd, 0700) != 0) return {};
    }
    return Privatordner(std::move(fd), pfad);
}

std::optional<Privatordner> Privatordner::ZumSchreiben() {
    for (const QByteArray& ort : Orte())
        if (auto ordner = Oeffnen(ort, true)) return ordner;
    return {};
}

std::vector<Privatordner> Privatordner::Vorhandene() {
    std::vector<Privatordner> ordner;
    for (const QByteArray& ort : Orte())
        if (auto o = Oeffnen(ort, false)) ordner.push_back(std::move(*o));
    return ordner;
}

QByteArray Privatordner::Schluessel(bool anlegen) const {
    // s refers into the table, and neither helper below inserts there, so the reference stays
    // valid. An empty key does not count as cached: the next call tries again.
    QByteArray& s = schluesselVorrat()[pfad_];
    if (s.isEmpty()) s = schluesselLesen(Ordner());
    if (s.isEmpty() && anlegen) {
        schluesselAnlegen(Ordner());
        s = schluesselLesen(Ordner());
    }
    return s;
}

QByteArray ZwischenName() {
    const QByteArray zufall = zufallsHex(Zufallslaenge);
    QByteArray schluessel;
    if (auto ordner = Privatordner::ZumSchreiben()) schluessel = ordner->Schluessel(true);
    return Praefix + zufall +
           (schluessel.isEmpty() ? zufallsHex(Siegellaenge) : siegel(zufall, schluessel));
}

bool IstEigenerZwischenName(const QByteArray& name) {
    // 9 + 8 + 16 = 33 characters; sizeof also counts the terminating zero, hence the - 1.
    const qsizetype laenge = sizeof Praefix - 1 + Zufallslaenge + Siegellaenge;
    if (name.size() != laenge || !name.startsWith(Praefix)) return false;
    const QByteArray zufall = name.mid(sizeof Praefix - 1, Zufallslaenge);
    const QByteArray gesiegelt = name.right(Siegellaenge);
    // The name may have been made while another location was the first to open for writing, so one
    // key is not enough.
    for (const Privatordner& ordner : Privatordner::Vorhandene()) {
        const QByteArray schluessel = ordner.Schluessel(false);
        if (!schluessel.isEmpty() && siegel(zufall, schluessel) == gesiegelt) return true;
    }
    return false;
}
