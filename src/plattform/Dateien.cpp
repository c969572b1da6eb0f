#include "Dateien.h"

#include "Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
const Speicherprobe* probe_ = nullptr;

void schritt(Speicherschritt s) {
    if (probe_ && probe_->schritt) probe_->schritt(s);
}

QByteArray systemPfad(const QString& pfad) {
    return QFile::encodeName(pfad);
}

[[noreturn]] void wirf(int err, const QString& pfad) {
    throw EAFehler::AusErrno(err, pfad);
}

int oeffne(const QByteArray& pfad, int flags, mode_t modus = 0) {
    int fd;
    do {
        fd = ::open(pfad.constData(), flags | O_CLOEXEC, modus);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Schliesst einen Dateideskriptor am Ende seines Bereichs.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Schliessen(); }
    Fd(Fd&& anderer) noexcept : fd_(anderer.Abgeben()) {}
    Fd& operator=(Fd&& anderer) noexcept {
        if (this != &anderer) {
            Schliessen();
            fd_ = anderer.Abgeben();
        }
        return *this;
    }
    int operator*() const { return fd_; }
    bool Offen() const { return fd_ >= 0; }
    void Schliessen() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Schliesst und meldet den Fehler des Schliessens (0 oder errno).
    int SchliessenMitFehler() {
        const int ergebnis = ::close(fd_) != 0 ? errno : 0;
        fd_ = -1;
        return ergebnis;
    }
    int Abgeben() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

void sperre(int fd, int art) {
    while (::flock(fd, art) != 0 && errno == EINTR) {
    }
}

void schreibeAlles(int fd, const char* daten, qsizetype n, const QString& pfad) {
    while (n > 0) {
        const ssize_t k = ::write(fd, daten, static_cast<size_t>(n));
        if (k < 0) {
            if (errno == EINTR) continue;
            wirf(errno, pfad);
        }
        daten += k;
        n -= k;
    }
}

QByteArray liesAlles(int fd, const QString& pfad) {
    QByteArray inhalt;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (qint64(1) << 40))
        inhalt.reserve(qsizetype(st.st_size));
    char puffer[65536];
    for (;;) {
        const ssize_t k = ::read(fd, puffer, sizeof puffer);
        if (k < 0) {
            if (errno == EINTR) continue;
            wirf(errno, pfad);
        }
        if (k == 0) return inhalt;
        inhalt.append(puffer, k);
    }
}

void sichern(int fd, const QString& pfad) {
    if (::fsync(fd) != 0) wirf(errno, pfad);
}

// Macht neue oder entfernte Namen im Ordner absturzfest.
void ordnerSichern(const QByteArray& ordner) {
    const Fd fd(oeffne(ordner, O_RDONLY | O_DIRECTORY));
    if (fd.Offen()) ::fsync(*fd);
}

QByteArray ordnerVon(const QByteArray& pfad) {
    const qsizetype i = pfad.lastIndexOf('/');
    return i < 0 ? QByteArray(".") : i == 0 ? QByteArray("/") : pfad.left(i);
}

// ---------------------------------------------------------------------------
// Zwischendateien: die neue Fassung einer Datei und die Sicherung der alten
// entstehen im Ordner unbenannt (O_TMPFILE) oder unter einem kurzen verborgenen
// Namen. Solange ein Prozess an einer arbeitet, haelt er eine Sperre (flock)
// auf ihr; stirbt er, gibt der Kern sie frei, und das naechste Speichern im
// Ordner raeumt den Rest weg.

constexpr char Praefix[] = ".paukaro-";
constexpr int ZufallsZeichen = 8;
constexpr int KurzerNameLaenge = sizeof Praefix - 1 + ZufallsZeichen;

QByteArray kurzerName(const QByteArray& ordner) {
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = ordner + '/' + Praefix;
    for (int i = 0; i < ZufallsZeichen; ++i)
        name += zeichen[QRandomGenerator::global()->bounded(36)];
    return name;
}

bool istKurzerName(const QByteArray& name) {
    if (name.size() != KurzerNameLaenge || !name.startsWith(Praefix)) return false;
    for (qsizetype i = sizeof Praefix - 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

struct Zwischendatei {
    Fd fd;
    QByteArray name; // leer, solange sie unbenannt ist

    void Verwerfen() {
        if (!name.isEmpty()) ::unlink(name.constData());
        name.clear();
        fd.Schliessen();
    }

    // Gibt ihr den Namen neu, ohne je eine andere Datei zu ersetzen; false mit
    // errno (EEXIST, wenn es den Namen schon gibt).
    bool Benennen(const QByteArray& neu) {
        if (name.isEmpty()) {
            const QByteArray selbst = "/proc/self/fd/" + QByteArray::number(*fd);
            if (::linkat(AT_FDCWD, selbst.constData(), AT_FDCWD, neu.constData(),
                         AT_SYMLINK_FOLLOW) != 0)
                return false;
        } else if (::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, neu.constData(),
                               RENAME_NOREPLACE) != 0) {
            // Dateisysteme ohne RENAME_NOREPLACE: verweisen, dann den alten Namen weg.
            if ((errno != EINVAL && errno != ENOSYS) ||
                ::link(name.constData(), neu.constData()) != 0)
                return false;
            ::unlink(name.constData());
        }
        name = neu;
        return true;
    }
};

// Legt eine gesperrte Zwischendatei im Ordner an; errno bei einem Fehler.
bool zwischendateiAnlegen(const QByteArray& ordner, mode_t modus, Zwischendatei& datei) {
#ifdef O_TMPFILE
    if (!(probe_ && probe_->ohneUnbenannteDateien)) {
        const int fd = oeffne(ordner, O_TMPFILE | O_WRONLY, modus);
        if (fd >= 0) {
            datei.fd = Fd(fd);
            sperre(fd, LOCK_EX);
            return true;
        }
        // Dateisysteme ohne unbenannte Dateien (vfat, exFAT, NFS) melden das
        // unterschiedlich; alle anderen Fehler meldet der Versuch mit Namen.
    }
#endif
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray name = kurzerName(ordner);
        const int fd = oeffne(name, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW, modus);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        Fd gesperrt(fd);
        sperre(fd, LOCK_EX);
        // Zwischen Anlegen und Sperren koennte ein Aufraeumen die noch
        // ungesperrte Datei entfernt haben: dann ein neuer Name.
        struct stat offen {
        }, benannt{};
        if (::fstat(fd, &offen) == 0 && ::lstat(name.constData(), &benannt) == 0 &&
            offen.st_ino == benannt.st_ino && offen.st_dev == benannt.st_dev) {
            datei.fd = Fd(gesperrt.Abgeben());
            datei.name = name;
            return true;
        }
    }
    errno = EEXIST;
    return false;
}

// Gibt einer unbenannten Zwischendatei einen kurzen Namen.
bool kurzBenennen(const QByteArray& ordner, Zwischendatei& datei) {
    if (!datei.name.isEmpty()) return true;
    for (int versuch = 0; versuch < 100; ++versuch) {
        if (datei.Benennen(kurzerName(ordner))) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// Entfernt, was ein abgebrochenes Speichern im Ordner zurueckliess: Zwischen-
// dateien, an denen kein Prozess mehr arbeitet. Die Sicherungen alter Fassungen
// tragen einen anderen Namen und bleiben, bis sie zurueckgelegt sind.
void aufraeumen(const QByteArray& ordner) {
    QDir dir(QFile::decodeName(ordner));
    const QStringList namen = dir.entryList({QString::fromLatin1(Praefix) + QLatin1Char('*')},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : namen) {
        const QByteArray name = systemPfad(n);
        if (!istKurzerName(name)) continue;
        const QByteArray pfad = ordner + '/' + name;
        const Fd fd(oeffne(pfad, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
        if (!fd.Offen()) continue;
        if (::flock(*fd, LOCK_SH | LOCK_NB) != 0) continue; // in Arbeit
        struct stat offen {
        }, benannt{};
        if (::fstat(*fd, &offen) == 0 && S_ISREG(offen.st_mode) &&
            ::lstat(pfad.constData(), &benannt) == 0 && offen.st_ino == benannt.st_ino &&
            offen.st_dev == benannt.st_dev)
            ::unlink(pfad.constData());
    }
}

// ---------------------------------------------------------------------------
// Sicherungen fuer das Schreiben an Ort und Stelle. Ihr Name leitet sich aus der
// Identitaet der Datei ab (Geraet, Inode, Entstehungszeit), nicht aus ihrem
// Namen: so findet jeder ihrer Namen sie, und eine spaeter an derselben Stelle
// neu angelegte Datei nicht.

QByteArray sicherungsName(const struct statx& sx) {
    std::uint64_t h = 1469598103934665603ULL; // FNV-1a
    auto mische = [&h](std::uint64_t wert) {
        for (int i = 0; i < 8; ++i) {
            h ^= (wert >> (8 * i)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    mische(sx.stx_dev_major);
    mische(sx.stx_dev_minor);
    mische(sx.stx_ino);
    if (sx.stx_mask & STATX_BTIME) {
        mische(std::uint64_t(sx.stx_btime.tv_sec));
        mische(sx.stx_btime.tv_nsec);
    }
    return QByteArray(Praefix) + QByteArray::number(qulonglong(h), 16).rightJustified(16, '0') +
           ".alt";
}

// $XDG_STATE_HOME/paukaro, sonst ~/.local/state/paukaro; leer, wo es keinen gibt.
QByteArray zustandsordner() {
    QByteArray basis = qgetenv("XDG_STATE_HOME");
    if (!basis.startsWith('/')) {
        const QByteArray heim = qgetenv("HOME");
        if (!heim.startsWith('/')) return {};
        basis = heim + "/.local/state";
    }
    return basis + "/paukaro";
}

bool zustandsordnerAnlegen(const QByteArray& ordner) {
    if (ordner.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    // Nur fuer den Benutzer: die Sicherung einer Datei darf nicht mehr Leuten
    // zugaenglich sein als die Datei selbst.
    for (qsizetype i = 1; i <= ordner.size(); ++i) {
        if (i < ordner.size() && ordner[i] != '/') continue;
        const QByteArray teil = ordner.left(i);
        if (::mkdir(teil.constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    if (::stat(ordner.constData(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

// Wo die Sicherung einer Datei liegen kann: neben ihr, sonst im Zustandsordner.
QList<QByteArray> sicherungsOrte(const QByteArray& echterPfad) {
    return {ordnerVon(echterPfad), zustandsordner()};
}

// Schreibt bytes an Ort und Stelle in fd und sichert sie; halb meldet die Mitte.
void anOrtSchreiben(int fd, const QByteArray& bytes, const QString& pfad, bool halb) {
    if (::lseek(fd, 0, SEEK_SET) != 0) wirf(errno, pfad);
    const qsizetype mitte = halb ? bytes.size() / 2 : bytes.size();
    schreibeAlles(fd, bytes.constData(), mitte, pfad);
    if (halb) schritt(Speicherschritt::HalbGeschrieben);
    schreibeAlles(fd, bytes.constData() + mitte, bytes.size() - mitte, pfad);
    if (::ftruncate(fd, bytes.size()) != 0) wirf(errno, pfad);
    sichern(fd, pfad);
}

// Prueft, ob die Datei (gewoehnlich, vorhanden) beim Schreiben an Ort und Stelle
// unterbrochen wurde, und legt dann die alte Fassung zurueck.
// - Zum Schreiben (lesen == false) wird auf einen Prozess gewartet, der gerade an
//   ihr schreibt; kann die Sicherung nicht zurueckgelegt und entfernt werden,
//   wirft das den Fehler. Ergebnis -1.
// - Zum Lesen wird nicht gewartet: schreibt ein anderer Prozess gerade, oder laesst
//   sich die Sicherung nicht zuruecklegen, ist das Ergebnis ein offener
//   Deskriptor der Sicherung, aus dem die alte Fassung zu lesen ist; sonst -1.
int unterbrochenesSchreibenBeheben(const QString& pfad, bool lesen) {
    const QByteArray p = systemPfad(pfad);
    struct statx sx {};
    if (::statx(AT_FDCWD, p.constData(), 0, STATX_TYPE | STATX_INO | STATX_BTIME, &sx) != 0 ||
        !S_ISREG(sx.stx_mode))
        return -1;
    char echt[PATH_MAX];
    if (!::realpath(p.constData(), echt)) return -1;
    const QByteArray echterPfad(echt);
    const QByteArray name = sicherungsName(sx);
    for (const QByteArray& ort : sicherungsOrte(echterPfad)) {
        if (ort.isEmpty()) continue;
        const QByteArray sicherung = ort + '/' + name;
        Fd fd(oeffne(sicherung, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
        if (!fd.Offen()) continue;
        if (lesen) {
            if (::flock(*fd, LOCK_EX | LOCK_NB) != 0) return fd.Abgeben(); // wird geschrieben
        } else {
            sperre(*fd, LOCK_EX);
        }
        struct stat st {};
        // Inzwischen fertig geworden und entfernt?
        if (::fstat(*fd, &st) != 0 || st.st_nlink == 0 || !S_ISREG(st.st_mode)) continue;
        try {
            const QByteArray alt = liesAlles(*fd, pfad);
            const Fd ziel(oeffne(echterPfad, O_WRONLY));
            if (!ziel.Offen()) wirf(errno, pfad);
            anOrtSchreiben(*ziel, alt, pfad, false);
            if (::unlink(sicherung.constData()) != 0) wirf(errno, pfad);
            ordnerSichern(ort);
        } catch (const EAFehler&) {
            if (!lesen) throw;
            if (::lseek(*fd, 0, SEEK_SET) != 0) return -1;
            return fd.Abgeben();
        }
        return -1;
    }
    return -1;
}

// Legt die Sicherung der alten Fassung an, vollstaendig und auf der Platte, bevor
// ihr Name erscheint; Ergebnis: ihr Deskriptor, gesperrt, bis sie entfernt ist.
Zwischendatei sicherungAnlegen(const QByteArray& echterPfad, const QByteArray& alt, mode_t modus,
                               const QString& pfad) {
    struct statx sx {};
    if (::statx(AT_FDCWD, echterPfad.constData(), 0, STATX_TYPE | STATX_INO | STATX_BTIME, &sx) !=
        0)
        wirf(errno, pfad);
    const QByteArray name = sicherungsName(sx);
    int fehler = 0;
    for (const QByteArray& ort : sicherungsOrte(echterPfad)) {
        const bool nebenan = ort == ordnerVon(echterPfad);
        if (!nebenan && !zustandsordnerAnlegen(ort)) break;
        Zwischendatei datei;
        if (!zwischendateiAnlegen(ort, modus & 0666, datei)) {
            fehler = errno;
            // Der Ordner erlaubt keine neue Datei: dann im Zustandsordner.
            if (nebenan && (fehler == EACCES || fehler == EPERM || fehler == EROFS)) continue;
            wirf(fehler, pfad);
        }
        try {
            schreibeAlles(*datei.fd, alt.constData(), alt.size(), pfad);
            sichern(*datei.fd, pfad);
        } catch (const EAFehler&) {
            datei.Verwerfen();
            throw;
        }
        // Nie eine fremde Sicherung ersetzen.
        if (!datei.Benennen(ort + '/' + name)) {
            const int err = errno;
            datei.Verwerfen();
            wirf(err, pfad);
        }
        ordnerSichern(ort);
        return datei;
    }
    wirf(fehler != 0 ? fehler : errno, pfad);
}

// Schreibt an Ort und Stelle: fuer Dateien, deren Ordner keine neue Datei
// erlaubt, die einem anderen gehoeren, deren Attribute sich nicht uebertragen
// lassen oder die mehrere Namen haben. Eine Kopie der alten Fassung liegt auf
// der Platte, bis die neue es tut; scheitert das Schreiben, wird die alte sofort
// zurueckgeschrieben.
void anOrtUndStelle(const QString& ziel, const QByteArray& inhalt) {
    const QByteArray p = systemPfad(ziel);
    char echt[PATH_MAX];
    if (!::realpath(p.constData(), echt)) wirf(errno, ziel);
    Fd fd(oeffne(p, O_RDWR));
    if (!fd.Offen()) {
        // Schreiben ohne Lesen: die alte Fassung wird trotzdem gebraucht.
        wirf(errno, ziel);
    }
    const QByteArray alt = liesAlles(*fd, ziel);
    struct stat st {};
    if (::fstat(*fd, &st) != 0) wirf(errno, ziel);
    Zwischendatei sicherung = sicherungAnlegen(QByteArray(echt), alt, st.st_mode, ziel);
    schritt(Speicherschritt::SicherungAngelegt);
    try {
        anOrtSchreiben(*fd, inhalt, ziel, true);
    } catch (const EAFehler&) {
        try {
            anOrtSchreiben(*fd, alt, ziel, false); // passte vorher hinein, passt also wieder
            sicherung.Verwerfen();
        } catch (const EAFehler&) {
            // Die Sicherung bleibt: das naechste Oeffnen legt sie zurueck.
        }
        throw;
    }
    schritt(Speicherschritt::Geschrieben);
    const int err = fd.SchliessenMitFehler();
    if (err != 0) wirf(err, ziel);
    const QByteArray ort = ordnerVon(sicherung.name);
    sicherung.Verwerfen();
    // Ohne das koennte die Sicherung nach einem Absturz wieder auftauchen und die
    // neue Fassung ersetzen.
    ordnerSichern(ort);
    aufraeumen(ordnerVon(QByteArray(echt)));
}

// Folgt symbolischen Verweisen bis zur Datei, auch wenn es sie noch nicht gibt:
// geschrieben wird das Ziel, der Verweis bleibt. In einem fuer alle beschreib-
// baren Ordner mit Sticky-Bit (/tmp) gilt ein Verweis nur, wenn er dem Benutzer
// oder dem Besitzer des Ordners gehoert: sonst koennte jeder dort einen Verweis
// auf eine Datei des Benutzers legen, die das Programm dann ueberschriebe.
QString verweiseAufloesen(const QString& pfad) {
    QString p = pfad;
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        if (::lstat(systemPfad(p).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        struct stat ordner {};
        if (::stat(ordnerVon(systemPfad(p)).constData(), &ordner) != 0) wirf(errno, pfad);
        if ((ordner.st_mode & S_ISVTX) && (ordner.st_mode & S_IWOTH) && st.st_uid != ::geteuid() &&
            st.st_uid != ordner.st_uid)
            wirf(EACCES, pfad);
        QByteArray ziel(4096, '\0');
        const ssize_t n = ::readlink(systemPfad(p).constData(), ziel.data(), size_t(ziel.size()));
        if (n < 0) return p;
        const QString z = QFile::decodeName(ziel.left(n));
        p = z.startsWith(QLatin1Char('/')) ? z : QFileInfo(p).absolutePath() + QLatin1Char('/') + z;
    }
    wirf(ELOOP, pfad);
}

// Liste der Namen erweiterter Attribute; false mit errno bei einem Fehler.
bool attributNamen(int fd, QList<QByteArray>& namen) {
    namen.clear();
    for (int versuch = 0; versuch < 5; ++versuch) {
        const ssize_t n = ::flistxattr(fd, nullptr, 0);
        if (n < 0) {
            // Ein Dateisystem ohne erweiterte Attribute hat keine.
            return errno == ENOTSUP;
        }
        QByteArray liste(n, '\0');
        const ssize_t k = ::flistxattr(fd, liste.data(), size_t(n));
        if (k < 0) {
            if (errno == ERANGE) continue;
            return false;
        }
        for (const QByteArray& name : liste.left(k).split('\0'))
            if (!name.isEmpty()) namen << name;
        return true;
    }
    errno = ERANGE;
    return false;
}

bool attributWert(int fd, const QByteArray& name, QByteArray& wert) {
    for (int versuch = 0; versuch < 5; ++versuch) {
        const ssize_t n = ::fgetxattr(fd, name.constData(), nullptr, 0);
        if (n < 0) return false;
        wert = QByteArray(n, '\0');
        const ssize_t k = ::fgetxattr(fd, name.constData(), wert.data(), size_t(n));
        if (k >= 0) {
            wert.truncate(k);
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

// Gibt der neuen Fassung Besitzer, Gruppe, Rechte und erweiterte Attribute der
// alten. false, wo das nicht ganz gelingt.
bool eigenschaftenUebernehmen(int neu, int altFd, const struct stat& alt) {
    // Was der Kern der neuen Datei gab (etwa die Gruppe eines Ordners mit
    // Set-Group-ID), wird mit der alten verglichen, nicht mit dem Benutzer.
    struct stat jetzt {};
    if (::fstat(neu, &jetzt) != 0) return false;
    const uid_t besitzer = jetzt.st_uid != alt.st_uid ? alt.st_uid : uid_t(-1);
    const gid_t gruppe = jetzt.st_gid != alt.st_gid ? alt.st_gid : gid_t(-1);
    if ((besitzer != uid_t(-1) || gruppe != gid_t(-1)) && ::fchown(neu, besitzer, gruppe) != 0)
        return false;

    // Alle erweiterten Attribute, die Zugriffsliste (system.posix_acl_access)
    // eingeschlossen; was der Kern der neuen mitgab (die Vorgabeliste des
    // Ordners), die alte aber nicht hatte, kommt weg.
    QList<QByteArray> alteNamen, neueNamen;
    if (!attributNamen(altFd, alteNamen) || !attributNamen(neu, neueNamen)) return false;
    for (const QByteArray& name : neueNamen) {
        if (alteNamen.contains(name)) continue;
        // Sicherheitsetiketten vergibt die Richtlinie des Systems.
        if (::fremovexattr(neu, name.constData()) != 0 && !name.startsWith("security."))
            return false;
    }
    for (const QByteArray& name : alteNamen) {
        QByteArray wert;
        if (!attributWert(altFd, name, wert)) return false;
        if (::fsetxattr(neu, name.constData(), wert.constData(), size_t(wert.size()), 0) != 0)
            return false;
    }
    // Zuletzt die Rechte: ein Besitzerwechsel loescht Set-User- und Set-Group-ID.
    return ::fchmod(neu, alt.st_mode & 07777) == 0;
}
} // namespace

void SetzeSpeicherprobe(const Speicherprobe* probe) {
    probe_ = probe;
}

Lesedatei::Lesedatei(const QString& pfad) : pfad_(pfad) {
    fd_ = unterbrochenesSchreibenBeheben(pfad, true);
    if (fd_ >= 0) return; // die alte Fassung aus der Sicherung
    // Ohne zu warten geoeffnet: eine benannte Pipe blockierte sonst das Programm.
    Fd fd(oeffne(systemPfad(pfad), O_RDONLY | O_NONBLOCK));
    if (!fd.Offen()) wirf(errno, pfad);
    struct stat st {};
    int err = ::fstat(*fd, &st) != 0 ? errno : 0;
    // Pipes, Geraete und Sockets sind keine Dateien: /dev/zero etwa liefe nie
    // zu Ende. (Ein Ordner scheitert beim Lesen.)
    if (err == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) err = EACCES;
    if (err != 0) wirf(err, pfad);
    ::fcntl(*fd, F_SETFL, ::fcntl(*fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd.Abgeben();
}

Lesedatei::~Lesedatei() {
    if (fd_ >= 0) ::close(fd_);
}

qsizetype Lesedatei::Lies(char* ziel, qsizetype n) {
    for (;;) {
        const ssize_t k = ::read(fd_, ziel, static_cast<size_t>(n));
        if (k >= 0) return k;
        if (errno != EINTR) wirf(errno, pfad_);
    }
}

QByteArray Lesedatei::LiesAlles() {
    return liesAlles(fd_, pfad_);
}

QByteArray LeseGanzeDatei(const QString& pfad) {
    return Lesedatei(pfad).LiesAlles();
}

void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt) {
    const QString ziel = verweiseAufloesen(pfad);
    const QByteArray zielPfad = systemPfad(ziel);
    const QByteArray ordner = systemPfad(QFileInfo(ziel).absolutePath());

    struct stat alt {};
    const bool vorhanden = ::stat(zielPfad.constData(), &alt) == 0;
    Fd altFd;
    if (vorhanden) {
        if (S_ISDIR(alt.st_mode)) wirf(EISDIR, ziel);
        // Nur gewoehnliche Dateien: eine Pipe oder ein Geraet wuerde blockieren.
        if (!S_ISREG(alt.st_mode)) wirf(EACCES, ziel);
        // Eine schreibgeschuetzte Datei bleibt geschuetzt, auch wenn der Ordner
        // das Umbenennen erlauben wuerde.
        if (::access(zielPfad.constData(), W_OK) != 0) wirf(errno, ziel);
        unterbrochenesSchreibenBeheben(ziel, false);
        // Mehrere Namen: ein Umbenennen trennte sie.
        if (alt.st_nlink > 1) return anOrtUndStelle(ziel, inhalt);
        // Die alte Fassung bleibt offen: ihre Attribute werden kopiert, und erst
        // das Schliessen nach dem Umbenennen gibt ihre Bloecke frei.
        altFd = Fd(oeffne(zielPfad, O_RDONLY | O_NONBLOCK));
        if (!altFd.Offen()) return anOrtUndStelle(ziel, inhalt);
    }

    // Die neue Fassung entsteht daneben, unbenannt, wo es geht; bis sie fertig
    // ist, nur fuer den Benutzer lesbar.
    Zwischendatei neu;
    if (!zwischendateiAnlegen(ordner, vorhanden ? 0600 : 0666, neu)) {
        const int err = errno;
        // Der Ordner erlaubt keine neue Datei, die Datei selbst ist beschreibbar.
        if (vorhanden && (err == EACCES || err == EPERM || err == EROFS))
            return anOrtUndStelle(ziel, inhalt);
        wirf(err, ziel);
    }
    schritt(Speicherschritt::Angelegt);
    auto aufgeben = [&](int err) {
        neu.Verwerfen();
        wirf(err, ziel);
    };
    if (vorhanden && !eigenschaftenUebernehmen(*neu.fd, *altFd, alt)) {
        neu.Verwerfen();
        return anOrtUndStelle(ziel, inhalt);
    }
    try {
        schreibeAlles(*neu.fd, inhalt.constData(), inhalt.size(), ziel);
    } catch (const EAFehler&) {
        neu.Verwerfen();
        throw;
    }
    if (::fsync(*neu.fd) != 0) aufgeben(errno);
    schritt(Speicherschritt::Geschrieben);

    // Erst jetzt, fertig geschrieben, bekommt eine unbenannte Datei einen Namen;
    // Benennen und Umbenennen folgen unmittelbar aufeinander.
    if (!kurzBenennen(ordner, neu)) aufgeben(errno);
    schritt(Speicherschritt::Benannt);
    if (::rename(neu.name.constData(), zielPfad.constData()) != 0) aufgeben(errno);
    neu.name.clear();
    schritt(Speicherschritt::Umbenannt);
    const int err = neu.fd.SchliessenMitFehler();
    altFd.Schliessen();
    if (err != 0) wirf(err, ziel);
    aufraeumen(ordner);
    // Auch der neue Name soll einen Absturz ueberstehen.
    ordnerSichern(ordner);
}

QString Ordnerteil(const QString& pfad) {
    const qsizetype i = pfad.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : pfad.left(i + 1);
}
