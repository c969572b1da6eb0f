#include "Dateien.h"
#include "Systemaufrufe.h"
#include "Verweise.h"
#include "Wiederherstellen.h"
#include "plattform/kern/Fehler.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Lesedatei::Lesedatei(const QString& pfad) : pfad_(pfad) {
    try {
        const QByteArray ziel = VerweiseAufloesen(QFile::encodeName(pfad));
        // Ohne zu warten geoeffnet: eine benannte Pipe blockierte sonst das Programm.
        Fd fd = Oeffne(ziel, O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
        Pruefe(fd.Offen());
        struct stat st {};
        Pruefe(::fstat(*fd, &st) == 0);
        // Pipes, Geraete und Sockets sind keine Dateien: /dev/zero etwa liefe nie
        // zu Ende. (Ein Ordner scheitert beim Lesen.)
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) WirfSystemfehler(EACCES);
        if (S_ISREG(st.st_mode)) {
            if (std::optional<AlteFassung> alt = Nachsehen(*fd, true)) fd = std::move(alt->fd);
            SicherungenAufraeumen();
        }
        ::fcntl(*fd, F_SETFL, ::fcntl(*fd, F_GETFL) & ~O_NONBLOCK);
        fd_ = fd.Abgeben();
    } catch (const Systemfehler& f) {
        throw EAFehler::AusErrno(f.err, pfad);
    }
}

Lesedatei::~Lesedatei() {
    if (fd_ >= 0) ::close(fd_);
}

qsizetype Lesedatei::Lies(char* ziel, qsizetype n) {
    for (;;) {
        const ssize_t k = ::read(fd_, ziel, static_cast<size_t>(n));
        if (k >= 0) return k;
        if (errno != EINTR) throw EAFehler::AusErrno(errno, pfad_);
    }
}

QByteArray Lesedatei::LiesAlles() {
    try {
        // Ab der Stelle, an der das Lesen steht (bei einer Sicherung hinter ihrem Kopf).
        return LiesBisEnde(fd_, ::lseek(fd_, 0, SEEK_CUR));
    } catch (const Systemfehler& f) {
        throw EAFehler::AusErrno(f.err, pfad_);
    }
}

QByteArray LeseGanzeDatei(const QString& pfad) {
    return Lesedatei(pfad).LiesAlles();
}

QString Ordnerteil(const QString& pfad) {
    const qsizetype i = pfad.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : pfad.left(i + 1);
}
