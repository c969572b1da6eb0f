/*
 * Wraps the Linux calls for saving and reading so that callers see whole transfers and a thrown
 * errno instead of short counts and EINTR. Fd owns a descriptor and hands it on by move or
 * Abgeben; opening does not throw but returns a closed Fd and leaves errno for the caller to
 * judge. Reads and writes take explicit positions, so they neither use nor move the file offset.
 * Hints to the kernel may fail without consequence, whereas a failed Sichern throws.
 */
#include "Systemaufrufe.h"

#include "Speicherprobe.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

void WirfSystemfehler(int err) {
    throw Systemfehler{err};
}

Fd& Fd::operator=(Fd&& anderer) noexcept {
    if (this != &anderer) {
        Schliessen();
        fd_ = anderer.Abgeben();
    }
    return *this;
}

void Fd::Schliessen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Fd::SchliessenGeprueft() {
    // Ownership ends before the close is checked: if Pruefe throws, the destructor finds -1 and
    // cannot close a number that another thread may have been given meanwhile.
    const int fd = Abgeben();
    if (fd >= 0) Pruefe(::close(fd) == 0);
}

int Fd::Abgeben() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

Fd Kopie(int fd) {
    Fd kopie(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    Pruefe(kopie.Offen());
    return kopie;
}

QList<QByteArray> Eintraege(int ordner, bool (*passt)(const QByteArray& name)) {
    // Eine eigene Oeffnung: ein kopierter Deskriptor teilte die Leseposition.
    Fd eigene = OeffneIn(ordner, ".", O_RDONLY | O_DIRECTORY);
    DIR* d = eigene.Offen() ? ::fdopendir(*eigene) : nullptr;
    if (!d) return {};
    // From here closedir closes the descriptor; keeping it in eigene as well would close it twice.
    eigene.Abgeben();
    QList<QByteArray> namen;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != ".." && passt(name)) namen << name;
    }
    ::closedir(d);
    return namen;
}

Fd OeffneIn(int ordner, const QByteArray& name, int flags, mode_t modus) {
    int fd;
    do {
        fd = ::openat(ordner < 0 ? AT_FDCWD : ordner, name.constData(), flags | O_CLOEXEC, modus);
    } while (fd < 0 && errno == EINTR);
    return Fd(fd);
}

Fd Oeffne(const QByteArray& pfad, int flags, mode_t modus) {
    return OeffneIn(-1, pfad, flags, modus);
}

void SchreibeAb(int fd, const char* daten, qint64 n, qint64 pos) {
    while (n > 0) {
        // pwrite may take fewer bytes than asked, so the loop moves on by k. The cap of 1 GiB
        // stays below what Linux transfers in one call; 2.5 GiB need at least three rounds.
        const ssize_t k = ::pwrite(fd, daten, size_t(std::min<qint64>(n, 1 << 30)), pos);
        if (k < 0) {
            if (errno == EINTR) continue;
            WirfSystemfehler(errno);
        }
        daten += k;
        n -= k;
        pos += k;
    }
}

void SchreibeAbUndStosseAn(int fd, const char* daten, qint64 n, qint64 pos) {
    constexpr qint64 Stueck = 4 << 20;
    for (qint64 a = 0; a < n; a += Stueck) {
        const qint64 k = std::min(Stueck, n - a);
        SchreibeAb(fd, daten + a, k, pos + a);
        ::sync_file_range(fd, pos + a, k, SYNC_FILE_RANGE_WRITE);
    }
}

qint64 LiesAb(int fd, char* ziel, qint64 n, qint64 pos) {
    qint64 gelesen = 0;
    while (gelesen < n) {
        const ssize_t k =
            ::pread(fd, ziel + gelesen, size_t(std::min<qint64>(n - gelesen, 1 << 30)), pos);
        if (k < 0) {
            if (errno == EINTR) continue;
            WirfSystemfehler(errno);
        }
        if (k == 0) break;
        gelesen += k;
        pos += k;
    }
    return gelesen;
}

void GrosseSeiten(QByteArray& puffer) {
    // Nur der Teil, der ganze 2-MiB-Seiten fuellt; was der Kern nicht kann,
    // bleibt, wie es ist.
    constexpr quintptr Seite = quintptr(2) << 20;
    // Rounds the start up and the end down to 2 MiB: a buffer from 3 to 9 MiB yields 4 to 8 MiB,
    // two pages. One from 3 to 5 MiB yields 4 to 4 and is left alone.
    const auto anfang = (reinterpret_cast<quintptr>(puffer.data()) + Seite - 1) & ~(Seite - 1);
    const auto ende =
        (reinterpret_cast<quintptr>(puffer.data()) + quintptr(puffer.capacity())) & ~(Seite - 1);
    if (ende > anfang)
        (void)::madvise(reinterpret_cast<void*>(anfang), size_t(ende - anfang), MADV_HUGEPAGE);
}

QByteArray LiesBisEnde(int fd, qint64 pos) {
    QByteArray inhalt;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > pos && st.st_size < (qint64(1) << 40)) {
        // Was die Datei jetzt hat, am Stueck in seinen Platz; nur was danach noch
        // hinzukam, ueber den kleinen Puffer.
        const qsizetype erwartet = qsizetype(st.st_size - pos);
        inhalt.reserve(erwartet);
        // Has to come after reserve, which fixes the address, and before LiesAb first touches the
        // pages; resize stays within the capacity and does not move the buffer.
        GrosseSeiten(inhalt);
        inhalt.resize(erwartet);
        const qint64 k = LiesAb(fd, inhalt.data(), erwartet, pos);
        inhalt.resize(qsizetype(k));
        if (k < erwartet) return inhalt;
        pos += k;
    }
    char puffer[65536];
    for (qint64 k; (k = LiesAb(fd, puffer, sizeof puffer, pos)) > 0; pos += k)
        inhalt.append(puffer, qsizetype(k));
    return inhalt;
}

void ImHintergrundSchliessen(Fd fd, qint64 groesse) {
    // Das Freigeben kostet etwa 1 us je Block einer Datei, die schon auf der
    // Platte lag; ein Faden etwa 40 us.
    constexpr qint64 ImHintergrundAb = qint64(256) << 10;
    if (groesse < ImHintergrundAb) return;
    try {
        std::thread([f = std::move(fd)]() mutable { f.Schliessen(); }).detach();
    } catch (const std::system_error&) {
        // Kein Faden zu haben: dann hier (fd ist dann noch offen).
    }
}

void Sichern(int fd) {
    Speicherprobe::Gesichert(fd);
    // Die Daten und was zu ihrem Lesen noetig ist (Groesse, Bloecke), ohne Zeiten.
    Pruefe(::fdatasync(fd) == 0);
}

void OrdnerSichern(int ordner) {
    if (ordner < 0) return;
    Speicherprobe::Gesichert(ordner);
    ::fsync(ordner);
}

QByteArray OrdnerVon(const QByteArray& pfad) {
    const qsizetype i = pfad.lastIndexOf('/');
    return i < 0 ? QByteArray(".") : i == 0 ? QByteArray("/") : pfad.left(i);
}

QByteArray NameVon(const QByteArray& pfad) {
    // Without a slash lastIndexOf gives -1, and mid(0) is the whole path. "a/" gives an empty
    // name, which zielPruefen rejects with EISDIR.
    return pfad.mid(pfad.lastIndexOf('/') + 1);
}

Sperre VersucheSperre(int fd, int art) {
    if (Speicherprobe::OhneSperren()) return Sperre::KeineSperren;
    for (;;) {
        // The lock belongs to the opening, not to the process: a second open of the same file
        // conflicts even within this program, while a Kopie shares the lock.
        if (::flock(fd, art | LOCK_NB) == 0) return Sperre::Gesperrt;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return Sperre::Belegt;
        return Sperre::KeineSperren; // ENOLCK, EOPNOTSUPP: kein Schutz moeglich
    }
}
