#include "hilfen/Dateihilfen.h"
#include "hilfen/Niemand.h"
#include "plattform/kern/Fehler.h"
#include "plattform/kern/datei/Dateien.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
const QByteArray Alt("Alt\r\n");
const QByteArray Neu("Neu\r\nx^^^^^^^\r\n");

// Uses lstat, so for a symbolic link the result describes the link and not its target; verweis()
// depends on that. If the call fails, the zeroed struct comes back, and its st_mode 0 matches no
// existing file.
struct stat status(const QString& pfad) {
    struct stat st {};
    ::lstat(QFile::encodeName(pfad).constData(), &st);
    return st;
}

// Eine Zugriffsliste im Format des Attributs system.posix_acl_*: Besitzer rw,
// "nobody" rw, Gruppe r, Maske rw, andere r.
QByteArray zugriffsliste() {
    QByteArray b;
    auto u16 = [&b](quint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    auto u32 = [&b](quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    u32(2);
    // The kernel wants the entries in this order and demands a mask once a named user is present.
    // Rights add up as read 4 plus write 2; ~0u marks entries without a user or group number.
    const struct {
        quint16 art, rechte;
        quint32 id;
    } eintraege[] = {
        {0x01, 6, ~0u}, {0x02, 6, 65534}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    for (const auto& e : eintraege) {
        u16(e.art);
        u16(e.rechte);
        u32(e.id);
    }
    return b;
}

bool attributSetzen(const QString& pfad, const char* name, const QByteArray& wert) {
    return ::setxattr(QFile::encodeName(pfad).constData(), name, wert.constData(),
                      size_t(wert.size()), 0) == 0;
}

// Any failure gives "<fehlt>", including a value longer than the 4096 bytes of the buffer. An
// attribute that exists but is empty gives an empty array, so the two cases stay distinct.
QByteArray attribut(const QString& pfad, const char* name) {
    QByteArray wert(4096, '\0');
    const ssize_t n =
        ::getxattr(QFile::encodeName(pfad).constData(), name, wert.data(), size_t(wert.size()));
    return n < 0 ? QByteArray("<fehlt>") : wert.left(n);
}
} // namespace

// Das sichere Lesen und Schreiben von Dateien.
class TstSpeichern : public QObject {
    Q_OBJECT

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(tmp->filePath("zustand")));
    }
    void langerName();
    void zweiterHarterVerweisBleibtVerbunden();
    void verweis_data();
    void verweis();
    void besitzerUndGruppeBleiben_data();
    void besitzerUndGruppeBleiben();
    void setGroupIdOrdnerBehaeltEigeneGruppe();
    void attributeBleiben();
    void sonderbitsBleiben_data();
    void sonderbitsBleiben();
    void vorgabelisteDesOrdnersKommtNichtHinzu();
    void gescheitertesSchreibenBehaeltAltes_data();
    void gescheitertesSchreibenBehaeltAltes();
    void ohneRechtAmOrdner_data();
    void ohneRechtAmOrdner();
    void ersetztGanzeDatei_data();
    void ersetztGanzeDatei();
    void grosseSicherungGehtGanzWeg();
    void unkopierbaresAttribut();
    void verweisImStickyOrdner_data();
    void verweisImStickyOrdner();

private:
    QString pfad(const QString& name = QStringLiteral("l.lek")) const {
        return tmp->filePath(name);
    }
    // Hidden and System matter: a leftover temporary file with a leading dot or a link without a
    // target would otherwise go unnoticed. Folders, such as the state directory inside tmp, are
    // not listed.
    QStringList imOrdner() const {
        return QDir(tmp->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    std::pair<struct stat, struct stat> speichern(const QString& ziel, QStringList erwartet);
    std::unique_ptr<QTemporaryDir> tmp;
};

// Speichert Neu nach ziel und prueft, was fuer jedes sichere Speichern gilt:
// der neue Inhalt, nur die erwarteten Namen im Ordner, dieselben Rechte.
// Ergebnis: der Status der Datei vorher und nachher.
std::pair<struct stat, struct stat> TstSpeichern::speichern(const QString& ziel,
                                                            QStringList erwartet) {
    const struct stat vorher = status(ziel);
    SchreibeDateiSicher(ziel, Neu);
    const struct stat nachher = status(ziel);
    // A failing QCOMPARE executes a plain return, which does not fit a function with a result,
    // hence the lambda. The failure is recorded, but only the lambda ends: the caller still
    // receives both states and carries on.
    [&] {
        QCOMPARE(DateiInhalt(ziel), Neu);
        erwartet.sort();
        QCOMPARE(imOrdner(), erwartet);
        QCOMPARE(nachher.st_mode, vorher.st_mode);
    }();
    return {vorher, nachher};
}

// 246 letters plus ".lek" make 250 bytes. With the usual limit of 255, a temporary name that
// appended more than five characters to the target would be refused.
void TstSpeichern::langerName() {
    // Ein Name, den das Dateisystem gerade noch nimmt: der Zwischenname passt trotzdem.
    const QString ziel = pfad(QString(246, 'a') + ".lek");
    DateiSchreiben(ziel, Alt);
    speichern(ziel, {QFileInfo(ziel).fileName()});
}

// Renaming a new file over l.lek would leave zwei.lek with the old content. So the second name
// must show Neu and the inode must be unchanged.
void TstSpeichern::zweiterHarterVerweisBleibtVerbunden() {
    DateiSchreiben(pfad(), Alt);
    QCOMPARE(::link(QFile::encodeName(pfad()).constData(),
                    QFile::encodeName(pfad("zwei.lek")).constData()),
             0);
    const auto [vorher, nachher] = speichern(pfad(), {"l.lek", "zwei.lek"});
    QCOMPARE(DateiInhalt(pfad("zwei.lek")), Neu);
    QCOMPARE(nachher.st_ino, vorher.st_ino);
}

void TstSpeichern::verweis_data() {
    QTest::addColumn<bool>("zielDa");
    QTest::newRow("auf eine Datei, die es noch nicht gibt") << false;
    QTest::newRow("auf eine vorhandene Datei") << true;
}

void TstSpeichern::verweis() {
    // Der Verweis bleibt; geschrieben wird sein Ziel.
    QFETCH(bool, zielDa);
    if (zielDa) DateiSchreiben(pfad("ziel.lek"), Alt);
    QVERIFY(QFile::link("ziel.lek", pfad()));
    const QString ziel = pfad();
    const struct stat vorher = status(ziel);
    SchreibeDateiSicher(ziel, Neu);
    QCOMPARE(DateiInhalt(ziel), Neu);
    QCOMPARE(imOrdner(), (QStringList{"l.lek", "ziel.lek"}));
    const struct stat nachher = status(ziel);
    QVERIFY(S_ISLNK(nachher.st_mode));
    QCOMPARE(nachher.st_mode, vorher.st_mode);
    QCOMPARE(DateiInhalt(pfad("ziel.lek")), Neu);
}

void TstSpeichern::besitzerUndGruppeBleiben_data() {
    QTest::addColumn<bool>("fremd");
    QTest::newRow("Datei eines anderen Benutzers") << true;
    QTest::newRow("eigene Datei einer fremden Gruppe") << false;
}

void TstSpeichern::besitzerUndGruppeBleiben() {
    QFETCH(bool, fremd);
    if (::geteuid() != 0) QSKIP("nur als root: Besitzer und Gruppe frei setzen");
    DateiSchreiben(pfad(), Alt);
    QCOMPARE(::chown(QFile::encodeName(pfad()).constData(), fremd ? 65534 : ::geteuid(), 65534), 0);
    const auto [vorher, nachher] = speichern(pfad(), {"l.lek"});
    QCOMPARE(nachher.st_uid, vorher.st_uid);
    QCOMPARE(nachher.st_gid, gid_t(65534));
}

void TstSpeichern::setGroupIdOrdnerBehaeltEigeneGruppe() {
    if (::geteuid() != 0) QSKIP("nur als root: die Gruppe des Ordners frei setzen");
    // The file has to exist before the folder changes: a file created in a set-group-ID folder
    // takes the folder's group, and the test would then compare 100 with 100. uid_t(-1) leaves the
    // owner alone.
    DateiSchreiben(pfad(), Alt);
    QCOMPARE(::chown(QFile::encodeName(tmp->path()).constData(), uid_t(-1), 100), 0);
    QCOMPARE(::chmod(QFile::encodeName(tmp->path()).constData(), 02777), 0);
    const auto [vorher, nachher] = speichern(pfad(), {"l.lek"});
    QCOMPARE(nachher.st_gid, vorher.st_gid);
}

void TstSpeichern::attributeBleiben() {
    // Zugriffsliste und Benutzerattribut bleiben; ersetzt, nicht an Ort und Stelle.
    DateiSchreiben(pfad(), Alt);
    QVERIFY(attributSetzen(pfad(), "user.paukaro", "Wert"));
    // With a list present the group bits of st_mode show the mask, so the mode becomes 0664 (owner
    // 6, mask 6, others 4). speichern() reads its first state after this point and compares that
    // value as well.
    QVERIFY(attributSetzen(pfad(), "system.posix_acl_access", zugriffsliste()));
    const auto [vorher, nachher] = speichern(pfad(), {"l.lek"});
    QCOMPARE(attribut(pfad(), "user.paukaro"), QByteArray("Wert"));
    QCOMPARE(attribut(pfad(), "system.posix_acl_access"), zugriffsliste());
    // Only a new inode proves that the attributes were carried over; after a write in place they
    // would be there anyway.
    QVERIFY(nachher.st_ino != vorher.st_ino);
}

void TstSpeichern::sonderbitsBleiben_data() {
    QTest::addColumn<int>("modus");
    QTest::newRow("Set-User-ID") << 04755;
    QTest::newRow("Set-Group-ID") << 02755;
    QTest::newRow("Sticky") << 01644;
}

// Auch die besonderen Bits der Rechte bleiben (speichern() vergleicht st_mode).
void TstSpeichern::sonderbitsBleiben() {
    QFETCH(int, modus);
    if (::geteuid() != 0) QSKIP("nur als root: jedes besondere Bit einer Datei setzen");
    DateiSchreiben(pfad(), Alt);
    // Linux may drop the set-ID bits when a file is written or changes its owner, so the order in
    // which a replacement gets content, owner and mode matters for these rows.
    QCOMPARE(::chmod(QFile::encodeName(pfad()).constData(), mode_t(modus)), 0);
    const auto [vorher, nachher] = speichern(pfad(), {"l.lek"});
    QCOMPARE(int(nachher.st_mode & 07777), modus);
    QVERIFY(nachher.st_ino != vorher.st_ino); // ersetzt, nicht an Ort und Stelle
}

void TstSpeichern::vorgabelisteDesOrdnersKommtNichtHinzu() {
    DateiSchreiben(pfad(), Alt);
    // A file created from now on inherits an access list from the folder. l.lek was written before
    // and has none, so a list found after the save would come from a newly created replacement.
    QVERIFY(attributSetzen(tmp->path(), "system.posix_acl_default", zugriffsliste()));
    speichern(pfad(), {"l.lek"});
    QCOMPARE(attribut(pfad(), "system.posix_acl_access"), "<fehlt>");
}

// Scheitert das Schreiben mittendrin (hier an einer Groessengrenze wie an einer
// vollen Platte), bleibt die alte Fassung, unter jedem ihrer Namen, und nichts
// bleibt zurueck: beim Umbenennen wie beim Schreiben an Ort und Stelle.
void TstSpeichern::gescheitertesSchreibenBehaeltAltes_data() {
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<bool>("ohnePrivatordner");
    QTest::addColumn<int>("alteGroesse");
    QTest::addColumn<bool>("erzeugenScheitert"); // sonst das Schreiben (volle Platte)
    const QStringList eine{"l.lek"}, zwei{"l.lek", "zwei.lek"};
    for (bool erzeugen : {false, true}) {
        const char* was = erzeugen ? "Erzeugen scheitert" : "volle Platte";
        QTest::addRow("%s, eine Datei: neue Fassung daneben", was)
            << eine << false << 20 << erzeugen;
        QTest::addRow("%s, harter Verweis: an Ort und Stelle", was)
            << zwei << false << 20 << erzeugen;
        // Ohne Heim und Laufzeitordner haelt das Programm die alte Fassung im Speicher.
        QTest::addRow("%s, harter Verweis, kein Privatordner", was)
            << zwei << true << 20 << erzeugen;
        // Eine grosse alte Fassung wird gesichert, waehrend die neue entsteht; ihre
        // Sicherung scheitert hinter dem Kopf, die neue Fassung passte.
        QTest::addRow("%s, harter Verweis, grosse alte Fassung", was)
            << zwei << false << (2 << 20) << erzeugen;
    }
}

void TstSpeichern::gescheitertesSchreibenBehaeltAltes() {
    QFETCH(QStringList, namen);
    QFETCH(bool, ohnePrivatordner);
    QFETCH(int, alteGroesse);
    QFETCH(bool, erzeugenScheitert);
    const QByteArray heim = qgetenv("HOME");
    if (ohnePrivatordner) {
        qputenv("HOME", "/nonexistent");
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    QByteArray alt("Alt\r\n");
    while (alt.size() < alteGroesse)
        alt += "bleibt " + QByteArray::number(alt.size()) + "^^^^^^^\r\n";
    DateiSchreiben(pfad(), alt);
    for (const QString& n : namen.mid(1))
        QCOMPARE(
            ::link(QFile::encodeName(pfad()).constData(), QFile::encodeName(pfad(n)).constData()),
            0);
    struct Abbruch {};
    QString meldung;
    bool abgebrochen = false;
    try {
        if (erzeugenScheitert) {
            // Das Erzeugen bricht ab, nachdem es schon viel geliefert hat.
            SchreibeDateiSicher(pfad(), [](const std::function<void(const char*, qsizetype)>& s) {
                const QByteArray stueck(4096, 'n');
                for (int i = 0; i < 1024; ++i)
                    s(stueck.constData(), stueck.size());
                throw Abbruch{};
            });
        } else {
            // Der Prozess darf nur so viele Bytes je Datei schreiben: weniger als
            // die neue Fassung, oder bei einer grossen alten Fassung weniger als ihre
            // Sicherung.
            const int grenze = alteGroesse > (1 << 20) ? 64 << 10 : 100;
            MitGroessengrenze(grenze, [&] { SchreibeDateiSicher(pfad(), QByteArray(5000, 'n')); });
        }
    } catch (const EAFehler& f) {
        meldung = f.Meldung();
    } catch (const Abbruch&) {
        abgebrochen = true;
    }
    qputenv("HOME", heim);

    if (erzeugenScheitert)
        QVERIFY(abgebrochen);
    else
        QCOMPARE(meldung, QStringLiteral("Kapazität der Diskette/Festplatte erschöpft"));
    for (const QString& n : namen)
        QCOMPARE(DateiInhalt(pfad(n)), alt);
    QCOMPARE(imOrdner(), namen);
    QCOMPARE(QDir(tmp->filePath("zustand/paukaro")).entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

void TstSpeichern::ohneRechtAmOrdner_data() {
    QTest::addColumn<int>("ordnerModus");
    // Der Ordner gehoert root und ist fuer andere nicht schreibbar, die Datei schon
    // (eine geteilte Lektion): an Ort und Stelle geschrieben, Besitzer bleibt.
    QTest::newRow("Ordner nicht schreibbar, Datei schon") << 0755;
    // Der Ordner ist schreibbar, die Datei gehoert root: ein Umbenennen machte den
    // Speichernden zum Besitzer; an Ort und Stelle bleibt es root.
    QTest::newRow("Datei eines anderen in offenem Ordner") << 0777;
}

void TstSpeichern::ohneRechtAmOrdner() {
    QFETCH(int, ordnerModus);
    // Die Ordner auf dem Weg muessen fuer "nobody" begehbar sein.
    QFile::setPermissions(tmp->path(), QFileDevice::Permissions(0x7711));
    QVERIFY(QDir(tmp->path()).mkdir("geteilt"));
    const QString ordner = tmp->filePath("geteilt");
    QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), mode_t(ordnerModus)), 0);
    const QString ziel = ordner + "/l.lek";
    DateiSchreiben(ziel, Alt);
    QCOMPARE(::chmod(QFile::encodeName(ziel).constData(), 0666), 0);
    const uid_t besitzer = status(ziel).st_uid;
    // Die Sicherung der alten Fassung liegt nie neben der Datei, sondern im
    // Privatordner des Speichernden: nur fuer ihn lesbar, vollstaendig auf der
    // Platte (fsync), bevor die Datei angeruehrt wird.
    const QString heim = tmp->filePath("heim");
    QVERIFY(QDir(tmp->path()).mkdir("heim"));
    QCOMPARE(::chown(QFile::encodeName(heim).constData(), 65534, 65534), 0);
    const QString privat = heim + "/zustand/paukaro";
    QList<QPair<dev_t, ino_t>> gesichert;
    QStringList befunde;
    Speicherprobe probe;
    probe.gesichert = [&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) gesichert.append({st.st_dev, st.st_ino});
    };
    probe.schritt = [&](Speicherschritt s) {
        if (s != Speicherschritt::SicherungAngelegt) return;
        if (QDir(ordner).entryList(QDir::Files | QDir::Hidden) != QStringList{"l.lek"})
            befunde << "neben der Datei";
        const QStringList sicherungen =
            QDir(privat).entryList({"*.sicherung"}, QDir::Files | QDir::Hidden);
        // The comma with void() lets one statement note the finding and leave a lambda that has no
        // result. Leaving is needed because sicherungen[0] below requires an entry.
        if (sicherungen.size() != 1) return befunde << "keine Sicherung", void();
        const struct stat s1 = status(privat + "/" + sicherungen[0]);
        const struct stat o = status(privat);
        if ((s1.st_mode & 07777) != 0600 || s1.st_uid != ::geteuid()) befunde << "Datei offen";
        if ((o.st_mode & 07777) != 0700 || o.st_uid != ::geteuid()) befunde << "Ordner offen";
        if (!gesichert.contains(QPair<dev_t, ino_t>{s1.st_dev, s1.st_ino}))
            befunde << "nicht gesichert";
    };
    // 0 means saved without findings, 1 that the save threw, 2 that the probe noted something; the
    // findings themselves are printed inside.
    const int ergebnis = AlsNiemand([&] {
        qputenv("XDG_STATE_HOME", QFile::encodeName(heim + "/zustand"));
        SetzeSpeicherprobe(&probe);
        try {
            SchreibeDateiSicher(ziel, Neu);
        } catch (const EAFehler&) {
            return 1;
        }
        if (!befunde.isEmpty()) qWarning("%s", qPrintable(befunde.join(", ")));
        return befunde.isEmpty() ? 0 : 2;
    });
    QCOMPARE(ergebnis, 0);
    QCOMPARE(DateiInhalt(ziel), Neu);
    QCOMPARE(status(ziel).st_uid, besitzer);
    QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{"l.lek"});
    QCOMPARE(QDir(privat).entryList({"*.sicherung", ".paukaro-*"}, QDir::Files | QDir::Hidden),
             QStringList{});
}

void TstSpeichern::ersetztGanzeDatei_data() {
    QTest::addColumn<int>("alteGroesse");
    QTest::newRow("klein") << 5000;
    // Eine alte Fassung ab 256 KiB gibt ein Hintergrundfaden frei.
    QTest::newRow("mittel") << (600 << 10);
    QTest::newRow("gross") << (9 << 20);
}

void TstSpeichern::ersetztGanzeDatei() {
    QFETCH(int, alteGroesse);
    DateiSchreiben(pfad(), QByteArray(alteGroesse, 'x'));
    // The count includes the descriptor opened for the listing itself, but equally on both sides.
    // What must be left over at the end is leser plus the eight in danach, hence vorher + 9.
    const auto offeneDeskriptoren = [] { return QDir("/proc/self/fd").count(); };
    const auto vorher = offeneDeskriptoren();
    // Wer die alte Fassung offen hat, liest sie weiter, wie sie war.
    const int leser = ::open(QFile::encodeName(pfad()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(leser >= 0);
    SchreibeDateiSicher(pfad(), "N\r\na^^^^^^^\r\n");
    // Einige Deskriptoren, die danach aufgehen: einer bekommt die Nummer der alten Fassung.
    std::vector<int> danach;
    // open() hands out the lowest free number. If the old version's descriptor were closed twice,
    // the second close could hit one of these.
    for (int i = 0; i < 8; ++i)
        danach.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    QCOMPARE(DateiInhalt(pfad()), QByteArray("N\r\na^^^^^^^\r\n"));
    // Das Freigeben schliesst genau die alte Fassung, nichts, was danach aufging.
    QTRY_COMPARE_WITH_TIMEOUT(offeneDeskriptoren(), vorher + 9, 5000);
    QTest::qWait(50);
    for (int fd : danach)
        QVERIFY(::fcntl(fd, F_GETFD) >= 0);
    char ende = 0;
    // Reads the last byte of the old version, offset 4999 in the small row. The new content has
    // only 13 bytes, so after a write in place pread would return 0 instead of 1.
    QCOMPARE(::pread(leser, &ende, 1, alteGroesse - 1), ssize_t(1));
    QCOMPARE(ende, 'x');
    for (int fd : danach)
        ::close(fd);
    ::close(leser);
}

// An Ort und Stelle mit einer grossen alten Fassung: ihre Sicherung schliesst
// ein Hintergrundfaden, nachdem sie entfernt ist. Danach ist nichts von ihr
// mehr da, kein Name und kein offener Deskriptor, und was danach aufging, bleibt.
void TstSpeichern::grosseSicherungGehtGanzWeg() {
    DateiSchreiben(pfad(), QByteArray(9 << 20, 'x'));
    QCOMPARE(::link(QFile::encodeName(pfad()).constData(),
                    QFile::encodeName(pfad("zwei.lek")).constData()),
             0);
    const auto offeneDeskriptoren = [] { return QDir("/proc/self/fd").count(); };
    const auto vorher = offeneDeskriptoren();
    SchreibeDateiSicher(pfad(), "N\r\na^^^^^^^\r\n");
    std::vector<int> danach;
    for (int i = 0; i < 8; ++i)
        danach.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    QCOMPARE(DateiInhalt(pfad("zwei.lek")), QByteArray("N\r\na^^^^^^^\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(offeneDeskriptoren(), vorher + 8, 5000);
    QTest::qWait(50);
    for (int fd : danach) {
        QVERIFY(::fcntl(fd, F_GETFD) >= 0);
        ::close(fd);
    }
    QCOMPARE(QDir(tmp->filePath("zustand/paukaro")).entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

// Ein Attribut, das nur ein Verwalter setzen darf, liesse sich nicht auf eine
// neue Datei uebertragen: dann an Ort und Stelle, und es bleibt.
void TstSpeichern::unkopierbaresAttribut() {
    if (::geteuid() != 0) QSKIP("nur als root: ein Attribut security.* setzen");
    // The hexadecimal digits stand for owner, user, group and others. The folder is open to all
    // and the file is given to the saving user, so only the attribute stands in the way of a
    // replacement.
    QFile::setPermissions(tmp->path(), QFileDevice::Permissions(0x7777));
    DateiSchreiben(pfad(), Alt);
    QCOMPARE(::chown(QFile::encodeName(pfad()).constData(), 65534, 65534), 0);
    if (!attributSetzen(pfad(), "security.paukaro", "Etikett"))
        QSKIP("das Dateisystem nimmt kein Attribut security.*");
    const ino_t inode = status(pfad()).st_ino;
    const int ergebnis = AlsNiemand([&] {
        qputenv("XDG_STATE_HOME", QFile::encodeName(tmp->filePath("zustand")));
        try {
            SchreibeDateiSicher(pfad(), Neu);
            return 0;
        } catch (const EAFehler&) {
            return 1;
        }
    });
    QCOMPARE(ergebnis, 0);
    QCOMPARE(DateiInhalt(pfad()), Neu);
    QCOMPARE(status(pfad()).st_ino, inode);
    QCOMPARE(attribut(pfad(), "security.paukaro"), QByteArray("Etikett"));
    QCOMPARE(imOrdner(), QStringList{"l.lek"});
}

void TstSpeichern::verweisImStickyOrdner_data() {
    QTest::addColumn<int>("ordnerModus");
    QTest::addColumn<uint>("ordnerBesitzer");
    QTest::addColumn<uint>("verweisBesitzer");
    QTest::addColumn<bool>("gefolgt");
    // The saving user is root, 0. A link is refused only if its folder is sticky and writable for
    // all and the link belongs neither to the saving user nor to the folder's owner. The first row
    // meets all of this: 01777, folder 0, link 65534. Each later row drops one condition; the last
    // lacks the write right for others.
    QTest::newRow("fremder Verweis im offenen Sticky-Ordner") << 01777 << 0u << 65534u << false;
    QTest::newRow("Verweis des Ordnerbesitzers") << 01777 << 65534u << 65534u << true;
    QTest::newRow("eigener Verweis") << 01777 << 65534u << 0u << true;
    QTest::newRow("fremder Verweis ohne Sticky-Bit") << 0777 << 0u << 65534u << true;
    QTest::newRow("fremder Verweis, Ordner nur fuer den Besitzer") << 01755 << 0u << 65534u << true;
}

void TstSpeichern::verweisImStickyOrdner() {
    if (::geteuid() != 0) QSKIP("nur als root: Verweise fremder Benutzer anlegen");
    QFETCH(int, ordnerModus);
    QFETCH(uint, ordnerBesitzer);
    QFETCH(uint, verweisBesitzer);
    QFETCH(bool, gefolgt);
    QVERIFY(QDir(tmp->path()).mkdir("offen"));
    const QString ordner = tmp->filePath("offen");
    DateiSchreiben(pfad("ziel.lek"), Alt);
    const QString verweis = ordner + "/l.lek";
    QVERIFY(QFile::link(pfad("ziel.lek"), verweis));
    // lchown changes the link itself; chown would follow it and give away ziel.lek.
    QCOMPARE(::lchown(QFile::encodeName(verweis).constData(), verweisBesitzer, verweisBesitzer), 0);
    QCOMPARE(::chown(QFile::encodeName(ordner).constData(), ordnerBesitzer, ordnerBesitzer), 0);
    QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), mode_t(ordnerModus)), 0);
    QString meldung;
    try {
        SchreibeDateiSicher(verweis, Neu);
    } catch (const EAFehler& f) {
        meldung = f.Meldung();
    }
    QCOMPARE(meldung, gefolgt ? QString() : QStringLiteral("Dateizugriff verweigert"));
    QCOMPARE(DateiInhalt(pfad("ziel.lek")), gefolgt ? Neu : Alt);
    QVERIFY(S_ISLNK(status(verweis).st_mode));
    // Gelesen wird durch einen Verweis nur, wo auch gespeichert wuerde.
    meldung.clear();
    QByteArray gelesen;
    try {
        gelesen = LeseGanzeDatei(verweis);
    } catch (const EAFehler& f) {
        meldung = f.Meldung();
    }
    QCOMPARE(meldung, gefolgt ? QString() : QStringLiteral("Dateizugriff verweigert"));
    QCOMPARE(gelesen, gefolgt ? Neu : QByteArray());
}

QTEST_GUILESS_MAIN(TstSpeichern)
#include "tst_speichern.moc"
