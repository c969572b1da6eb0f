#include "einstellungen/Einstellungsdatei.h"
#include "hilfen/Dateihilfen.h"
#include "hilfen/Niemand.h"
#include "hilfen/Speicherkind.h"
#include "plattform/Fehler.h"
#include "plattform/datei/Dateien.h"
#include "plattform/datei/Sicherung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray Alt = "Alt\r\n" + QByteArray(100000, 'a') + "^^^^^^^\r\n";
const QByteArray Neu = "Neu\r\n" + QByteArray(300000, 'n') + "^^^^^^^\r\n";

QByteArray pf(const QString& s) {
    return QFile::encodeName(s);
}

// Was in einem Ordner liegt; im Privatordner ohne den Schluessel des Benutzers.
QStringList eintraege(const QString& ordner) {
    QStringList e = QDir(ordner).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    e.removeAll("schluessel");
    return e;
}

QString fehlerBeim(const std::function<void()>& f) {
    try {
        f();
    } catch (const Fehler& e) {
        return e.Meldung();
    }
    return {};
}
} // namespace

// Sicherungen beim Schreiben an Ort und Stelle: nur die eigenen, nur wenn die
// Datei noch so ist, wie das abgebrochene Speichern sie liess, und nichts bleibt.
class TstSicherung : public QObject {
    Q_OBJECT

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        QFile::setPermissions(tmp->path(), QFileDevice::Permissions(0x7711));
        qputenv("XDG_STATE_HOME", pf(tmp->filePath("zustand")));
        qunsetenv("XDG_RUNTIME_DIR");
        SetzeSpeicherprobe(nullptr);
    }
    void gepflanztNebenDerDatei();
    void fremdesUnterDemNamen_data();
    void fremdesUnterDemNamen();
    void laufendesSpeichern_data();
    void laufendesSpeichern();
    void nachDemAbbruchGeaendert_data();
    void nachDemAbbruchGeaendert();
    void zweiBenutzerEinerEinstellungsdatei();
    void resteImPrivatordner_data();
    void resteImPrivatordner();
    void zweiSpeichernZugleich();
    void privateOrte_data();
    void privateOrte();

private:
    QString pfad(const QString& name = QStringLiteral("l.lek")) const {
        return tmp->filePath(name);
    }
    QString privat() const { return tmp->filePath("zustand/paukaro"); }
    QString sicherungsPfad(const QString& datei, int platz = 0) const {
        const int fd = ::open(pf(datei).constData(), O_RDONLY | O_CLOEXEC);
        const QByteArray name = SicherungsName(IdentitaetVon(fd), platz);
        ::close(fd);
        return privat() + "/" + QString::fromLatin1(name);
    }
    // Alt mit einem zweiten Namen (also an Ort und Stelle), dann ein Speichern
    // von Neu, beim Schritt abgebrochen; Ergebnis: was in der Datei steht.
    QByteArray abgebrochen(Speicherschritt schritt = Speicherschritt::HalbGeschrieben,
                           const QByteArray& alt = Alt, const QByteArray& neu = Neu) {
        DateiSchreiben(pfad(), alt);
        ::link(pf(pfad()).constData(), pf(pfad("zwei.lek")).constData());
        const Speicherkind kind(Speicherkind::Sterben, schritt,
                                [&] { SchreibeDateiSicher(pfad(), neu); });
        if (!kind.erreicht) qWarning("Schritt nicht erreicht");
        return DateiInhalt(pfad());
    }
    std::unique_ptr<QTemporaryDir> tmp;
};

// Frueher lag die Sicherung neben der Datei, unter einem Namen, den jeder aus
// Geraet, Inode und Entstehungszeit berechnen kann. Was ein anderer Benutzer in
// einem gemeinsamen Ordner (Sticky-Bit, wie /tmp) dort hinlegt, wird weder
// gelesen noch angewandt noch geloescht, und es hindert kein Speichern.
void TstSicherung::gepflanztNebenDerDatei() {
    if (::geteuid() != 0) QSKIP("nur als root: ein zweiter Benutzer pflanzt");
    QVERIFY(QDir(tmp->path()).mkdir("gemeinsam"));
    const QString ordner = tmp->filePath("gemeinsam");
    QCOMPARE(::chmod(pf(ordner).constData(), 01777), 0);
    const QString lektion = ordner + "/l.lek";
    DateiSchreiben(lektion, Alt);
    QCOMPARE(::link(pf(lektion).constData(), pf(ordner + "/zwei.lek").constData()), 0);
    struct statx sx {};
    QCOMPARE(::statx(AT_FDCWD, pf(lektion).constData(), 0, STATX_INO | STATX_BTIME, &sx), 0);
    std::uint64_t h = 1469598103934665603ULL;
    auto mische = [&h](std::uint64_t wert) {
        for (int i = 0; i < 8; ++i) {
            h ^= (wert >> (8 * i)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    mische(sx.stx_dev_major);
    mische(sx.stx_dev_minor);
    mische(sx.stx_ino);
    if (sx.stx_mask & STATX_BTIME) {
        mische(std::uint64_t(sx.stx_btime.tv_sec));
        mische(sx.stx_btime.tv_nsec);
    }
    const QString gepflanzt =
        ordner + "/.paukaro-" + QString::number(h, 16).rightJustified(16, '0') + ".alt";
    const QByteArray fremd = "Gepflanzt\r\nx^^^^^^^\r\n";
    QCOMPARE(AlsNiemand([&] {
                 DateiSchreiben(gepflanzt, fremd);
                 return 0;
             }),
             0);
    QCOMPARE(LeseGanzeDatei(lektion), Alt);
    SchreibeDateiSicher(lektion, Neu);
    QCOMPARE(LeseGanzeDatei(lektion), Neu);
    QCOMPARE(DateiInhalt(gepflanzt), fremd);
}

// Was unter dem Namen einer Sicherung im Privatordner liegt, aber nicht
// nachweislich eine Sicherung dieses Benutzers fuer diese Datei ist, wird nicht
// angewandt, nicht geloescht und blockiert kein Speichern.
void TstSicherung::fremdesUnterDemNamen_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("bleibt"); // der Eintrag bleibt liegen
    QTest::newRow("Verweis auf eine echte Sicherung") << "verweis" << true;
    QTest::newRow("Sicherung eines anderen Benutzers") << "fremd" << true;
    QTest::newRow("Sicherung mit zweitem Namen") << "zweiter Name" << true;
    QTest::newRow("Kopf veraendert") << "kopf" << true;
    QTest::newRow("ein Byte zu lang") << "laenge" << true;
    QTest::newRow("alte Bytes beschaedigt: unbrauchbar, weg") << "bytes" << false;
    QTest::newRow("Ordner") << "ordner" << true;
    QTest::newRow("benannte Pipe") << "pipe" << true;
    QTest::newRow("4 GiB, duenn besetzt") << "riesig" << true;
}

void TstSicherung::fremdesUnterDemNamen() {
    QFETCH(QString, art);
    QFETCH(bool, bleibt);
    const bool mitAbsturz = art != "ordner" && art != "pipe" && art != "riesig";
    QByteArray vorher = Alt;
    if (mitAbsturz) {
        vorher = abgebrochen();
        QVERIFY(vorher != Alt);
    } else {
        DateiSchreiben(pfad(), Alt);
        QCOMPARE(::link(pf(pfad()).constData(), pf(pfad("zwei.lek")).constData()), 0);
        SchreibeDateiSicher(pfad("anders.lek"), "x"); // legt den Privatordner an
    }
    const QString name = sicherungsPfad(pfad());
    const QByteArray n = pf(name);
    if (art == "verweis") {
        QCOMPARE(::rename(n.constData(), pf(privat() + "/echt").constData()), 0);
        QCOMPARE(::symlink("echt", n.constData()), 0);
    } else if (art == "fremd") {
        QCOMPARE(::chown(n.constData(), 65534, 65534), 0);
    } else if (art == "zweiter Name") {
        QCOMPARE(::link(n.constData(), pf(privat() + "/kopie").constData()), 0);
    } else if (art == "kopf" || art == "bytes" || art == "laenge") {
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 stelle = art == "kopf" ? 100 : f.size() - 1;
        if (art == "laenge") {
            QVERIFY(f.seek(f.size()));
            f.write("x");
        } else {
            QVERIFY(f.seek(stelle));
            char c = 0;
            f.getChar(&c);
            QVERIFY(f.seek(stelle));
            f.putChar(char(c ^ 1));
        }
    } else if (art == "ordner") {
        QVERIFY(QDir().mkdir(name));
    } else if (art == "pipe") {
        QCOMPARE(::mkfifo(n.constData(), 0600), 0);
    } else if (art == "riesig") {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(4) << 30));
    }
    const QStringList imPrivatordner = eintraege(privat());

    // Oeffnen wendet nichts an, Speichern gelingt; der Eintrag bleibt, wie er war.
    QElapsedTimer uhr;
    uhr.start();
    QCOMPARE(LeseGanzeDatei(pfad()), vorher);
    QCOMPARE(LeseGanzeDatei(pfad("zwei.lek")), vorher);
    QVERIFY(uhr.elapsed() < 2000);
    SchreibeDateiSicher(pfad(), Neu);
    QCOMPARE(DateiInhalt(pfad("zwei.lek")), Neu);
    SchreibeDateiSicher(pfad(), Alt);
    QCOMPARE(LeseGanzeDatei(pfad()), Alt);
    QStringList erwartet = imPrivatordner;
    if (!bleibt) erwartet.removeAll(QFileInfo(name).fileName());
    QCOMPARE(eintraege(privat()), erwartet);
}

// Schreibt ein anderer Prozess des Benutzers gerade an der Datei, liest das
// Oeffnen ihre alte Fassung aus seiner Sicherung, ein Speichern wartet eine
// begrenzte Zeit und meldet dann einen Fehler, statt das Fenster festzuhalten.
// Auch ohne Sperren (manche Netzlaufwerke) gilt das, solange der Schreibende lebt.
void TstSicherung::laufendesSpeichern_data() {
    QTest::addColumn<bool>("ohneSperren");
    QTest::newRow("mit Sperren") << false;
    QTest::newRow("Dateisystem ohne Sperren") << true;
}

void TstSicherung::laufendesSpeichern() {
    QFETCH(bool, ohneSperren);
    DateiSchreiben(pfad(), Alt);
    QCOMPARE(::link(pf(pfad()).constData(), pf(pfad("zwei.lek")).constData()), 0);
    Speicherprobe probe;
    probe.ohneSperren = ohneSperren;
    probe.wartezeitMs = 300;
    Speicherkind kind(
        Speicherkind::Anhalten, Speicherschritt::HalbGeschrieben,
        [&] { SchreibeDateiSicher(pfad(), Neu); },
        [&](Speicherprobe& p) { p.ohneSperren = ohneSperren; });
    QVERIFY(kind.erreicht);
    SetzeSpeicherprobe(&probe);
    const QByteArray halb = DateiInhalt(pfad());
    QVERIFY(halb != Alt && halb != Neu);
    QCOMPARE(LeseGanzeDatei(pfad("zwei.lek")), Alt);
    QCOMPARE(DateiInhalt(pfad()), halb); // der Schreibende wird nicht gestoert
    QElapsedTimer uhr;
    uhr.start();
    QCOMPARE(fehlerBeim([&] { SchreibeDateiSicher(pfad(), "Drei\r\n"); }),
             QStringLiteral("I/O-Fehler 16"));
    QVERIFY(uhr.elapsed() < 5000);
    QCOMPARE(DateiInhalt(pfad()), halb);
    kind.Beenden();
    QCOMPARE(LeseGanzeDatei(pfad()), Alt);
    SchreibeDateiSicher(pfad(), "Drei\r\n");
    QCOMPARE(DateiInhalt(pfad("zwei.lek")), QByteArray("Drei\r\n"));
    QCOMPARE(eintraege(privat()), QStringList{});
}

// Nach einem Abbruch wird die alte Fassung nur zurueckgelegt, wenn die Datei
// noch genau so ist, wie das Speichern sie lassen konnte; was seither ein
// anderes Programm schrieb, bleibt. Die Sicherung ist danach immer weg.
void TstSicherung::nachDemAbbruchGeaendert_data() {
    QTest::addColumn<QString>("was");
    QTest::addColumn<QByteArray>("erwartet"); // leer: die halb geschriebene Datei
    QTest::newRow("nichts: die alte Fassung kommt zurueck") << "nichts" << Alt;
    QTest::newRow("nichts, neue Fassung kuerzer") << "kuerzer" << Neu;
    QTest::newRow("abgebrochen, bevor ein Byte geschrieben war") << "vorher" << Alt;
    QTest::newRow("durch den zweiten Namen geoeffnet") << "zweiter Name" << Alt;
    QTest::newRow("ein anderes Programm schrieb hinein") << "fremd" << QByteArray("Fremd\r\n");
    QTest::newRow("auf 0 Bytes gekuerzt") << "gekuerzt" << QByteArray("");
    QTest::newRow("eine Zeile angehaengt") << "angehaengt" << QByteArray();
    QTest::newRow("ganz neu geschrieben") << "neu" << Neu;
    QTest::newRow("geloescht, eine neue Datei gleichen Namens") << "ersetzt" << QByteArray("Andere\r\n");
}

void TstSicherung::nachDemAbbruchGeaendert() {
    QFETCH(QString, was);
    QFETCH(QByteArray, erwartet);
    // "kuerzer": Neu zuerst, dann Alt (laenger) halb darueber; zurueck kommt Neu.
    const bool kuerzer = was == "kuerzer";
    const QByteArray halb =
        abgebrochen(was == "vorher" ? Speicherschritt::SicherungAngelegt
                                    : Speicherschritt::HalbGeschrieben,
                    kuerzer ? Neu : Alt, kuerzer ? Alt : Neu);
    QCOMPARE(halb != (kuerzer ? Neu : Alt), was != "vorher");
    QString lesen = pfad();
    if (was == "zweiter Name") lesen = pfad("zwei.lek");
    else if (was == "fremd" || was == "gekuerzt" || was == "neu")
        DateiSchreiben(pfad(), erwartet); // schreibt in dieselbe Inode
    else if (was == "angehaengt") {
        QFile f(pfad());
        QVERIFY(f.open(QIODevice::Append));
        f.write("Angehaengt\r\n");
        erwartet = halb + "Angehaengt\r\n";
    } else if (was == "ersetzt") {
        QVERIFY(QFile::remove(pfad()));
        QVERIFY(QFile::remove(pfad("zwei.lek")));
        DateiSchreiben(pfad(), erwartet);
    }
    QCOMPARE(LeseGanzeDatei(lesen), erwartet);
    QCOMPARE(DateiInhalt(pfad()), erwartet);
    QCOMPARE(eintraege(privat()), QStringList{});
}

// Eine glossel.ini, die zwei Benutzer schreiben duerfen: A bricht beim Schreiben
// ab, B schreibt danach einen Schluessel; A's naechstes Lesen legt A's alte
// Fassung nicht ueber B's Schluessel.
void TstSicherung::zweiBenutzerEinerEinstellungsdatei() {
    if (::geteuid() != 0) QSKIP("nur als root: zwei Benutzer");
    QVERIFY(QDir(tmp->path()).mkdir("geteilt"));
    const QString ordner = tmp->filePath("geteilt") + "/";
    for (const char* n : {"a", "b"}) {
        QVERIFY(QDir(tmp->path()).mkdir(n));
        const uid_t uid = n[0] == 'a' ? 60001 : 60002;
        QCOMPARE(::chown(pf(tmp->filePath(n)).constData(), uid, uid), 0);
    }
    const Einstellungsdatei ini(ordner);
    ini.SchreibeText("Path", "/anfang");
    QCOMPARE(::chmod(pf(ordner + "glossel.ini").constData(), 0666), 0);
    const auto als = [&](const char* wer) {
        qputenv("XDG_STATE_HOME", pf(tmp->filePath(wer)));
    };
    {
        const Speicherkind a(
            Speicherkind::Sterben, Speicherschritt::HalbGeschrieben,
            [&] {
                als("a");
                ini.SchreibeText("Path", "/a");
            },
            {}, 60001);
        QVERIFY(a.erreicht);
    }
    QCOMPARE(eintraege(tmp->filePath("a") + "/paukaro").size(), 1);
    const Speicherkind b(
        Speicherkind::Sterben, Speicherschritt::Zurueckgelegt,
        [&] {
            als("b");
            ini.SchreibeText("Abfrage", "7");
        },
        {}, 60002);
    QVERIFY(!b.erreicht);
    QCOMPARE(ini.LeseText("Abfrage", "fehlt"), QStringLiteral("7"));
    const int gelesen = [&] {
        const pid_t kind = ::fork();
        if (kind == 0) {
            if (::setgid(60001) != 0 || ::setuid(60001) != 0) ::_exit(99);
            als("a");
            ::_exit(ini.LeseText("Abfrage", "fehlt") == "7" ? 0 : 1);
        }
        int st = 0;
        ::waitpid(kind, &st, 0);
        return WEXITSTATUS(st);
    }();
    QCOMPARE(gelesen, 0);
    QCOMPARE(ini.LeseText("Abfrage", "fehlt"), QStringLiteral("7"));
    QCOMPARE(eintraege(tmp->filePath("a") + "/paukaro"), QStringList{});
}

// Was ein Absturz im Privatordner zuruecklaesst und zu nichts mehr gehoert,
// entfernt das naechste Speichern oder Oeffnen, gleich welcher Datei; was der
// Benutzer selbst dort ablegte, bleibt.
void TstSicherung::resteImPrivatordner_data() {
    QTest::addColumn<QString>("was");
    QTest::addColumn<bool>("oeffnen"); // sonst: speichern
    QTest::newRow("Lektion geloescht, dann gespeichert") << "geloescht" << false;
    QTest::newRow("Lektion geloescht, dann geoeffnet") << "geloescht" << true;
    QTest::newRow("Lektion durch Umbenennen ersetzt") << "umbenannt" << false;
    QTest::newRow("Zwischendatei der Sicherung ohne O_TMPFILE") << "zwischen" << false;
    QTest::newRow("Zwischendatei der Sicherung, dann geoeffnet") << "zwischen" << true;
}

void TstSicherung::resteImPrivatordner() {
    QFETCH(QString, was);
    QFETCH(bool, oeffnen);
    DateiSchreiben(pfad(), Alt);
    QCOMPARE(::link(pf(pfad()).constData(), pf(pfad("zwei.lek")).constData()), 0);
    DateiSchreiben(pfad("anders.lek"), Alt);
    {
        const Speicherkind kind(
            Speicherkind::Sterben,
            was == "zwischen" ? Speicherschritt::SicherungGeschrieben
                              : Speicherschritt::HalbGeschrieben,
            [&] { SchreibeDateiSicher(pfad(), Neu); },
            [&](Speicherprobe& p) { p.ohneUnbenannteDateien = was == "zwischen"; });
        QVERIFY(kind.erreicht);
    }
    QCOMPARE(eintraege(privat()).size(), 1);
    DateiSchreiben(privat() + "/notiz.txt", "meins");
    DateiSchreiben(privat() + "/.paukaro-0123456789abcdef01234567", "auch meins");
    if (was == "geloescht") {
        QVERIFY(QFile::remove(pfad()));
        QVERIFY(QFile::remove(pfad("zwei.lek")));
    } else if (was == "umbenannt") {
        DateiSchreiben(pfad("ersatz.lek"), "Ersatz\r\n");
        QCOMPARE(::rename(pf(pfad("ersatz.lek")).constData(), pf(pfad()).constData()), 0);
    }
    if (oeffnen) QCOMPARE(LeseGanzeDatei(pfad("anders.lek")), Alt);
    else SchreibeDateiSicher(pfad("anders.lek"), Neu);
    QCOMPARE(eintraege(privat()),
             (QStringList{".paukaro-0123456789abcdef01234567", "notiz.txt"}));
    if (was == "umbenannt") QCOMPARE(DateiInhalt(pfad()), QByteArray("Ersatz\r\n"));
    if (was == "zwischen") QCOMPARE(DateiInhalt(pfad()), Alt);
}

// Zwei Speichern derselben Datei an Ort und Stelle zugleich: das zweite wartet
// auf das erste, beide gelingen, die Datei ist eine ganze Fassung.
void TstSicherung::zweiSpeichernZugleich() {
    DateiSchreiben(pfad(), Alt);
    QCOMPARE(::link(pf(pfad()).constData(), pf(pfad("zwei.lek")).constData()), 0);
    const QByteArray fassungen[2] = {Neu, "Zwei\r\n" + QByteArray(200000, 'z') + "\r\n"};
    int gescheitert = 0;
    for (int runde = 0; runde < 30; ++runde) {
        pid_t kinder[2];
        for (int k = 0; k < 2; ++k) {
            kinder[k] = ::fork();
            if (kinder[k] == 0) {
                try {
                    SchreibeDateiSicher(k == 0 ? pfad() : pfad("zwei.lek"), fassungen[k]);
                } catch (...) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
        }
        for (pid_t kind : kinder) {
            int st = 0;
            ::waitpid(kind, &st, 0);
            if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) ++gescheitert;
        }
        const QByteArray inhalt = DateiInhalt(pfad());
        QVERIFY(inhalt == fassungen[0] || inhalt == fassungen[1]);
    }
    QCOMPARE(gescheitert, 0);
    QCOMPARE(eintraege(privat()), QStringList{});
}

// Wo die Sicherung liegt, wenn der Benutzer kein beschreibbares Heim hat
// (Kiosk- und Schulkonten): im Laufzeitordner, sonst nirgends (die alte
// Fassung bleibt dann im Speicher); ein fremder oder zu offener Ordner wird
// nie benutzt. Gespeichert wird in jedem Fall.
void TstSicherung::privateOrte_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("ort"); // wo die Sicherung beim Schreiben lag
    QTest::newRow("Heim beschreibbar") << "heim" << "zustand";
    QTest::newRow("ohne Heim, mit Laufzeitordner") << "ohneHeim" << "laufzeit";
    QTest::newRow("ohne Heim und Laufzeitordner") << "nichts" << "";
    QTest::newRow("Zustandsordner eines anderen") << "fremd" << "laufzeit";
    QTest::newRow("eigener Zustandsordner, fuer alle offen") << "offen" << "zustand";
}

void TstSicherung::privateOrte() {
    if (::geteuid() != 0) QSKIP("nur als root: als nobody in einem fremden Ordner");
    QFETCH(QString, fall);
    QFETCH(QString, ort);
    QVERIFY(QDir(tmp->path()).mkdir("geteilt"));
    const QString lektion = tmp->filePath("geteilt/l.lek");
    DateiSchreiben(lektion, Alt);
    QCOMPARE(::chmod(pf(lektion).constData(), 0666), 0);
    for (const char* n : {"heim", "laufzeit"}) {
        QVERIFY(QDir(tmp->path()).mkdir(n));
        QCOMPARE(::chown(pf(tmp->filePath(n)).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(pf(tmp->filePath(n)).constData(), 0700), 0);
    }
    const QString zustand = tmp->filePath("heim/zustand/paukaro");
    QVERIFY(QDir().mkpath(zustand));
    if (fall != "fremd") QCOMPARE(::chown(pf(zustand).constData(), 65534, 65534), 0);
    if (fall == "offen") QCOMPARE(::chmod(pf(zustand).constData(), 0777), 0);
    QCOMPARE(::chown(pf(tmp->filePath("heim/zustand")).constData(), 65534, 65534), 0);
    QString gefunden = "-";
    Speicherprobe probe;
    probe.schritt = [&](Speicherschritt s) {
        if (s != Speicherschritt::SicherungAngelegt) return;
        gefunden.clear();
        for (const QString& o : {QStringLiteral("zustand"), QStringLiteral("laufzeit")}) {
            const QString p = o == "zustand" ? zustand : tmp->filePath("laufzeit/paukaro");
            if (!QDir(p).entryList({"*.sicherung"}, QDir::Files).isEmpty()) gefunden += o;
        }
    };
    const int ergebnis = AlsNiemand([&] {
        qunsetenv("XDG_STATE_HOME");
        qputenv("HOME", "/nonexistent");
        if (fall == "heim" || fall == "fremd" || fall == "offen")
            qputenv("XDG_STATE_HOME", pf(tmp->filePath("heim/zustand")));
        if (fall != "nichts") qputenv("XDG_RUNTIME_DIR", pf(tmp->filePath("laufzeit")));
        SetzeSpeicherprobe(&probe);
        try {
            SchreibeDateiSicher(lektion, Neu);
        } catch (const EAFehler&) {
            return 1;
        }
        if (gefunden != ort) qWarning("Sicherung in: %s", qPrintable(gefunden));
        return gefunden == ort ? 0 : 2;
    });
    QCOMPARE(ergebnis, 0);
    QCOMPARE(DateiInhalt(lektion), Neu);
    QCOMPARE(QDir(tmp->filePath("geteilt")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"l.lek"});
    if (fall == "offen") QCOMPARE(QFileInfo(zustand).permissions() & 0x0077, 0);
}

QTEST_GUILESS_MAIN(TstSicherung)
#include "tst_sicherung.moc"
