// Eine Lektion lesen und schreiben, jede Groesse in einem frischen Prozess:
// - Lesen in die Spalten im Verhaeltnis zum blossen Lesen der Datei (open und
//   read in einen Puffer), im selben Prozess abwechselnd gemessen;
// - Schreiben im Verhaeltnis zum blossen Schreiben derselben Bytes (open, write,
//   fsync) und zum nackten sicheren Ersetzen mit denselben Bytes (unbenannte
//   neue Datei, write, fdatasync, benennen, umbenennen, Ordner sichern: das
//   Verfahren, ohne Pruefungen, ohne Kodieren);
// - an Ort und Stelle im Verhaeltnis zum Speichern und zum nackten Schreiben
//   an Ort und Stelle (alte Fassung in eine Sicherung, gesichert, neue Bytes in
//   die Datei, gesichert);
// - der Speicher, den die gelesene Lektion belegt, neben der Dateigroesse.
#include "Messhilfen.h"
#include "Messlektion.h"
#include "lektion/Lektion.h"
#include "lektion/Spaltensatz.h"
#include "plattform/kern/Komponenten.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Schreibt alle Bytes (write kann weniger nehmen).
void allesSchreiben(int fd, const QByteArray& bytes) {
    qsizetype geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t k =
            ::write(fd, bytes.constData() + geschrieben, size_t(bytes.size() - geschrieben));
        if (k <= 0) break;
        geschrieben += k;
    }
}

// Das sichere Ersetzen, nackt: was jedes Speichern mindestens kostet.
void nacktErsetzen(const QString& pfad, const QByteArray& bytes) {
    const QByteArray ordnerPfad = QFile::encodeName(QFileInfo(pfad).absolutePath());
    const QByteArray name = QFile::encodeName(QFileInfo(pfad).fileName());
    const int ordner = ::open(ordnerPfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = ::openat(ordner, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0644);
    allesSchreiben(fd, bytes);
    ::fdatasync(fd);
    const QByteArray vorlaeufig = "." + name + ".nackt";
    const QByteArray quelle = "/proc/self/fd/" + QByteArray::number(fd);
    ::linkat(AT_FDCWD, quelle.constData(), ordner, vorlaeufig.constData(), AT_SYMLINK_FOLLOW);
    ::renameat(ordner, vorlaeufig.constData(), ordner, name.constData());
    ::fsync(ordner);
    ::close(fd);
    ::close(ordner);
}

// An Ort und Stelle, nackt: die alte Fassung gelesen, in eine neue Sicherung
// geschrieben und gesichert, dann die neuen Bytes in die Datei, gesichert, und
// die Sicherung entfernt; ohne Pruefungen, ohne Kodieren, ein Schritt nach dem
// anderen.
void nacktAnOrt(const QString& pfad, const QString& sicherungsordner, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    QByteArray alt(qsizetype(st.st_size), Qt::Uninitialized);
    if (::pread(fd, alt.data(), size_t(alt.size()), 0) != st.st_size) return;
    const int ordner =
        ::open(QFile::encodeName(sicherungsordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int sicherung = ::openat(ordner, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    allesSchreiben(sicherung, alt);
    ::fdatasync(sicherung);
    const QByteArray quelle = "/proc/self/fd/" + QByteArray::number(sicherung);
    ::linkat(AT_FDCWD, quelle.constData(), ordner, "nackt.sicherung", AT_SYMLINK_FOLLOW);
    ::fsync(ordner);
    if (::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size()) return;
    ::ftruncate(fd, bytes.size());
    ::fdatasync(fd);
    ::unlinkat(ordner, "nackt.sicherung", 0);
    ::close(sicherung);
    ::close(ordner);
    ::close(fd);
}

// Die Grundlinie: die Bytes der Datei in einen Puffer.
qint64 blossLesen(const QString& pfad) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    QByteArray puffer(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 gelesen = 0;
    while (gelesen < st.st_size) {
        const ssize_t k = ::read(fd, puffer.data() + gelesen, size_t(st.st_size - gelesen));
        if (k <= 0) break;
        gelesen += k;
    }
    ::close(fd);
    return gelesen;
}

// Die Grundlinie des Schreibens: die fertigen Bytes in eine neue Datei.
void blossSchreiben(const QString& pfad, const QByteArray& bytes) {
    const int fd =
        ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    allesSchreiben(fd, bytes);
    ::fsync(fd);
    ::close(fd);
}

int eineGroesse(int anzahl, const QString& pfad, bool nurSpeicher) {
    if (nurSpeicher) {
        const double vorher = Speicher("VmRSS:");
        Spaltensatz ziel;
        LektionLesen(pfad, *ziel.spalten, [](const QString&) {});
        if (ziel.spalten->Anzahl() != anzahl) return 1;
        const double lektion = Speicher("VmRSS:") - vorher;
        SpeicherZeigen("gelesen", anzahl, QFileInfo(pfad).size(), lektion);
        // Die Spitze waehrend eines Speicherns, ueber dem Stand davor (die Spitze
        // des Prozesses wird dazu zurueckgesetzt).
        QFile zuruecksetzen(QStringLiteral("/proc/self/clear_refs"));
        if (zuruecksetzen.open(QIODevice::WriteOnly)) zuruecksetzen.write("5");
        zuruecksetzen.close();
        const double davor = Speicher("VmRSS:");
        LektionSchreiben(pfad + QStringLiteral(".neu"), QStringLiteral("Bench"), *ziel.spalten);
        const double spitze = Speicher("VmHWM:") - davor;
        std::printf("%8d Eintraege: Speichern braucht auf der Spitze %6.1f MiB mehr (%.2fx der "
                    "Lektion von %.1f MiB)\n",
                    anzahl, spitze, spitze / lektion, lektion);
        return 0;
    }
    // Das erste Mal im frischen Prozess (frischer Speicher fuer beide) und das
    // beste von fuenf Malen (warmer Heap).
    double basis = 1e300, lesen = 1e300, basisErst = 0, lesenErst = 0;
    for (int runde = 0; runde < 5; ++runde) {
        const double b = ms([&] { blossLesen(pfad); });
        auto ziel = std::make_unique<Spaltensatz>();
        const double l = ms([&] { LektionLesen(pfad, *ziel->spalten, [](const QString&) {}); });
        if (runde == 0) {
            basisErst = b;
            lesenErst = l;
        }
        basis = std::min(basis, b);
        lesen = std::min(lesen, l);
    }
    Spaltensatz quelle;
    LektionLesen(pfad, *quelle.spalten, [](const QString&) {});
    const QString ziel = pfad + QStringLiteral(".neu");
    const QByteArray bytes = LektionKodieren(QStringLiteral("Bench"), *quelle.spalten);
    // An Ort und Stelle: eine Lektion mit zweitem Namen (ein Umbenennen trennte
    // sie), mit der Sicherung der alten Fassung im Privatordner.
    const QString anOrt = pfad + QStringLiteral(".anort");
    blossSchreiben(anOrt, bytes);
    ::link(QFile::encodeName(anOrt).constData(), QFile::encodeName(anOrt + ".zwei").constData());
    const QString sicherungsordner = QFileInfo(pfad).absolutePath();
    double schreibenBasis = 1e300, schreiben = 1e300, kodieren = 1e300, anOrtSchreiben = 1e300,
           nackt = 1e300, anOrtNackt = 1e300;
    // Das beste von einigen Malen; kleine Lektionen oefter (ihre Zeiten streuen
    // mehr, und sie kosten wenig).
    const int runden = anzahl <= 10000 ? 25 : anzahl <= 100000 ? 10 : 4;
    // Jedes Schreiben beginnt auf einer ruhigen Platte: was das vorige
    // hinterliess (zurueckzuschreibende Seiten, freigegebene Bloecke), geht nicht
    // auf die Rechnung des naechsten.
    const auto ruhig = [](const std::function<void()>& f) {
        ::sync();
        return ms(f);
    };
    for (int runde = 0; runde < runden; ++runde) {
        schreibenBasis = std::min(schreibenBasis, ruhig([&] { blossSchreiben(ziel, bytes); }));
        nackt = std::min(nackt, ruhig([&] { nacktErsetzen(ziel, bytes); }));
        kodieren = std::min(kodieren, ms([&] {
                                LektionStreamen(QStringLiteral("Bench"), *quelle.spalten,
                                                [](const char*, qsizetype) {});
                            }));
        schreiben = std::min(schreiben, ruhig([&] {
                                 LektionSchreiben(ziel, QStringLiteral("Bench"), *quelle.spalten);
                             }));
        anOrtNackt =
            std::min(anOrtNackt, ruhig([&] { nacktAnOrt(anOrt, sicherungsordner, bytes); }));
        anOrtSchreiben = std::min(
            anOrtSchreiben,
            ruhig([&] { LektionSchreiben(anOrt, QStringLiteral("Bench"), *quelle.spalten); }));
    }
    std::printf("%8d Eintraege: Datei lesen %8.2f ms | in die Spalten %8.2f ms (%.2fx, %.3f "
                "us/Eintrag) | erstes Mal: %8.2f ms gegen %8.2f ms (%.2fx)\n",
                anzahl, basis, lesen, lesen / basis, lesen * 1000 / anzahl, basisErst, lesenErst,
                lesenErst / basisErst);
    std::printf("          Bytes schreiben %8.2f ms | Lektion schreiben %8.2f ms (%.2fx), allein "
                "kodieren (in eine leere Senke) %8.2f ms\n",
                schreibenBasis, schreiben, schreiben / schreibenBasis, kodieren);
    std::printf("          nacktes sicheres Ersetzen %8.2f ms (%.2fx das blosse Schreiben; mit "
                "dem Kodieren zusammen %.2fx) | Lektion schreiben %.2fx davon\n",
                nackt, nackt / schreibenBasis, (nackt + kodieren) / schreibenBasis,
                schreiben / nackt);
    std::printf("          an Ort und Stelle %8.2f ms (%.2fx das Speichern, %.2fx das blosse "
                "Schreiben) | nackt an Ort und Stelle %8.2f ms (%.2fx das Speichern), "
                "Lektion %.2fx davon\n",
                anOrtSchreiben, anOrtSchreiben / schreiben, anOrtSchreiben / schreibenBasis,
                anOrtNackt, anOrtNackt / schreiben, anOrtSchreiben / anOrtNackt);
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2)
        return eineGroesse(args[1].toInt(), args[2],
                           args.size() > 3 && args[3] == QLatin1String("speicher"));
    QTemporaryDir tmp;
    // Die Sicherungen des Schreibens an Ort und Stelle bleiben im Messordner.
    qputenv("XDG_STATE_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("zustand"))));
    const QList<int> groessen{10000, 100000, 1000000};
    for (const char* art : {"", "speicher"}) {
        for (int anzahl : groessen) {
            const QString pfad = tmp.filePath(QStringLiteral("l%1.lek").arg(anzahl));
            if (!QFileInfo::exists(pfad)) MesslektionSchreiben(pfad, anzahl);
            QStringList a{QString::number(anzahl), pfad};
            if (*art) a << QString::fromLatin1(art);
            if (!ImFrischenProzess(a)) return 1;
        }
    }
    return 0;
}
