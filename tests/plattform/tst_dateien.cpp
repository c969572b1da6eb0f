/*
 * Checks SchreibeDateiSicher and Lesedatei against a real file system. Each test prepares files,
 * links, owners or limits in a fresh temporary folder, saves, and then compares the content, the
 * metadata and the complete folder listing. The listing matters as much as the content, because a
 * forgotten temporary file shows up there. Some cases need root and are skipped without it.
 */
#include "hilfen/Dateihilfen.h"
#include "hilfen/Niemand.h"
#include "plattform/Dateien.h"
#include "plattform/Fehler.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <utime.h>

namespace {
const QByteArray Alt("Alt\r\n");
const QByteArray Neu("Neu\r\nx^^^^^^^\r\n");

// Uses lstat, not stat, so a symbolic link reports itself and not its target; the link check in
// sicherSpeichern relies on that.
struct stat status(const QString& pfad) {
    struct stat st {};
    ::lstat(QFile::encodeName(pfad).constData(), &st);
    return st;
}
} // namespace

// Das sichere Lesen und Schreiben von Dateien.
class TstDateien : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. Replacing the pointer deletes
    // the previous folder, so no row sees files of another.
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
    }
    void sicherSpeichern_data();
    void sicherSpeichern();
    void gescheitertesSchreibenBehaeltAltes_data();
    void gescheitertesSchreibenBehaeltAltes();
    void ohneRechtAmOrdner_data();
    void ohneRechtAmOrdner();
    void ersetztGanzeDatei();
    void resteAufraeumen();
    void keineGewoehnlicheDateiLesen();

private:
    QString pfad(const QString& name = QStringLiteral("l.lek")) const {
        return tmp->filePath(name);
    }
    // Hidden brings in names with a leading dot, System also broken links and pipes, so leftovers
    // cannot escape the comparison. The result is sorted by name, and expected lists must be too.
    QStringList imOrdner() const {
        return QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    std::unique_ptr<QTemporaryDir> tmp;
};

void TstDateien::sicherSpeichern_data() {
    QTest::addColumn<QString>("fall");
    QTest::newRow("langer Name, den das Dateisystem gerade noch nimmt") << "lang";
    QTest::newRow("zweiter harter Verweis bleibt verbunden") << "hart";
    QTest::newRow("Verweis auf eine Datei, die es noch nicht gibt") << "tot";
    QTest::newRow("Verweis auf eine vorhandene Datei") << "verweis";
    QTest::newRow("Datei eines anderen Benutzers behaelt Besitzer") << "fremd";
    QTest::newRow("eigene Datei einer fremden Gruppe behaelt die Gruppe") << "gruppe";
}

void TstDateien::sicherSpeichern() {
    QFETCH(QString, fall);
    QString ziel = pfad();
    QStringList erwartet{"l.lek"};
    if (fall == "lang") {
        // 246 letters plus ".lek" give 250 bytes. With the usual limit of 255 bytes per name, a
        // temporary name made by appending more than 5 characters to this one would fail.
        ziel = pfad(QString(246, 'a') + ".lek");
        erwartet = {QFileInfo(ziel).fileName()};
        DateiSchreiben(ziel, Alt);
    } else if (fall == "hart") {
        DateiSchreiben(ziel, Alt);
        QCOMPARE(::link(QFile::encodeName(ziel).constData(),
                        QFile::encodeName(pfad("zwei.lek")).constData()),
                 0);
        erwartet << "zwei.lek";
    } else if (fall == "tot" || fall == "verweis") {
        if (fall == "verweis") DateiSchreiben(pfad("ziel.lek"), Alt);
        // The relative target is resolved from the folder of the link. In the case "tot" ziel.lek
        // does not exist yet, and saving has to create it.
        QVERIFY(QFile::link("ziel.lek", ziel));
        erwartet << "ziel.lek";
    } else if (fall == "fremd" || fall == "gruppe") {
        if (::geteuid() != 0) QSKIP("nur als root: Besitzer und Gruppe frei setzen");
        DateiSchreiben(ziel, Alt);
        // "fremd" changes owner and group, "gruppe" keeps the running user as owner and changes
        // just the group.
        const uid_t besitzer = fall == "fremd" ? 65534 : ::geteuid();
        QCOMPARE(::chown(QFile::encodeName(ziel).constData(), besitzer, 65534), 0);
    }
    // Taken after the links and owners are set up and before saving, so any difference afterwards
    // comes from the save.
    const struct stat vorher = status(ziel);
    SchreibeDateiSicher(ziel, Neu);
    QCOMPARE(DateiInhalt(ziel), Neu);
    erwartet.sort();
    QCOMPARE(imOrdner(), erwartet);
    const struct stat nachher = status(ziel);
    if (fall == "hart") {
        QCOMPARE(DateiInhalt(pfad("zwei.lek")), Neu);
        // The same inode shows that the file was written in place. A rename would put a new inode
        // under this name and leave zwei.lek with the old content.
        QCOMPARE(nachher.st_ino, vorher.st_ino);
    }
    if (fall == "tot" || fall == "verweis") {
        QVERIFY(S_ISLNK(nachher.st_mode));
        QCOMPARE(DateiInhalt(pfad("ziel.lek")), Neu);
    }
    if (fall == "fremd" || fall == "gruppe") {
        QCOMPARE(nachher.st_uid, vorher.st_uid);
        QCOMPARE(nachher.st_gid, gid_t(65534));
    }
}

// Scheitert das Schreiben mittendrin (hier an einer Groessengrenze wie an einer
// vollen Platte), bleibt die alte Fassung, unter jedem ihrer Namen, und nichts
// bleibt zurueck: beim Umbenennen wie beim Schreiben an Ort und Stelle.
void TstDateien::gescheitertesSchreibenBehaeltAltes_data() {
    QTest::addColumn<QStringList>("namen");
    QTest::newRow("eine Datei: neue Fassung daneben") << QStringList{"l.lek"};
    QTest::newRow("harter Verweis: an Ort und Stelle") << QStringList{"l.lek", "zwei.lek"};
}

void TstDateien::gescheitertesSchreibenBehaeltAltes() {
    QFETCH(QStringList, namen);
    const QByteArray alt("Alt\r\nbleibt^^^^^^^\r\n");
    DateiSchreiben(pfad(), alt);
    // mid(1) skips l.lek, which was just written. In the first row nothing remains and no link is
    // made.
    for (const QString& n : namen.mid(1))
        QCOMPARE(
            ::link(QFile::encodeName(pfad()).constData(), QFile::encodeName(pfad(n)).constData()),
            0);
    // Der Prozess darf nur 100 Bytes je Datei schreiben.
    rlimit vorher{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    // By default SIGXFSZ ends the process when the limit is exceeded. Ignored, it lets the write
    // fail with an error that can be reported.
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = vorher;
    // Lowers just the soft limit; the hard limit stays, so the old value can be restored without
    // special rights. The old content has 20 bytes and fits below 100, the new one with 5000 does
    // not.
    eng.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
    QString meldung;
    try {
        SchreibeDateiSicher(pfad(), QByteArray(5000, 'n'));
    } catch (const EAFehler& f) {
        meldung = f.Meldung();
    }
    // Limit and signal are restored before the comparisons, because a failing QCOMPARE returns at
    // once and would leave the limit in force for the following tests.
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altesSignal);

    // If nothing was thrown, meldung is still empty and this fails as well.
    QCOMPARE(meldung, QStringLiteral("Kapazität der Diskette/Festplatte erschöpft"));
    for (const QString& n : namen)
        QCOMPARE(DateiInhalt(pfad(n)), alt);
    QCOMPARE(imOrdner(), namen);
}

void TstDateien::ohneRechtAmOrdner_data() {
    QTest::addColumn<int>("ordnerModus");
    // Der Ordner gehoert root und ist fuer andere nicht schreibbar, die Datei schon
    // (eine geteilte Lektion): an Ort und Stelle geschrieben, Besitzer bleibt.
    QTest::newRow("Ordner nicht schreibbar, Datei schon") << 0755;
    // Der Ordner ist schreibbar, die Datei gehoert root: ein Umbenennen machte den
    // Speichernden zum Besitzer; an Ort und Stelle bleibt es root.
    QTest::newRow("Datei eines anderen in offenem Ordner") << 0777;
}

// Saves as another user through AlsNiemand and expects content changed, owner unchanged and no
// extra file in the folder.
void TstDateien::ohneRechtAmOrdner() {
    QFETCH(int, ordnerModus);
    // Die Ordner auf dem Weg muessen fuer "nobody" begehbar sein.
    QFile::setPermissions(tmp->path(), QFileDevice::Permissions(0x7711));
    QVERIFY(QDir(tmp->path()).mkdir("geteilt"));
    const QString ordner = tmp->filePath("geteilt");
    // Set explicitly, since the mode of a newly made folder depends on the umask; the same goes
    // for the file below.
    QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), mode_t(ordnerModus)), 0);
    const QString ziel = ordner + "/l.lek";
    DateiSchreiben(ziel, Alt);
    QCOMPARE(::chmod(QFile::encodeName(ziel).constData(), 0666), 0);
    const uid_t besitzer = status(ziel).st_uid;
    // The outcome is passed back as a number: 0 for a completed save, 1 for an EAFehler.
    const int ergebnis = AlsNiemand([&] {
        try {
            SchreibeDateiSicher(ziel, Neu);
            return 0;
        } catch (const EAFehler&) {
            return 1;
        }
    });
    QCOMPARE(ergebnis, 0);
    QCOMPARE(DateiInhalt(ziel), Neu);
    QCOMPARE(status(ziel).st_uid, besitzer);
    QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"l.lek"});
}

// Replaces 5000 bytes by 13. If the old length were kept, a tail of "x" would remain after the new
// text.
void TstDateien::ersetztGanzeDatei() {
    DateiSchreiben(pfad(), QByteArray(5000, 'x'));
    SchreibeDateiSicher(pfad(), "N\r\na^^^^^^^\r\n");
    QCOMPARE(DateiInhalt(pfad()), QByteArray("N\r\na^^^^^^^\r\n"));
}

// Was ein Absturz zwischen Benennen und Umbenennen zuruecklaesst, raeumt das
// naechste Speichern im Ordner weg, sobald es alt genug ist; alles andere bleibt.
void TstDateien::resteAufraeumen() {
    const QStringList gepflanzt{".paukaro-alt12345", ".paukaro-jung1234", ".paukaro-anderslang",
                                "fremd.lek"};
    for (const QString& n : gepflanzt)
        DateiSchreiben(pfad(n), "Rest");
    // Dating three files back by 60 seconds replaces waiting; .paukaro-jung1234 keeps its current
    // time.
    const time_t vorEinerMinute = ::time(nullptr) - 60;
    const utimbuf alt{vorEinerMinute, vorEinerMinute};
    for (const char* n : {".paukaro-alt12345", ".paukaro-anderslang", "fremd.lek"})
        QCOMPARE(::utime(QFile::encodeName(pfad(n)).constData(), &alt), 0);
    SchreibeDateiSicher(pfad(), Neu);
    QCOMPARE(imOrdner(),
             (QStringList{".paukaro-anderslang", ".paukaro-jung1234", "fremd.lek", "l.lek"}));
}

// Opening a pipe for reading normally waits until a writer appears, so a missing check would show
// up here as a hanging test. Reading and saving must both end in an EAFehler.
void TstDateien::keineGewoehnlicheDateiLesen() {
    // Eine Pipe blockierte das Programm: sie wird abgewiesen statt zu warten.
    QCOMPARE(::mkfifo(QFile::encodeName(pfad()).constData(), 0600), 0);
    try {
        Lesedatei datei(pfad());
        QFAIL("kein Fehler");
    } catch (const EAFehler& e) {
        QCOMPARE(e.Meldung(), QStringLiteral("Dateizugriff verweigert"));
    }
    QVERIFY_THROWS_EXCEPTION(EAFehler, SchreibeDateiSicher(pfad(), Neu));
}

// Runs without a graphical application object, so no display is needed.
QTEST_GUILESS_MAIN(TstDateien)
#include "tst_dateien.moc"
