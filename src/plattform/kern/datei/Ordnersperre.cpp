#include "Dateien.h"
#include "Systemaufrufe.h"
#include "plattform/kern/Fehler.h"

#include <QElapsedTimer>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Ordnersperre::Ordnersperre(const QString& ordner) {
    const QString pfad = ordner.isEmpty() ? QStringLiteral(".") : ordner;
    Fd fd = Oeffne(QFile::encodeName(pfad), O_RDONLY | O_DIRECTORY);
    // Ein Ordner, der sich nicht oeffnen laesst, scheitert gleich beim Zugriff
    // auf seine Datei, mit dem Fehler dort.
    if (!fd.Offen()) return;
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        switch (VersucheSperre(*fd, LOCK_EX)) {
        case Sperre::Gesperrt:
            fd_ = fd.Abgeben();
            return;
        case Sperre::KeineSperren:
            return;
        case Sperre::Belegt:
            break;
        }
        if (uhr.elapsed() > Speicherprobe::WartezeitMs()) throw EAFehler::AusErrno(EBUSY, pfad);
        ::usleep(20000);
    }
}

Ordnersperre::~Ordnersperre() {
    if (fd_ >= 0) ::close(fd_); // gibt die Sperre frei
}

bool DarfSchreiben(const QString& pfad) {
    return ::access(QFile::encodeName(pfad).constData(), W_OK) == 0;
}
