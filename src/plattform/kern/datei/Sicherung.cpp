/*
 * Keeps a file's old version as a backup that can be checked later. Sicherungsentwurf first stores
 * the old bytes behind a gap left for the header; Fertigstellen then fills that gap, brings
 * everything to disk and only then gives the backup its name. On disk the order is fixed header,
 * path, one 8-byte sum per block of the new version, zero padding, header sum, old bytes.
 * SicherungOeffnen checks everything up to the header sum, AlteBytesStimmen the old bytes after
 * it, so a reader needs both before relying on the content.
 */
#include "Sicherung.h"

#include "Privatordner.h"
#include "Pruefsumme.h"
#include "Speicherprobe.h"
#include "Zwischendatei.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {
// Exactly eight characters without a terminating zero, so it is copied and compared by sizeof, not
// as a C string.
constexpr char Kennung[8] = {'P', 'A', 'U', 'K', 'S', 'I', 'C', '1'};
constexpr char Endung[] = ".sicherung";
// Groesser wird keine Lektion; so bleibt auch der Kopf einer unsinnigen Datei klein.
constexpr std::uint64_t GroessteFassung = std::uint64_t(1) << 36;
constexpr std::uint64_t LaengsterPfad = 65536;

// Bits in merkmale: with both present it is 3. They tell a value that is really zero from one the
// file system did not supply.
constexpr std::uint64_t HatEntstehung = 1, HatGeneration = 2;

// Rounds up: 0 bytes give 0 blocks, 1 byte gives 1, Blockgroesse + 1 bytes give 2.
std::uint64_t bloecke(std::uint64_t groesse) {
    return (groesse + Blockgroesse - 1) / Blockgroesse;
}

// The last 8 bytes are the header sum. A path of 20 bytes and a new version of 3 blocks need
// sizeof(Sicherungskopf) + 20 + 24 + 8.
std::uint64_t kopflaenge(std::uint64_t pfadlaenge, std::uint64_t neueGroesse) {
    return sizeof(Sicherungskopf) + pfadlaenge + 8 * bloecke(neueGroesse) + 8;
}

// Gilt, solange der Prozess laeuft: einmal gelesen.
const QByteArray& bootId() {
    static const QByteArray id = [] {
        QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }();
    return id;
}

// Startzeit eines Prozesses seit dem Systemstart (Feld 22 von /proc/PID/stat);
// 0, wo es ihn nicht gibt.
std::uint64_t startzeit(std::uint64_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray zeile = f.readAll();
    // The program name in field 2 may itself contain spaces and brackets, so splitting begins
    // after the last ")" and its space. felder[0] is then field 3, and field 22 is felder[19].
    const QList<QByteArray> felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
    return felder.size() > 19 ? felder[19].toULongLong() : 0;
}

// Die dieses Prozesses (nach einem fork die des Kindes).
std::uint64_t eigeneStartzeit() {
    static std::uint64_t pid = 0, zeit = 0;
    if (pid != std::uint64_t(::getpid())) {
        pid = std::uint64_t(::getpid());
        zeit = startzeit(pid);
    }
    return zeit;
}

// Die Summe ueber die Blocksummen einer Fassung.
std::uint64_t summeDerSummen(const QList<std::uint64_t>& summen) {
    return Pruefsumme(reinterpret_cast<const char*>(summen.constData()), size_t(summen.size()) * 8);
}
} // namespace

// Inode numbers are reused after a deletion; creation time and generation tell the new file from
// the old one. Only a failing statx throws, the other sources may be absent.
Identitaet IdentitaetVon(int fd) {
    Identitaet id;
    struct statx sx {};
    Pruefe(::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) == 0);
    id.inode = sx.stx_ino;
    if (sx.stx_mask & STATX_BTIME) {
        id.merkmale |= HatEntstehung;
        id.entstandenSek = std::uint64_t(sx.stx_btime.tv_sec);
        id.entstandenNsek = sx.stx_btime.tv_nsec;
    }
    struct statfs sf {};
    if (::fstatfs(fd, &sf) == 0) {
        std::uint32_t teile[2];
        std::memcpy(teile, &sf.f_fsid, sizeof teile);
        id.dateisystem = (std::uint64_t(teile[0]) << 32) | teile[1];
    }
    // Ohne f_fsid (0) bleibt nur die Geraetenummer.
    if (id.dateisystem == 0)
        id.dateisystem = (std::uint64_t(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    int generation = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0) {
        id.merkmale |= HatGeneration;
        id.generation = std::uint32_t(generation);
    }
    return id;
}

// The same identity and platz give the same name, so a backup can be found from its file alone. A
// sum of hex ab with platz 0 gives "00000000000000ab-0.sicherung".
QByteArray SicherungsName(const Identitaet& datei, int platz) {
    const std::uint64_t h = Pruefsumme(reinterpret_cast<const char*>(&datei), sizeof datei);
    return QByteArray::number(qulonglong(h), 16).rightJustified(16, '0') + '-' +
           QByteArray::number(platz) + Endung;
}

bool IstSicherungsName(const QByteArray& name) {
    // 16 hex digits, "-", one digit and the 10 characters of Endung make 28. The length is tested
    // first, so the index accesses after it stay within the name.
    if (name.size() != 18 + qsizetype(sizeof Endung - 1) || !name.endsWith(Endung) ||
        name[16] != '-' || name[17] < '0' || name[17] >= '0' + Sicherungsplaetze)
        return false;
    // Lower case only, as QByteArray::number writes it.
    for (int i = 0; i < 16; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(name[i]))
            return false;
    return true;
}

std::optional<Sicherungsdatei> SicherungOeffnen(int ordner, const QByteArray& name) {
    Sicherungsdatei s;
    s.name = name;
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps a named pipe from holding up the
    // open before S_ISREG can reject it.
    s.fd = OeffneIn(ordner, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (!s.fd.Offen() || ::fstat(*s.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        std::uint64_t(st.st_size) < sizeof(Sicherungskopf))
        return {};
    Sicherungskopf& k = s.kopf;
    try {
        if (LiesAb(*s.fd, reinterpret_cast<char*>(&k), sizeof k, 0) != qint64(sizeof k)) return {};
        // The order matters: path length and sizes are bounded before kopflaenge calculates with
        // them, so the sums cannot overflow and the buffer for the rest stays limited.
        if (std::memcmp(k.kennung, Kennung, sizeof Kennung) != 0 || k.pfadlaenge > LaengsterPfad ||
            k.alteGroesse > GroessteFassung || k.neueGroesse > GroessteFassung ||
            // Der Kopf kann Platz fuer eine groessere neue Fassung haben.
            k.kopflaenge < kopflaenge(k.pfadlaenge, k.neueGroesse) ||
            k.kopflaenge > kopflaenge(k.pfadlaenge, GroessteFassung) ||
            std::uint64_t(st.st_size) != k.kopflaenge + k.alteGroesse)
            return {};
        QByteArray rest(qsizetype(k.kopflaenge - sizeof k), Qt::Uninitialized);
        if (LiesAb(*s.fd, rest.data(), rest.size(), sizeof k) != rest.size()) return {};
        std::uint64_t kopfsumme;
        // Copied with memcpy because the path before it can have any length, which leaves the sum
        // at an unaligned position.
        std::memcpy(&kopfsumme, rest.constData() + rest.size() - 8, 8);
        QByteArray ganz(reinterpret_cast<const char*>(&k), sizeof k);
        ganz += rest.left(rest.size() - 8);
        if (Pruefsumme(ganz.constData(), size_t(ganz.size())) != kopfsumme) return {};
        s.pfad = rest.left(qsizetype(k.pfadlaenge));
        s.neueBlocksummen.resize(qsizetype(bloecke(k.neueGroesse)));
        std::memcpy(s.neueBlocksummen.data(), rest.constData() + k.pfadlaenge,
                    size_t(s.neueBlocksummen.size()) * 8);
    } catch (const Systemfehler&) {
        return {};
    }
    return s;
}

// The block borders must fall as in Blocksummen, or the sums differ for equal bytes. The buffer
// size must therefore stay a multiple of Blockgroesse.
bool AlteBytesStimmen(const Sicherungsdatei& s) {
    QList<std::uint64_t> summen;
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    const std::uint64_t n = s.kopf.alteGroesse;
    try {
        for (std::uint64_t a = 0; a < n; a += std::uint64_t(puffer.size())) {
            const qint64 stueck =
                qint64(std::min<std::uint64_t>(std::uint64_t(puffer.size()), n - a));
            if (LiesAb(*s.fd, puffer.data(), stueck, qint64(s.kopf.kopflaenge + a)) != stueck)
                return false;
            for (qint64 b = 0; b < stueck; b += Blockgroesse)
                summen << Pruefsumme(puffer.constData() + b,
                                     size_t(std::min<qint64>(Blockgroesse, stueck - b)));
        }
    } catch (const Systemfehler&) {
        return false;
    }
    return summeDerSummen(summen) == s.kopf.alteSumme;
}

// A pid alone is not enough, since it is reused: the boot id rules out processes from before a
// restart, the start time a later process with the same pid. Whatever cannot be read counts as not
// alive.
bool SchreiberLebt(const Sicherungskopf& kopf) {
    const QByteArray& id = bootId();
    return !id.isEmpty() && qstrncmp(id.constData(), kopf.bootId, sizeof kopf.bootId) == 0 &&
           kopf.startzeit != 0 && startzeit(kopf.pid) == kopf.startzeit;
}

Sicherung::Sicherung(Fd ordner, Fd fd, QByteArray name, qint64 groesse)
    : ordner_(std::move(ordner)), fd_(std::move(fd)), name_(std::move(name)), groesse_(groesse) {}

Sicherung::~Sicherung() {
    // Without erledigt_ the file stays on disk, so the old version can still be fetched from it.
    if (!erledigt_ || !fd_.Offen()) return;
    // Ohne fsync des Ordners: taucht sie nach einem Absturz wieder auf, findet
    // sie die Datei ganz neu (oder ganz alt) vor und kommt folgenlos weg.
    ::unlinkat(*ordner_, name_.constData(), 0);
    // Ohne Namen: wer sie noch offen hat, sieht sie entfernt, und auf das
    // Freigeben ihrer Bloecke wartet der Speichernde nicht.
    ImHintergrundSchliessen(std::move(fd_), groesse_);
}

// The header length is reserved for groessteNeue, so the old bytes can go to their final place
// before the size and sums of the new version are known.
Sicherungsentwurf::Sicherungsentwurf(const Privatordner& ordner, const QByteArray& echterPfad,
                                     qint64 groessteNeue)
    : ordner_(ordner), echterPfad_(echterPfad),
      kopflaenge_(kopflaenge(std::uint64_t(echterPfad.size()), std::uint64_t(groessteNeue))),
      // Nur fuer den Benutzer, in einem Ordner nur fuer ihn: nie lesbarer als die Datei.
      datei_(Zwischendatei::Anlegen(ordner.Ordner(), 0600)) {
    Pruefe(::fchmod(datei_.Datei(), 0600) == 0);
}

void Sicherungsentwurf::AlteSchreiben(const QByteArray& alt) {
    // Only the address is kept: alt must live unchanged until Fertigstellen, which takes its size
    // and may write it again.
    alt_ = &alt;
    alteSumme_ = summeDerSummen(Blocksummen().Ende(alt));
    SchreibeAbUndStosseAn(datei_.Datei(), alt.constData(), alt.size(), qint64(kopflaenge_));
}

// Sums only full blocks and remembers how far it got, so it can be called repeatedly while bytes
// grows at the end. Bytes already summed must not change.
void Blocksummen::Bis(const QByteArray& bytes) {
    for (; fertig_ + Blockgroesse <= bytes.size(); fertig_ += Blockgroesse)
        summen_ << Pruefsumme(bytes.constData() + fertig_, size_t(Blockgroesse));
}

// Adds the shorter last block: two and a half blocks give three sums. Nothing may be appended
// afterwards, as the block borders would no longer fit.
QList<std::uint64_t> Blocksummen::Ende(const QByteArray& bytes) {
    Bis(bytes);
    if (fertig_ < bytes.size())
        summen_ << Pruefsumme(bytes.constData() + fertig_, size_t(bytes.size() - fertig_));
    fertig_ = bytes.size();
    return summen_;
}

// Needs AlteSchreiben before it, and neueSummen with one sum per block of neueGroesse, because
// SicherungOeffnen derives their number from that size.
Sicherung Sicherungsentwurf::Fertigstellen(int platz, const Identitaet& datei, qint64 neueGroesse,
                                           const QList<std::uint64_t>& neueSummen) {
    const QByteArray& alt = *alt_;
    Sicherungskopf k{};
    std::memcpy(k.kennung, Kennung, sizeof Kennung);
    k.datei = datei;
    k.alteGroesse = std::uint64_t(alt.size());
    k.neueGroesse = std::uint64_t(neueGroesse);
    k.alteSumme = alteSumme_;
    k.pid = std::uint64_t(::getpid());
    k.startzeit = eigeneStartzeit();
    const QByteArray& id = bootId();
    std::memcpy(k.bootId, id.constData(), std::min<size_t>(size_t(id.size()), sizeof k.bootId));
    k.pfadlaenge = std::uint64_t(echterPfad_.size());
    const std::uint64_t noetig = kopflaenge(k.pfadlaenge, k.neueGroesse);
    if (noetig > kopflaenge_) {
        // Die neue Fassung ist groesser als vorgesehen: die alten Bytes ruecken nach.
        kopflaenge_ = noetig;
        SchreibeAbUndStosseAn(datei_.Datei(), alt.constData(), alt.size(), qint64(kopflaenge_));
        // SicherungOeffnen accepts only a file of exactly header plus old bytes.
        Pruefe(::ftruncate(datei_.Datei(), off_t(kopflaenge_ + k.alteGroesse)) == 0);
    }
    k.kopflaenge = kopflaenge_;
    QByteArray kopf(reinterpret_cast<const char*>(&k), sizeof k);
    kopf += echterPfad_;
    kopf.append(reinterpret_cast<const char*>(neueSummen.constData()), neueSummen.size() * 8);
    // Fills unused reserve so that the sum lies in the last 8 bytes: room for 10 blocks with 7
    // used leaves 24 zeros.
    kopf.append(qsizetype(kopflaenge_) - kopf.size() - 8, '\0');
    const std::uint64_t kopfsumme = Pruefsumme(kopf.constData(), size_t(kopf.size()));
    kopf.append(reinterpret_cast<const char*>(&kopfsumme), 8);

    SchreibeAb(datei_.Datei(), kopf.constData(), kopf.size(), 0);
    // Content first, then the name, then the folder: after a crash the name does not lead to a
    // half-written backup.
    Sichern(datei_.Datei());
    Speicherprobe::Schritt(Speicherschritt::SicherungGeschrieben);
    const QByteArray name = SicherungsName(datei, platz);
    datei_.Benennen(name);
    OrdnerSichern(ordner_.Ordner());
    datei_.Uebergeben();
    // Der Deskriptor der Zwischendatei haelt die Sperre: er geht mit.
    return Sicherung(Kopie(ordner_.Ordner()), Kopie(datei_.Datei()), name,
                     qint64(kopflaenge_ + k.alteGroesse));
}

// The name may by now belong to a newer backup in the same slot, so it is removed only if it still
// leads to the opened file.
void SicherungEntfernen(int ordner, const Sicherungsdatei& s) {
    struct stat offen {
    }, benannt{};
    if (::fstat(*s.fd, &offen) == 0 &&
        ::fstatat(ordner, s.name.constData(), &benannt, AT_SYMLINK_NOFOLLOW) == 0 &&
        offen.st_ino == benannt.st_ino && offen.st_dev == benannt.st_dev) {
        ::unlinkat(ordner, s.name.constData(), 0);
    }
}
