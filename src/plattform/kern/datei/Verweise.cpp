/*
 * Follows a chain of links one lstat and readlink at a time, because the ownership rule must be
 * checked for each link before it is followed.
 */
#include "Verweise.h"

#include "Systemaufrufe.h"

#include <sys/stat.h>
#include <unistd.h>

QByteArray VerweiseAufloesen(const QByteArray& pfad) {
    QByteArray p = pfad;
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        // A name that does not exist ends the search too, so a new file can be created there.
        if (::lstat(p.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        struct stat ordner {};
        Pruefe(::stat(OrdnerVon(p).constData(), &ordner) == 0);
        if ((ordner.st_mode & S_ISVTX) && (ordner.st_mode & S_IWOTH) && st.st_uid != ::geteuid() &&
            st.st_uid != ordner.st_uid)
            WirfSystemfehler(EACCES);
        QByteArray ziel(4096, '\0');
        const ssize_t n = ::readlink(p.constData(), ziel.data(), size_t(ziel.size()));
        if (n < 0) return p;
        ziel.truncate(n);
        // A relative target counts from the link's own folder: "/a/l" pointing to "b" becomes
        // "/a/b".
        p = ziel.startsWith('/') ? ziel : OrdnerVon(p) + '/' + ziel;
    }
    WirfSystemfehler(ELOOP);
}
