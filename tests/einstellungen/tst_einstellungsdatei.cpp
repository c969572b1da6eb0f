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
    void ganzzahl_data();
    void ganzzahl();
    void lesen_data();
    void lesen();
    void schreiben_data();
    void schreiben();
    void gleicherWertSchreibtNicht();
    void zeilenumbruchWirdAbgewiesen_data();
    void zeilenumbruchWirdAbgewiesen();
    void unbeschreibbarerOrdner_data();
    void unbeschreibbarerOrdner();
    void zugriffUeberDatei();
    void zweiProgrammeVerlierenNichts();
    void fremdeSperreHaeltNichtFest();
    void werteKommenZurueck_data();
    void werteKommenZurueck();
    void keineGewoehnlicheDatei_data();
    void keineGewoehnlicheDatei();
    void gleicherWertInUnbeschreibbarerDatei();
    void grosseDatei();
};

void TstEinstellungsdatei::ganzzahl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<int>("wert");
    const int min = std::numeric_limits<int>::min();
    QTest::newRow("Ziffer") << "1" << true << 1;
    QTest::newRow("Plus") << "+1" << true << 1;
    QTest::newRow("Minus") << "-12" << true << -12;
    QTest::newRow("Dollar") << "$1" << true << 1;
    QTest::newRow("0x") << "0x1" << true << 1;
    QTest::newRow("0X") << "0X1F" << true << 31;
    QTest::newRow("Dollar klein") << "$ff" << true << 255;
    QTest::newRow("Leerzeichen davor") << "   7" << true << 7;
    QTest::newRow("fuehrende Nullen") << "007" << true << 7;
    QTest::newRow("groesste") << "2147483647" << true << 2147483647;
    QTest::newRow("kleinste") << "-2147483648" << true << min;
    QTest::newRow("hex als vorzeichenbehaftet") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex 80000000") << "0x80000000" << true << min;
    QTest::newRow("eins ueber der groessten") << "2147483648" << false << 0;
    QTest::newRow("eins unter der kleinsten") << "-2147483649" << false << 0;
    QTest::newRow("hex zu gross") << "$100000000" << false << 0;
    QTest::newRow("Ziffer und Buchstabe") << "1a" << false << 0;
    QTest::newRow("Buchstabe") << "a" << false << 0;
    QTest::newRow("Vorzeichen allein") << "-" << false << 0;
    QTest::newRow("Dollar allein") << "$" << false << 0;
    QTest::newRow("0x allein") << "0x" << false << 0;
    QTest::newRow("Vorzeichen vor Dollar") << "-$1" << false << 0;
    QTest::newRow("leer") << "" << false << 0;
    QTest::newRow("nur Leerzeichen") << "  " << false << 0;
    QTest::newRow("Leerzeichen danach") << "7 " << false << 0;
    QTest::newRow("Tabulator davor") << "\t7" << false << 0;
    QTest::newRow("Leerzeichen vor 0x") << " 0x1" << false << 0;
    QTest::newRow("Dezimalpunkt") << "1.5" << false << 0;
}

void TstEinstellungsdatei::ganzzahl() {
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(int, wert);
    const auto ergebnis = Ini::Ganzzahl(text);
    QCOMPARE(ergebnis.has_value(), gueltig);
    if (gueltig) QCOMPARE(*ergebnis, wert);
}

void TstEinstellungsdatei::lesen_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("erwartet"); // "<fehlt>" fuer nichts

    const QString fehlt = QStringLiteral("<fehlt>");
    QTest::newRow("einfach") << QByteArray("[Glossel]\r\nPath=/a/\r\n") << "Path"
                             << "/a/";
    QTest::newRow("keine Sektion") << QByteArray("Path=/a/\r\n") << "Path" << fehlt;
    QTest::newRow("andere Sektion") << QByteArray("[Andere]\r\nPath=/a/\r\n") << "Path" << fehlt;
    QTest::newRow("fehlender Schluessel")
        << QByteArray("[Glossel]\r\nZufall=1\r\n") << "Path" << fehlt;
    QTest::newRow("nur LF") << QByteArray("[Glossel]\nZufall=0\nPath=/b\n") << "Path"
                            << "/b";
    QTest::newRow("nur CR") << QByteArray("[Glossel]\rPath=/c\r") << "Path"
                            << "/c";
    QTest::newRow("Leerzeilen") << QByteArray("\r\n\r\n[Glossel]\r\n\r\n\n\rPath=/d\r\n") << "Path"
                                << "/d";
    QTest::newRow("getrimmt") << QByteArray("  [ Glossel ]  \r\n\t Path \t=  /e f  \r\n") << "Path"
                              << "/e f";
    QTest::newRow("Gross und klein") << QByteArray("[GLOSSEL]\r\npath=/g\r\n") << "PATH"
                                     << "/g";
    QTest::newRow("kein Kommentar") << QByteArray("[Glossel]\r\n;Path=/h\r\n") << ";Path"
                                    << "/h";
    QTest::newRow("Kommentar ist kein Schluessel")
        << QByteArray("[Glossel]\r\n;Path=/h\r\n") << "Path" << fehlt;
    QTest::newRow("nur die erste Sektion")
        << QByteArray("[Glossel]\r\nA=1\r\n[X]\r\n[Glossel]\r\nPath=/i\r\n") << "Path" << fehlt;
    QTest::newRow("erster Schluessel")
        << QByteArray("[Glossel]\r\nPath=/1\r\nPath=/2\r\n") << "Path"
        << "/1";
    QTest::newRow("Teilung am ersten =") << QByteArray("[Glossel]\r\nPath=a=b\r\n") << "Path"
                                         << "a=b";
    QTest::newRow("doppelte Anfuehrung") << QByteArray("[Glossel]\r\nPath=\" x \"\r\n") << "Path"
                                         << " x ";
    QTest::newRow("einfache Anfuehrung") << QByteArray("[Glossel]\r\nPath='y'\r\n") << "Path"
                                         << "y";
    QTest::newRow("ungleiche Anfuehrung") << QByteArray("[Glossel]\r\nPath=\"y'\r\n") << "Path"
                                          << "\"y'";
    QTest::newRow("ein Anfuehrungszeichen") << QByteArray("[Glossel]\r\nPath=\"\r\n") << "Path"
                                            << "\"";
    QTest::newRow("leerer Wert") << QByteArray("[Glossel]\r\nPath=\r\n") << "Path"
                                 << "";
    QTest::newRow("Zeile ohne =") << QByteArray("[Glossel]\r\nPath\r\n") << "Path" << fehlt;
    QTest::newRow("Kopf mit Rest") << QByteArray("[Glossel] alt\r\nPath=/j\r\n") << "Path"
                                   << "/j";
    QTest::newRow("UTF-8") << QByteArray("[Glossel]\r\nPath=/home/j\xc3\xbcrgen/\r\n") << "Path"
                           << QString::fromUtf8("/home/jürgen/");
    QTest::newRow("Windows-1252, kein UTF-8")
        << QByteArray("[Glossel]\r\nPath=/home/j\xfcrgen/\r\n") << "Path"
        << QString::fromUtf8("/home/jürgen/");
    QTest::newRow("unvollstaendiges UTF-8 am Ende: Windows-1252")
        << QByteArray("[Glossel]\r\nPath=/x\xed") << "Path" << QString::fromUtf8("/xí");
    QTest::newRow("Leerraum um Name und Wert: Tab, VT, FF, Strg+Z")
        << QByteArray("[Glossel]\r\n\tPath\v=\f /x \x1a\r\n") << "Path"
        << "/x";
    QTest::newRow("NUL beendet den Wert") << QByteArray("[Glossel]\r\nPath=/a\0b\r\n", 21) << "Path"
                                          << "/a";
    QTest::newRow("1023 Zeichen") << QByteArray("[Glossel]\r\nPath=") + QByteArray(1100, 'p') +
                                         "\r\n"
                                  << "Path" << QString(1023, QLatin1Char('p'));
}

void TstEinstellungsdatei::lesen() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, schluessel);
    QFETCH(QString, erwartet);
    const auto wert = Ini::Lesen(inhalt, QStringLiteral("Glossel"), schluessel);
    QCOMPARE(wert.value_or(QStringLiteral("<fehlt>")), erwartet);

    QTemporaryDir tmp;
    DateiSchreiben(tmp.filePath("glossel.ini"), inhalt);
    const Einstellungsdatei datei(tmp.path() + "/");
    QCOMPARE(datei.LeseText(schluessel, QStringLiteral("<fehlt>")), erwartet);
}

void TstEinstellungsdatei::schreiben_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    // geschrieben wird immer Path=/neu/

    QTest::newRow("neue Datei") << QByteArray("<fehlt>")
                                << QByteArray("[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("leere Datei") << QByteArray("") << QByteArray("[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("Schluessel ans Ende seiner Sektion")
        << QByteArray("[Glossel]\r\nA=1\r\n\r\n[X]\r\nB=2\r\n")
        << QByteArray("[Glossel]\r\nA=1\r\nPath=/neu/\r\n\r\n[X]\r\nB=2\r\n");
    QTest::newRow("Sektion ohne Schluessel")
        << QByteArray("[Glossel]\r\n[X]\r\n") << QByteArray("[Glossel]\r\nPath=/neu/\r\n[X]\r\n");
    QTest::newRow("Kopf ohne Zeilenende")
        << QByteArray("[Glossel]") << QByteArray("[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("neue Sektion ans Dateiende")
        << QByteArray("[X]\r\nB=2\r\n") << QByteArray("[X]\r\nB=2\r\n[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("Dateiende ohne Zeilenende")
        << QByteArray("[X]\r\nB=2") << QByteArray("[X]\r\nB=2\r\n[Glossel]\r\nPath=/neu/\r\n");
    QTest::newRow("ersetzt an Ort und Stelle")
        << QByteArray("; Kopf\n[glossel]\n  PATH = /alt/  \nX=1\n")
        << QByteArray("; Kopf\n[glossel]\nPATH=/neu/\nX=1\n");
    QTest::newRow("nur in der ersten Sektion")
        << QByteArray("[Glossel]\r\nA=1\r\n[X]\r\n[Glossel]\r\nPath=/alt/\r\n")
        << QByteArray("[Glossel]\r\nA=1\r\nPath=/neu/\r\n[X]\r\n[Glossel]\r\nPath=/alt/\r\n");
    QTest::newRow("LF-Datei") << QByteArray("[Glossel]\nA=1\n")
                              << QByteArray("[Glossel]\nA=1\nPath=/neu/\r\n");
    QTest::newRow("Windows-1252-Datei behaelt ihre Bytes")
        << QByteArray("[Glossel]\r\nX=M\xfcll\r\n")
        << QByteArray("[Glossel]\r\nX=M\xfcll\r\nPath=/neu/\r\n");
    QTest::newRow("Zeile nur mit dem Namen wird ersetzt")
        << QByteArray("[Glossel]\r\nPath\r\nX=1\r\n")
        << QByteArray("[Glossel]\r\nPath=/neu/\r\nX=1\r\n");
}

void TstEinstellungsdatei::schreiben() {
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    if (vorher != "<fehlt>") DateiSchreiben(pfad, vorher);
    const Einstellungsdatei datei(tmp.path() + "/");
    datei.SchreibeText(QStringLiteral("Path"), QStringLiteral("/neu/"));
    QCOMPARE(DateiInhalt(pfad), nachher);
    QCOMPARE(datei.LeseText(QStringLiteral("Path"), QString()), QStringLiteral("/neu/"));
}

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

void TstEinstellungsdatei::werteKommenZurueck_data() {
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QByteArray>("nachher");
    const QByteArray kopf("[Glossel]\r\n");
    QTest::newRow("Leerzeichen am Rand") << kopf << " x " << kopf + "Path=\" x \"\r\n";
    QTest::newRow("Leerzeichen nur vorn") << kopf << " x" << kopf + "Path=\" x\"\r\n";
    QTest::newRow("Leerzeichen nur hinten (ein Ordner kann so heissen)")
        << kopf << "x " << kopf + "Path=\"x \"\r\n";
    QTest::newRow("schon in Anfuehrung") << kopf << "'a'" << kopf + "Path=\"'a'\"\r\n";
    QTest::newRow("Anfuehrung nur vorn") << kopf << "\"a" << kopf + "Path=\"a\r\n";
    QTest::newRow("Umlaut in alter Datei") << QByteArray("[Glossel]\r\nX=\xe4\r\n") << "/ö"
                                           << QByteArray("[Glossel]\r\nX=\xe4\r\nPath=/\xf6\r\n");
    QTest::newRow("Zeichen, das Windows-1252 fehlt: die Datei wird UTF-8")
        << QByteArray("[Glossel]\r\nX=\xe4\r\n") << QString::fromUtf8("/ł")
        << QByteArray("[Glossel]\r\nX=\xc3\xa4\r\nPath=/\xc5\x82\r\n");
}

void TstEinstellungsdatei::werteKommenZurueck() {
    QFETCH(QByteArray, vorher);
    QFETCH(QString, wert);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("glossel.ini");
    DateiSchreiben(pfad, vorher);
    const Einstellungsdatei datei(tmp.path() + "/");
    datei.SchreibeText("Path", wert);
    QTEST(DateiInhalt(pfad), "nachher");
    QCOMPARE(datei.LeseText("Path", "<fehlt>"), wert);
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
    const pid_t halter = ::fork();
    if (halter == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        const int fd = ::open(QFile::encodeName(tmp.path()).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(98);
        (void)!::write(rohr[1], "s", 1);
        for (;;)
            ::pause();
    }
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
    ::kill(halter, SIGKILL);
    ::waitpid(halter, nullptr, 0);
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

QTEST_GUILESS_MAIN(TstEinstellungsdatei)
#include "tst_einstellungsdatei.moc"
