#include "Sicherungstest.h"
#include "einstellungen/Einstellungsdatei.h"

#include <QElapsedTimer>
#include <QtTest>
#include <sys/stat.h>

using namespace sicherungstest;

// Nach einem abgebrochenen Speichern an Ort und Stelle: zurueckgelegt wird nur,
// was das Speichern selbst hinterliess; ein laufendes Speichern wird abgewartet.
class TstWiederherstellen : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(u.Einrichten()); }
    void laufendesSpeichern_data();
    void laufendesSpeichern();
    void nachDemAbbruchGeaendert_data();
    void nachDemAbbruchGeaendert();
    void zweiBenutzerEinerEinstellungsdatei();
    void zweiSpeichernZugleich_data();
    void zweiSpeichernZugleich();
    void wartenderLegtNichtsZurueck();

private:
    Umgebung u;
};

// Schreibt ein anderer Prozess des Benutzers gerade an der Datei, liest das
// Oeffnen ihre alte Fassung aus seiner Sicherung, ein Speichern wartet eine
// begrenzte Zeit und meldet dann einen Fehler, statt das Fenster festzuhalten.
// Auch ohne Sperren (manche Netzlaufwerke) gilt das, solange der Schreibende lebt.
void TstWiederherstellen::laufendesSpeichern_data() {
    QTest::addColumn<bool>("ohneSperren");
    QTest::newRow("mit Sperren") << false;
    QTest::newRow("Dateisystem ohne Sperren") << true;
}

void TstWiederherstellen::laufendesSpeichern() {
    QFETCH(bool, ohneSperren);
    DateiSchreiben(u.pfad(), Alt);
    QCOMPARE(::link(pf(u.pfad()).constData(), pf(u.pfad("zwei.lek")).constData()), 0);
    Speicherprobe probe;
    probe.ohneSperren = ohneSperren;
    probe.wartezeitMs = 300;
    Speicherkind kind(
        Speicherkind::Anhalten, Speicherschritt::HalbGeschrieben,
        [&] { SchreibeDateiSicher(u.pfad(), Neu); },
        [&](Speicherprobe& p) { p.ohneSperren = ohneSperren; });
    QVERIFY(kind.erreicht);
    SetzeSpeicherprobe(&probe);
    const QByteArray halb = DateiInhalt(u.pfad());
    QVERIFY(halb != Alt && halb != Neu);
    QCOMPARE(LeseGanzeDatei(u.pfad("zwei.lek")), Alt);
    QCOMPARE(DateiInhalt(u.pfad()), halb); // der Schreibende wird nicht gestoert
    QElapsedTimer uhr;
    uhr.start();
    QCOMPARE(fehlerBeim([&] { SchreibeDateiSicher(u.pfad(), "Drei\r\n"); }),
             QStringLiteral("I/O-Fehler 16"));
    QVERIFY(uhr.elapsed() < 5000);
    QCOMPARE(DateiInhalt(u.pfad()), halb);
    kind.Beenden();
    QCOMPARE(LeseGanzeDatei(u.pfad()), Alt);
    SchreibeDateiSicher(u.pfad(), "Drei\r\n");
    QCOMPARE(DateiInhalt(u.pfad("zwei.lek")), QByteArray("Drei\r\n"));
    QCOMPARE(eintraege(u.privat()), QStringList{});
}

// Nach einem Abbruch wird die alte Fassung nur zurueckgelegt, wenn die Datei
// noch genau so ist, wie das Speichern sie lassen konnte; was seither ein
// anderes Programm schrieb, bleibt. Die Sicherung ist danach immer weg.
void TstWiederherstellen::nachDemAbbruchGeaendert_data() {
    QTest::addColumn<QString>("was");
    QTest::addColumn<QByteArray>("erwartet"); // leer: die halb geschriebene Datei
    QTest::newRow("nichts: die alte Fassung kommt zurueck") << "nichts" << Alt;
    QTest::newRow("nichts, neue Fassung kuerzer") << "kuerzer" << Neu;
    QTest::newRow("abgebrochen, bevor ein Byte geschrieben war") << "vorher" << Alt;
    QTest::newRow("durch den zweiten Namen geoeffnet") << "zweiter Name" << Alt;
    QTest::newRow("ein anderes Programm schrieb hinein") << "fremd" << QByteArray("Fremd\r\n");
    QTest::newRow("auf 0 Bytes gekuerzt") << "gekuerzt" << QByteArray("");
    QTest::newRow("gleich lang, ein Block anders") << "ueberschrieben" << QByteArray();
    QTest::newRow("eine Zeile angehaengt") << "angehaengt" << QByteArray();
    QTest::newRow("ganz neu geschrieben") << "neu" << Neu;
    QTest::newRow("geloescht, eine neue Datei gleichen Namens")
        << "ersetzt" << QByteArray("Andere\r\n");
}

void TstWiederherstellen::nachDemAbbruchGeaendert() {
    QFETCH(QString, was);
    QFETCH(QByteArray, erwartet);
    // "kuerzer": Neu zuerst, dann Alt (laenger) halb darueber; zurueck kommt Neu.
    const bool kuerzer = was == "kuerzer";
    const QByteArray halb = u.abgebrochen(was == "vorher" ? Speicherschritt::SicherungAngelegt
                                                          : Speicherschritt::HalbGeschrieben,
                                          kuerzer ? Neu : Alt, kuerzer ? Alt : Neu);
    QCOMPARE(halb != (kuerzer ? Neu : Alt), was != "vorher");
    QString lesen = u.pfad();
    if (was == "zweiter Name")
        lesen = u.pfad("zwei.lek");
    else if (was == "fremd" || was == "gekuerzt" || was == "neu")
        DateiSchreiben(u.pfad(), erwartet); // schreibt in dieselbe Inode
    else if (was == "angehaengt") {
        QFile f(u.pfad());
        QVERIFY(f.open(QIODevice::Append));
        f.write("Angehaengt\r\n");
        erwartet = halb + "Angehaengt\r\n";
    } else if (was == "ueberschrieben") {
        QFile f(u.pfad());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(50000));
        f.write("Geaendert");
        erwartet = halb;
        erwartet.replace(50000, 9, "Geaendert");
    } else if (was == "ersetzt") {
        QVERIFY(QFile::remove(u.pfad()));
        QVERIFY(QFile::remove(u.pfad("zwei.lek")));
        DateiSchreiben(u.pfad(), erwartet);
    }
    QCOMPARE(LeseGanzeDatei(lesen), erwartet);
    QCOMPARE(DateiInhalt(u.pfad()), erwartet);
    QCOMPARE(eintraege(u.privat()), QStringList{});
}

// Eine glossel.ini, die zwei Benutzer schreiben duerfen: A bricht beim Schreiben
// ab, B schreibt danach einen Schluessel; A's naechstes Lesen legt A's alte
// Fassung nicht ueber B's Schluessel.
void TstWiederherstellen::zweiBenutzerEinerEinstellungsdatei() {
    if (::geteuid() != 0) QSKIP("nur als root: zwei Benutzer");
    QVERIFY(QDir(u.tmp->path()).mkdir("geteilt"));
    const QString ordner = u.tmp->filePath("geteilt") + "/";
    for (const char* n : {"a", "b"}) {
        QVERIFY(QDir(u.tmp->path()).mkdir(n));
        const uid_t uid = n[0] == 'a' ? 60001 : 60002;
        QCOMPARE(::chown(pf(u.tmp->filePath(n)).constData(), uid, uid), 0);
    }
    const Einstellungsdatei ini(ordner);
    ini.SchreibeText("Path", "/anfang");
    QCOMPARE(::chmod(pf(ordner + "glossel.ini").constData(), 0666), 0);
    const auto als = [&](const char* wer) { qputenv("XDG_STATE_HOME", pf(u.tmp->filePath(wer))); };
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
    QCOMPARE(eintraege(u.tmp->filePath("a") + "/paukaro").size(), 1);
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
    QCOMPARE(eintraege(u.tmp->filePath("a") + "/paukaro"), QStringList{});
}

// Zwei Speichern derselben Datei an Ort und Stelle zugleich: das zweite wartet
// auf das erste, beide gelingen, die Datei ist eine ganze Fassung.
void TstWiederherstellen::zweiSpeichernZugleich_data() {
    QTest::addColumn<QByteArray>("alt");
    QTest::addColumn<QByteArray>("eins");
    QTest::addColumn<QByteArray>("zwei");
    QTest::newRow("klein") << Alt << Neu << "Zwei\r\n" + QByteArray(200000, 'z') + "\r\n";
    // Ab 1 MiB wird die alte Fassung gesichert, waehrend die neue entsteht.
    QTest::newRow("gross") << "Alt\r\n" + QByteArray(1500000, 'a') + "\r\n"
                           << "Neu\r\n" + QByteArray(1200000, 'n') + "\r\n"
                           << "Zwei\r\n" + QByteArray(2200000, 'z') + "\r\n";
}

void TstWiederherstellen::zweiSpeichernZugleich() {
    QFETCH(QByteArray, alt);
    QFETCH(QByteArray, eins);
    QFETCH(QByteArray, zwei);
    DateiSchreiben(u.pfad(), alt);
    QCOMPARE(::link(pf(u.pfad()).constData(), pf(u.pfad("zwei.lek")).constData()), 0);
    const QByteArray fassungen[2] = {eins, zwei};
    int gescheitert = 0;
    for (int runde = 0; runde < 30; ++runde) {
        pid_t kinder[2];
        for (int k = 0; k < 2; ++k) {
            kinder[k] = ::fork();
            if (kinder[k] == 0) {
                try {
                    SchreibeDateiSicher(k == 0 ? u.pfad() : u.pfad("zwei.lek"), fassungen[k]);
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
        const QByteArray inhalt = DateiInhalt(u.pfad());
        QVERIFY(inhalt == fassungen[0] || inhalt == fassungen[1]);
    }
    QCOMPARE(gescheitert, 0);
    QCOMPARE(eintraege(u.privat()), QStringList{});
}

// Ein Speichern an Ort und Stelle haelt in der Mitte an; ein Leser derselben
// Datei oeffnet dessen Sicherung und haelt an, bevor er sie sperrt; das Speichern
// wird fertig und entfernt seine Sicherung, und ein weiteres Speichern schreibt
// eine dritte Fassung. Die offene, aber entfernte Sicherung gehoert zu keinem
// abgebrochenen Speichern mehr: der Leser legt sie nicht zurueck (die dritte
// Fassung saehe fuer sie aus wie ein halbes Speichern), er liest die dritte.
void TstWiederherstellen::wartenderLegtNichtsZurueck() {
    // An Blockgrenzen (4 KiB): jeder Block der dritten Fassung ist alt oder neu.
    const QByteArray alt = QByteArray(50 * 4096, 'a');
    const QByteArray neu = QByteArray(25 * 4096, 'a') + QByteArray(25 * 4096, 'n');
    const QByteArray dritte = QByteArray(37 * 4096, 'a') + QByteArray(13 * 4096, 'n');
    DateiSchreiben(u.pfad(), alt);
    QCOMPARE(::link(pf(u.pfad()).constData(), pf(u.pfad("zwei.lek")).constData()), 0);
    Speicherkind schreiber(Speicherkind::Anhalten, Speicherschritt::HalbGeschrieben,
                           [&] { SchreibeDateiSicher(u.pfad(), neu); });
    QVERIFY(schreiber.erreicht);
    Speicherkind leser(Speicherkind::Anhalten, Speicherschritt::SicherungGefunden, [&] {
        if (LeseGanzeDatei(u.pfad("zwei.lek")) != dritte) throw 1;
    });
    QVERIFY(leser.erreicht);
    QCOMPARE(schreiber.Weiter(), 0);
    SchreibeDateiSicher(u.pfad(), dritte);
    QCOMPARE(leser.Weiter(), 0);
    QCOMPARE(DateiInhalt(u.pfad()), dritte);
    QCOMPARE(eintraege(u.privat()), QStringList{});
}

QTEST_GUILESS_MAIN(TstWiederherstellen)
#include "tst_wiederherstellen.moc"
