/*
 * Builds a new file out of sight and gives it its name in one step. Anlegen prefers an unnamed
 * file and falls back to a temporary name; either way it tries to lock the file. The caller writes
 * through Datei and then ends with Ersetze, or with Benennen and Uebergeben. The member name_
 * carries the state: while it is set, the destructor unlinks that name, and once it is empty
 * nothing is removed. ZwischendateienAufraeumen collects what a process left behind when its
 * destructor did not run, and uses the locks to spot files still in use.
 */
#include "Zwischendatei.h"

#include "Privatordner.h"
#include "Speicherprobe.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool gleicheDatei(const struct stat& a, const struct stat& b) {
    // Inode numbers are unique only within one file system, so the device has to match as well.
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// Unter einem Namen angelegt: gesperrt, und der Name zeigt noch auf sie (ein
// Aufraeumen eines anderen Prozesses koennte die ungesperrte Datei entfernt
// haben). Ein geschlossenes Fd, wo nicht.
Fd benanntAnlegen(int ordner, const QByteArray& name, mode_t modus) {
    Fd fd = OeffneIn(ordner, name, O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW, modus);
    if (!fd.Offen()) return fd;
    VersucheSperre(*fd, LOCK_EX);
    struct stat offen {
    }, benannt{};
    if (::fstat(*fd, &offen) == 0 &&
        ::fstatat(ordner, name.constData(), &benannt, AT_SYMLINK_NOFOLLOW) == 0 &&
        gleicheDatei(offen, benannt))
        return fd;
    // Reported like a name already taken, so that Anlegen tries another one instead of giving up.
    errno = EEXIST;
    return Fd();
}
} // namespace

Zwischendatei::Zwischendatei(Fd ordner, Fd fd, QByteArray name)
    : ordner_(std::move(ordner)), fd_(std::move(fd)), name_(std::move(name)) {}

Zwischendatei::Zwischendatei(Zwischendatei&& andere) noexcept
    : ordner_(std::move(andere.ordner_)), fd_(std::move(andere.fd_)),
      name_(std::move(andere.name_)) {
    // The moved-from object still runs its destructor and must not unlink the file that now
    // belongs to this one.
    andere.name_.clear();
}

Zwischendatei::~Zwischendatei() {
    // An unnamed file needs no unlink: the system frees it when its last descriptor closes.
    if (!name_.isEmpty() && ordner_.Offen()) ::unlinkat(*ordner_, name_.constData(), 0);
}

Zwischendatei Zwischendatei::Anlegen(int ordner, mode_t modus) {
    if (!Speicherprobe::OhneUnbenannteDateien()) {
        Fd fd = OeffneIn(ordner, ".", O_TMPFILE | O_WRONLY, modus);
        if (fd.Offen()) {
            VersucheSperre(*fd, LOCK_EX);
            return Zwischendatei(Kopie(ordner), std::move(fd), {});
        }
        // Dateisysteme ohne unbenannte Dateien (vfat, exFAT, NFS) melden das
        // unterschiedlich; alle anderen Fehler meldet der Versuch mit Namen.
    }
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QByteArray name = ZwischenName();
        Fd fd = benanntAnlegen(ordner, name, modus);
        if (fd.Offen()) return Zwischendatei(Kopie(ordner), std::move(fd), name);
        // Only a name conflict is worth another attempt; errors such as EACCES or ENOSPC would
        // come back each time.
        if (errno != EEXIST) WirfSystemfehler(errno);
    }
    WirfSystemfehler(EEXIST);
}

void Zwischendatei::Benennen(const QByteArray& neu) {
    // An unnamed file can only be linked, here through its entry in /proc, which AT_SYMLINK_FOLLOW
    // resolves to the open file. Like RENAME_NOREPLACE, linkat fails with EEXIST instead of
    // replacing. In the second branch an errno other than EINVAL or ENOSYS skips the fallback and
    // is thrown unchanged.
    if (name_.isEmpty()) {
        const QByteArray selbst = "/proc/self/fd/" + QByteArray::number(*fd_);
        Pruefe(::linkat(AT_FDCWD, selbst.constData(), *ordner_, neu.constData(),
                        AT_SYMLINK_FOLLOW) == 0);
    } else if (::renameat2(*ordner_, name_.constData(), *ordner_, neu.constData(),
                           RENAME_NOREPLACE) != 0) {
        // Dateisysteme ohne RENAME_NOREPLACE: verweisen, dann den alten Namen weg.
        Pruefe((errno == EINVAL || errno == ENOSYS) &&
               ::linkat(*ordner_, name_.constData(), *ordner_, neu.constData(), 0) == 0);
        ::unlinkat(*ordner_, name_.constData(), 0);
    }
    // Set only after success: if a step above throws, name_ still holds the former name and the
    // destructor cleans up under it.
    name_ = neu;
}

void Zwischendatei::Zwischenbenennen() {
    if (!name_.isEmpty()) return;
    for (int versuch = 0; versuch < 100; ++versuch) {
        try {
            Benennen(ZwischenName());
            return;
        } catch (const Systemfehler& f) {
            if (f.err != EEXIST) throw;
        }
    }
    WirfSystemfehler(EEXIST);
}

void Zwischendatei::Ersetze(const QByteArray& ziel) {
    // linkat cannot replace an existing file but renameat can, so an unnamed file first needs a
    // name to be renamed from. Other processes then see either the old file or the complete new
    // one under ziel.
    Zwischenbenennen();
    Speicherprobe::Schritt(Speicherschritt::Benannt);
    Pruefe(::renameat(*ordner_, name_.constData(), *ordner_, ziel.constData()) == 0);
    // The temporary name no longer exists; with name_ empty the destructor leaves the folder
    // alone.
    name_.clear();
    Speicherprobe::Schritt(Speicherschritt::Umbenannt);
}

void ZwischendateienAufraeumen(int ordner) {
    for (const QByteArray& name : Eintraege(ordner, IstEigenerZwischenName)) {
        const Fd fd = OeffneIn(ordner, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        struct stat offen {
        }, benannt{};
        // The link count must be 1: a process that stopped between linkat and unlinkat in Benennen
        // leaves two names for one file, and such a file is not touched.
        if (!fd.Offen() || ::fstat(*fd, &offen) != 0 || !S_ISREG(offen.st_mode) ||
            offen.st_uid != ::geteuid() || offen.st_nlink != 1)
            continue;
        // In Arbeit, oder ohne Sperren nicht zu entscheiden: bleibt.
        if (VersucheSperre(*fd, LOCK_EX) != Sperre::Gesperrt) continue;
        // The name may have been renamed or reused since it was opened, so it is removed only if
        // it still leads to the locked file.
        if (::fstatat(ordner, name.constData(), &benannt, AT_SYMLINK_NOFOLLOW) == 0 &&
            gleicheDatei(offen, benannt))
            ::unlinkat(ordner, name.constData(), 0);
    }
}
