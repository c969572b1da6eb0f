#include "Dateien.h"

#include "Fehler.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray systemPfad(const QString& pfad) {
    return QFile::encodeName(pfad);
}

[[noreturn]] void wirf(int err, const QString& pfad) {
    throw EAFehler::AusErrno(err, pfad);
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
} // namespace

Lesedatei::Lesedatei(const QString& pfad) : pfad_(pfad) {
    // Ohne zu warten geoeffnet: eine benannte Pipe blockierte sonst das Programm.
    do {
        fd_ = ::open(systemPfad(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) wirf(errno, pfad);
    struct stat st {};
    int err = ::fstat(fd_, &st) != 0 ? errno : 0;
    // Pipes, Geraete und Sockets sind keine Dateien: /dev/zero etwa liefe nie
    // zu Ende. (Ein Ordner scheitert beim Lesen.)
    if (err == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) err = EACCES;
    if (err != 0) {
        ::close(fd_);
        fd_ = -1;
        wirf(err, pfad);
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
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

QByteArray LeseGanzeDatei(const QString& pfad, qsizetype grenze) {
    Lesedatei datei(pfad);
    QByteArray inhalt;
    char puffer[65536];
    while (const qsizetype k = datei.Lies(puffer, sizeof puffer)) {
        inhalt.append(puffer, k);
        if (grenze >= 0 && inhalt.size() > grenze) wirf(EFBIG, pfad);
    }
    return inhalt;
}

namespace {
// Folgt symbolischen Verweisen bis zur Datei, auch wenn es sie noch nicht gibt:
// geschrieben wird das Ziel, der Verweis bleibt.
QString verweiseAufloesen(const QString& pfad) {
    QString p = pfad;
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        if (::lstat(systemPfad(p).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        QByteArray ziel(4096, '\0');
        const ssize_t n = ::readlink(systemPfad(p).constData(), ziel.data(), size_t(ziel.size()));
        if (n < 0) return p;
        const QString z = QFile::decodeName(ziel.left(n));
        p = z.startsWith(QLatin1Char('/')) ? z : QFileInfo(p).absolutePath() + QLatin1Char('/') + z;
    }
    wirf(ELOOP, pfad);
}

void sichern(int fd, const QString& pfad) {
    if (::fsync(fd) != 0) wirf(errno, pfad);
}

// Schreibt an Ort und Stelle: fuer Dateien, deren Ordner keine neue Datei
// erlaubt, die einem anderen gehoeren oder mehrere Namen haben. Der alte Inhalt
// bleibt im Speicher und wird zurueckgeschrieben, wenn das Schreiben scheitert.
void anOrtUndStelle(const QString& ziel, const QByteArray& inhalt) {
    const QByteArray alt = LeseGanzeDatei(ziel);
    int fd;
    do {
        fd = ::open(systemPfad(ziel).constData(), O_WRONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) wirf(errno, ziel);
    auto schreiben = [&](const QByteArray& bytes) {
        if (::lseek(fd, 0, SEEK_SET) != 0) wirf(errno, ziel);
        schreibeAlles(fd, bytes.constData(), bytes.size(), ziel);
        if (::ftruncate(fd, bytes.size()) != 0) wirf(errno, ziel);
        sichern(fd, ziel);
    };
    try {
        schreiben(inhalt);
    } catch (const EAFehler&) {
        try {
            schreiben(alt); // passte vorher hinein, passt also wieder
        } catch (const EAFehler&) {
        }
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) wirf(errno, ziel);
}

// Ein kurzer, freier Name im Ordner fuer die fertige neue Fassung.
QByteArray kurzerName(const QString& ordner) {
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = systemPfad(ordner + QLatin1String("/.paukaro-"));
    for (int i = 0; i < 8; ++i)
        name += zeichen[QRandomGenerator::global()->bounded(36)];
    return name;
}

// Zwischen dem Benennen der fertigen Fassung und dem Umbenennen liegen nur zwei
// Systemaufrufe; ein Absturz genau dort laesst sie unter ihrem kurzen Namen
// zurueck, vollstaendig. Das naechste Speichern im Ordner raeumt solche Reste
// weg, sobald sie aelter sind als ein laufendes Speichern je braucht.
void aufraeumen(const QString& ordner) {
    const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
    QDirIterator it(ordner, {QStringLiteral(".paukaro-*")}, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.fileName().size() != 17 || info.isSymLink()) continue;
        if (jetzt - info.lastModified().toSecsSinceEpoch() < 10) continue;
        ::unlink(systemPfad(info.absoluteFilePath()).constData());
    }
}

// Legt eine unbenannte Datei im Ordner an (O_TMPFILE): stirbt das Programm,
// bleibt von ihr nichts zurueck. -1, wo das nicht geht (auch wo das Dateisystem
// es nicht kann).
int unbenannteDatei(const QString& ordner, mode_t modus) {
#ifdef O_TMPFILE
    int fd;
    do {
        fd = ::open(systemPfad(ordner).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modus);
    } while (fd < 0 && errno == EINTR);
    // Auch andere Fehler (kein Zugriff, kein Ordner) meldet erst der Versuch mit
    // einem Namen, mit dem Pfad der Datei.
    return fd;
#else
    Q_UNUSED(ordner);
    Q_UNUSED(modus);
    return -1;
#endif
}
} // namespace

void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt) {
    const QString ziel = verweiseAufloesen(pfad);
    const QString ordner = QFileInfo(ziel).absolutePath();

    mode_t modus = 0;
    struct stat alt {};
    const bool vorhanden = ::stat(systemPfad(ziel).constData(), &alt) == 0;
    if (vorhanden) {
        if (S_ISDIR(alt.st_mode)) wirf(EISDIR, ziel);
        // Nur gewoehnliche Dateien: eine Pipe oder ein Geraet wuerde blockieren.
        if (!S_ISREG(alt.st_mode)) wirf(EACCES, ziel);
        // Eine schreibgeschuetzte Datei bleibt geschuetzt, auch wenn der Ordner
        // das Umbenennen erlauben wuerde.
        if (::access(systemPfad(ziel).constData(), W_OK) != 0) wirf(errno, ziel);
        modus = alt.st_mode & 07777;
        // Mehrere Namen: ein Umbenennen trennte sie.
        if (alt.st_nlink > 1) return anOrtUndStelle(ziel, inhalt);
    } else {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        modus = 0666 & ~maske;
    }

    // Die neue Fassung entsteht daneben, unbenannt, wo es geht.
    int fd = unbenannteDatei(ordner, modus);
    QByteArray name; // nur bei einer benannten Zwischendatei
    if (fd < 0) {
        name = kurzerName(ordner) + "XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
    }
    if (fd < 0) {
        const int err = errno;
        // Der Ordner erlaubt keine neue Datei, die Datei selbst ist beschreibbar.
        if (vorhanden && (err == EACCES || err == EPERM)) return anOrtUndStelle(ziel, inhalt);
        wirf(err, ziel);
    }
    auto aufgeben = [&](int err) {
        ::close(fd);
        if (!name.isEmpty()) ::unlink(name.constData());
        wirf(err, ziel);
    };
    if (::fchmod(fd, modus) != 0) aufgeben(errno);
    if (vorhanden && (alt.st_uid != ::geteuid() || alt.st_gid != ::getegid()) &&
        ::fchown(fd, alt.st_uid, alt.st_gid) != 0) {
        // Besitzer oder Gruppe liessen sich nicht uebernehmen: an Ort und Stelle.
        ::close(fd);
        if (!name.isEmpty()) ::unlink(name.constData());
        return anOrtUndStelle(ziel, inhalt);
    }
    try {
        schreibeAlles(fd, inhalt.constData(), inhalt.size(), ziel);
    } catch (const EAFehler&) {
        ::close(fd);
        if (!name.isEmpty()) ::unlink(name.constData());
        throw;
    }
    if (::fsync(fd) != 0) aufgeben(errno);

    // Die alte Fassung offen halten: so gibt erst das Schliessen danach ihre Bloecke
    // frei, nicht das Umbenennen, und zwischen Benennen und Umbenennen vergeht
    // kaum Zeit.
    const int altFd =
        vorhanden ? ::open(systemPfad(ziel).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    struct AltSchliessen {
        int fd;
        ~AltSchliessen() {
            if (fd >= 0) ::close(fd);
        }
    } altSchliessen{altFd};
    if (name.isEmpty()) {
        // Erst jetzt, fertig geschrieben, bekommt die Datei einen Namen.
        const QByteArray selbst = "/proc/self/fd/" + QByteArray::number(fd);
        for (int versuch = 0;; ++versuch) {
            name = kurzerName(ordner);
            if (::linkat(AT_FDCWD, selbst.constData(), AT_FDCWD, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                break;
            const int err = errno;
            if (err != EEXIST || versuch > 20) {
                name.clear();
                aufgeben(err);
            }
        }
    }
    // Benennen und Umbenennen unmittelbar nacheinander: das Fenster, in dem ein
    // Absturz die benannte Zwischendatei zuruecklassen koennte, bleibt winzig.
    if (::rename(name.constData(), systemPfad(ziel).constData()) != 0) {
        const int err = errno;
        ::unlink(name.constData());
        ::close(fd);
        wirf(err, ziel);
    }
    if (::close(fd) != 0) wirf(errno, ziel);
    aufraeumen(ordner);
    // Auch der neue Name soll einen Absturz ueberstehen.
    const int ordnerFd = ::open(systemPfad(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
        ::fsync(ordnerFd);
        ::close(ordnerFd);
    }
}

QString Ordnerteil(const QString& pfad) {
    const qsizetype i = pfad.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : pfad.left(i + 1);
}
