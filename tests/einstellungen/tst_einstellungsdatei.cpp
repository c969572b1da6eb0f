#include "einstellungen/Einstellungsdatei.h"
#include "einstellungen/Ini.h"
#include "hilfen/Kind.h"
#include "hilfen/Niemand.h"
#include "hilfen/Spalten.h"
#include "hilfen/Speicherkind.h"
#include "lektion/Lektion.h"
#include "plattform/kern/Fehler.h"
#include "plattform/kern/datei/Speicherprobe.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TstEinstellungsdatei : public QObject {
    Q_OBJECT

private slots:
    void gleicherWertSchreibtNicht();
    void zeilenumbruchWirdAbgewiesen_data();
    void zeilenumbruchWirdAbgewiesen();
    void unbeschreibbarerOrdner_data();
    void unbeschreibbarerOrdner();
    void zugriffUeberDatei();
    void zweiProgrammeVerlierenNichts();
    void fremdeSperreHaeltNichtFest();
    void keineGewoehnlicheDatei_data();
    void keineGewoehnlicheDatei();
    void gleicherWertInUnbeschreibbarerDatei();
    void systemweitInstalliert();
    void grosseDatei();
};

void TstEinstellungsdatei::gleicherWertSchreibtNicht() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    DateiSchreiben(pfad, "[Glossel]\r\nAbfrage = 1\r\n");
    struct stat vorher {
    }, nachher{};
    QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &vorher), 0);
    const Einstellungsdatei datei(tmp.path() + "/");
    datei.SchreibeGanzzahl(QStringLiteral("Abfrage"), 1);
    QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &nachher), 0);
    QCOMPARE(nachher.st_ino, vorher.st_ino);
    QCOMPARE(DateiInhalt(pfad), QByteArray("[Glossel]\r\nAbfrage = 1\r\n"));
    datei.SchreibeGanzzahl(QStringLiteral("Abfrage"), -1);
    QCOMPARE(DateiInhalt(pfad), QByteArray("[Glossel]\r\nAbfrage=-1\r\n"));
}

void TstEinstellungsdatei::zeilenumbruchWirdAbgewiesen_data() {
    QTest::addColumn<QString>("wert");
    QTest::newRow("LF") << "/a\n[Glossel]\nAbfrage=0";
    QTest::newRow("CR") << "/a\rx";
    QTest::newRow("NUL") << QStringLiteral("/a") + QChar(0) + QStringLiteral("b");
}

void TstEinstellungsdatei::zeilenumbruchWirdAbgewiesen() {
    QFETCH(QString, wert);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    DateiSchreiben(pfad, "[Glossel]\r\nPath=/alt/\r\n");
    const Einstellungsdatei datei(tmp.path() + "/");
    try {
        datei.SchreibeText(QStringLiteral("Path"), wert);
        QFAIL("nicht abgewiesen");
    } catch (const Fehler& f) {
        QCOMPARE(f.Meldung(), QStringLiteral("nach %1 kann nicht geschrieben werden").arg(pfad));
    }
    QCOMPARE(DateiInhalt(pfad), QByteArray("[Glossel]\r\nPath=/alt/\r\n"));
}

void TstEinstellungsdatei::unbeschreibbarerOrdner_data() {
    QTest::addColumn<QString>("ordner");
    QTest::newRow("Ordner fehlt") << "fehlt/";
    QTest::newRow("Datei als Ordner") << "datei/";
}

void TstEinstellungsdatei::unbeschreibbarerOrdner() {
    QFETCH(QString, ordner);
    QTemporaryDir tmp;
    DateiSchreiben(tmp.filePath("datei"), "x");
    const Einstellungsdatei datei(tmp.path() + "/" + ordner);
    QCOMPARE(datei.LeseText(QStringLiteral("Path"), QStringLiteral("vorgabe")),
             QStringLiteral("vorgabe"));
    QCOMPARE(datei.LeseGanzzahl(QStringLiteral("Abfrage"), 2), 2);
    try {
        datei.SchreibeGanzzahl(QStringLiteral("Abfrage"), 1);
        QFAIL("kein Fehler");
    } catch (const Fehler& f) {
        QCOMPARE(f.Meldung(), QStringLiteral("nach %1glossel.ini kann nicht geschrieben werden")
                                  .arg(tmp.path() + "/" + ordner));
    }
}

void TstEinstellungsdatei::zugriffUeberDatei() {
    QTemporaryDir tmp;
    const Einstellungsdatei datei(tmp.path() + "/");
    QCOMPARE(datei.Pfad(), tmp.path() + "/glossel.ini");
    datei.SchreibeText(QStringLiteral("Version"), QStringLiteral("2.0 (26-03-1999)"));
    datei.SchreibeGanzzahl(QStringLiteral("Abfrage"), 0);
    datei.SchreibeGanzzahl(QStringLiteral("Zufall"), -1);
    QCOMPARE(DateiInhalt(datei.Pfad()),
             QByteArray("[Glossel]\r\nVersion=2.0 (26-03-1999)\r\nAbfrage=0\r\nZufall=-1\r\n"));
    QCOMPARE(datei.LeseGanzzahl(QStringLiteral("Zufall"), 1), -1);
    QCOMPARE(datei.LeseGanzzahl(QStringLiteral("Version"), 7), 7);
    QCOMPARE(datei.LeseGanzzahl(QStringLiteral("Fehlt"), 2), 2);
}

void TstEinstellungsdatei::keineGewoehnlicheDatei_data() {
    QTest::addColumn<QString>("art");
    QTest::newRow("benannte Pipe") << "pipe";
    QTest::newRow("Verweis auf /dev/zero") << "null";
}

void TstEinstellungsdatei::keineGewoehnlicheDatei() {
    // Nichts blockiert oder flutet den Start: es gilt als fehlend, und durch
    // eine Pipe oder ein Geraet wird nie geschrieben.
    QFETCH(QString, art);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    if (art == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    else
        QVERIFY(QFile::link("/dev/zero", pfad));
    const Einstellungsdatei datei(tmp.path() + "/");
    QCOMPARE(datei.LeseText("Path", "<fehlt>"), QStringLiteral("<fehlt>"));
    QVERIFY_THROWS_EXCEPTION(Fehler, datei.SchreibeText("Path", "/y"));
    if (art == "pipe") {
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(pfad).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
}

void TstEinstellungsdatei::grosseDatei() {
    // Eine gewoehnliche Datei wird gelesen und geschrieben, wie gross sie auch ist.
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    const QByteArray rest = "\r\n" + QByteArray(5 * 1024 * 1024, ';') + "\r\n";
    DateiSchreiben(pfad, "[Glossel]\r\nPath=/x" + rest);
    const Einstellungsdatei datei(tmp.path() + "/");
    QCOMPARE(datei.LeseText("Path", "<fehlt>"), QStringLiteral("/x"));
    datei.SchreibeText("Path", "/y");
    QCOMPARE(DateiInhalt(pfad), "[Glossel]\r\nPath=/y" + rest);
}

// Die Sperre auf den Programmordner kann jeder nehmen, der ihn lesen darf. Haelt
// ein anderer sie fest, meldet das Schreiben nach einer begrenzten Zeit einen
// Fehler, statt das Fenster festzuhalten; die Datei bleibt, wie sie war.
void TstEinstellungsdatei::fremdeSperreHaeltNichtFest() {
    QTemporaryDir tmp;
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7755));
    const QString ordner = tmp.path() + "/";
    const QByteArray vorher = "[Glossel]\r\nVersion=1\r\n";
    DateiSchreiben(ordner + "glossel.ini", vorher);
    int rohr[2];
    QCOMPARE(::pipe(rohr), 0);
    Kind halter(
        [&] {
            const int fd =
                ::open(QFile::encodeName(tmp.path()).constData(), O_RDONLY | O_DIRECTORY);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 98;
            (void)!::write(rohr[1], "s", 1);
            for (;;)
                ::pause();
        },
        ::geteuid() == 0 ? 65534 : 0);
    char c = 0;
    QCOMPARE(::read(rohr[0], &c, 1), ssize_t(1));
    Speicherprobe probe;
    probe.wartezeitMs = 200;
    SetzeSpeicherprobe(&probe);
    QElapsedTimer uhr;
    uhr.start();
    QString meldung;
    try {
        Einstellungsdatei(ordner).SchreibeText("Abfrage", "1");
    } catch (const Fehler& f) {
        meldung = f.Meldung();
    }
    SetzeSpeicherprobe(nullptr);
    halter.Beenden();
    ::close(rohr[0]);
    ::close(rohr[1]);
    QCOMPARE(meldung,
             QStringLiteral("nach %1glossel.ini kann nicht geschrieben werden").arg(ordner));
    QVERIFY(uhr.elapsed() < 3000);
    QCOMPARE(DateiInhalt(ordner + "glossel.ini"), vorher);
    Einstellungsdatei(ordner).SchreibeText("Abfrage", "1");
    QCOMPARE(Einstellungsdatei(ordner).LeseText("Abfrage", ""), QStringLiteral("1"));
}

// Zwei Programme schreiben je einen anderen Schluessel. Das erste haelt an,
// nachdem es die Datei gelesen und mit seiner neuen Fassung begonnen hat; das
// zweite bekommt reichlich Zeit, seinen Schluessel ganz zu schreiben. Die Sperre
// auf den Ordner laesst es warten, bis das erste fertig ist: beide Schluessel
// kommen an. (Ohne Sperre schriebe das erste danach seine Fassung ueber die des
// zweiten, und "Zufall" ginge verloren.)
void TstEinstellungsdatei::zweiProgrammeVerlierenNichts() {
    QTemporaryDir tmp;
    const QString ordner = tmp.path() + "/";
    DateiSchreiben(ordner + "glossel.ini", "[Glossel]\r\nVersion=1\r\n");
    Speicherkind eins(Speicherkind::Anhalten, Speicherschritt::Angelegt,
                      [&] { Einstellungsdatei(ordner).SchreibeText("Abfrage", "1"); });
    QVERIFY(eins.erreicht);
    Kind zwei([&] {
        Einstellungsdatei(ordner).SchreibeText("Zufall", "1");
        return 0;
    });
    QVERIFY(!zwei.EndetIn(300));
    QCOMPARE(eins.Weiter(), 0);
    QCOMPARE(zwei.Warten(), 0);
    const Einstellungsdatei datei(ordner);
    QCOMPARE(datei.LeseText("Abfrage", "fehlt"), QStringLiteral("1"));
    QCOMPARE(datei.LeseText("Zufall", "fehlt"), QStringLiteral("1"));
}

void TstEinstellungsdatei::gleicherWertInUnbeschreibbarerDatei() {
    // Schon gespeichert, aber die Datei laesst sich nicht schreiben: der Fehler
    // kommt trotzdem, die Bytes bleiben. (Ein Ordner an der Stelle der Datei
    // ist auch fuer root nicht beschreibbar; "gelesen" wird er als fehlend.)
    QTemporaryDir tmp;
    const QString ordner = tmp.path() + "/";
    const QByteArray inhalt("[Glossel]\r\nPath=/x\r\n");
    DateiSchreiben(ordner + "glossel.ini", inhalt);
    const QString pfad = ordner + "glossel.ini";
    if (::geteuid() == 0) {
        // root darf jede Datei schreiben: als "nobody" pruefen.
        QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
        const int ergebnis = AlsNiemand([&] {
            try {
                Einstellungsdatei(ordner).SchreibeText("Path", "/x");
            } catch (const Fehler&) {
                return 0;
            }
            return 1;
        });
        QCOMPARE(ergebnis, 0);
    } else {
        QFile::setPermissions(pfad, QFileDevice::ReadOwner);
        QVERIFY_THROWS_EXCEPTION(Fehler, Einstellungsdatei(ordner).SchreibeText("Path", "/x"));
    }
    QCOMPARE(DateiInhalt(pfad), inhalt);
}

// Systemweit installiert: der Benutzer kann im Programmordner weder die Datei
// noch den Ordner schreiben. Die Einstellungen kommen in seinen eigenen Ordner
// ($XDG_CONFIG_HOME/paukaro, nur fuer ihn), beim ersten Mal mit den Vorgaben aus
// dem Programmordner; der Programmordner bleibt unberuehrt.
void TstEinstellungsdatei::systemweitInstalliert() {
    QTemporaryDir tmp;
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7755));
    const QString programm = tmp.filePath("programm") + "/";
    const QString konfig = tmp.filePath("konfig");
    QVERIFY(QDir().mkpath(programm));
    QVERIFY(QDir().mkpath(konfig));
    const QByteArray vorgaben = "[Glossel]\r\nAbfrage=1\r\n";
    DateiSchreiben(programm + "glossel.ini", vorgaben);
    QCOMPARE(::chmod(QFile::encodeName(programm + "glossel.ini").constData(), 0444), 0);
    QCOMPARE(::chmod(QFile::encodeName(programm).constData(), 0555), 0);
    if (::geteuid() == 0) QCOMPARE(::chown(QFile::encodeName(konfig).constData(), 65534, 65534), 0);
    const int ergebnis = AlsNiemand([&] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfig));
        try {
            const Einstellungsdatei datei(programm);
            if (datei.LeseGanzzahl("Abfrage", 7) != 1) return 1;
            datei.SchreibeText("Zufall", "1");
            if (Einstellungsdatei(programm).LeseGanzzahl("Zufall", 7) != 1) return 2;
        } catch (const Fehler&) {
            return 3;
        }
        return 0;
    });
    QCOMPARE(ergebnis, 0);
    QCOMPARE(DateiInhalt(programm + "glossel.ini"), vorgaben);
    QCOMPARE(DateiInhalt(konfig + "/paukaro/glossel.ini"), vorgaben + "Zufall=1\r\n");
    QCOMPARE(QFileInfo(konfig + "/paukaro").permissions() & 0x0077, 0);
    QCOMPARE(::chmod(QFile::encodeName(programm).constData(), 0755), 0);
}

QTEST_GUILESS_MAIN(TstEinstellungsdatei)
#include "tst_einstellungsdatei.moc"
