#include "Attribute.h"

#include <QByteArray>
#include <QList>
#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
// Liste der Namen erweiterter Attribute; false bei einem Fehler.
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
} // namespace

bool EigenschaftenUebernehmen(int neu, int altFd, const struct stat& alt) {
    // Was der Kern der neuen Datei gab (etwa die Gruppe eines Ordners mit
    // Set-Group-ID), wird mit der alten verglichen, nicht mit dem Benutzer.
    struct stat jetzt {};
    if (::fstat(neu, &jetzt) != 0) return false;
    const uid_t besitzer = jetzt.st_uid != alt.st_uid ? alt.st_uid : uid_t(-1);
    const gid_t gruppe = jetzt.st_gid != alt.st_gid ? alt.st_gid : gid_t(-1);
    if ((besitzer != uid_t(-1) || gruppe != gid_t(-1)) && ::fchown(neu, besitzer, gruppe) != 0)
        return false;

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
    if (::fchmod(neu, alt.st_mode & 07777) != 0) return false;
    // Ein Benutzer ausserhalb der Gruppe darf Set-Group-ID nicht setzen; der Kern
    // laesst es dann stillschweigend weg.
    return ::fstat(neu, &jetzt) == 0 && (jetzt.st_mode & 07777) == (alt.st_mode & 07777);
}
