#include "Dateien.h"

#include "Fehler.h"

#include <QFile>
#include <QFileInfo>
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
    do {
        fd_ = ::open(systemPfad(pfad).constData(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) wirf(errno, pfad);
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

QByteArray LeseGanzeDatei(const QString& pfad) {
    Lesedatei datei(pfad);
    QByteArray inhalt;
    char puffer[65536];
    while (const qsizetype k = datei.Lies(puffer, sizeof puffer))
        inhalt.append(puffer, k);
    return inhalt;
}

void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt) {
    // Ein symbolischer Verweis bleibt bestehen: geschrieben wird sein Ziel.
    QString ziel = pfad;
    const QFileInfo info(pfad);
    if (info.isSymLink() && info.exists()) ziel = info.canonicalFilePath();

    mode_t modus = 0;
    struct stat alt {};
    const bool vorhanden = ::stat(systemPfad(ziel).constData(), &alt) == 0;
    if (vorhanden) {
        if (S_ISDIR(alt.st_mode)) wirf(EISDIR, ziel);
        // Eine schreibgeschuetzte Datei bleibt geschuetzt, auch wenn der Ordner
        // das Umbenennen erlauben wuerde.
        if (::access(systemPfad(ziel).constData(), W_OK) != 0) wirf(errno, ziel);
        modus = alt.st_mode & 07777;
    } else {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        modus = 0666 & ~maske;
    }

    const QFileInfo zielInfo(ziel);
    QByteArray vorlage = systemPfad(zielInfo.absolutePath() + QLatin1String("/.") +
                                    zielInfo.fileName() + QLatin1String(".XXXXXX"));
    const int fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd < 0) wirf(errno, ziel);

    auto aufgeben = [&](int err) {
        ::close(fd);
        ::unlink(vorlage.constData());
        wirf(err, ziel);
    };
    if (::fchmod(fd, modus) != 0) aufgeben(errno);
    if (vorhanden && ::fchown(fd, alt.st_uid, alt.st_gid) != 0) {
        // Fremde Dateien behalten ihren Besitzer, soweit wir das duerfen.
    }
    try {
        schreibeAlles(fd, inhalt.constData(), inhalt.size(), ziel);
    } catch (const EAFehler&) {
        ::close(fd);
        ::unlink(vorlage.constData());
        throw;
    }
    if (::fsync(fd) != 0) aufgeben(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(vorlage.constData());
        wirf(err, ziel);
    }
    if (::rename(vorlage.constData(), systemPfad(ziel).constData()) != 0) {
        const int err = errno;
        ::unlink(vorlage.constData());
        wirf(err, ziel);
    }
}

QString Ordnerteil(const QString& pfad) {
    const qsizetype i = pfad.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : pfad.left(i + 1);
}
