#include "Sicherungstest.h"
#include "hilfen/Niemand.h"

#include <QElapsedTimer>
#include <QtTest>
#include <sys/file.h>
#include <sys/stat.h>

using namespace sicherungstest;

namespace {
QStringList imOrdner(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

// Der Privatordner: wo er liegt, wer ihn benutzen darf, und dass dort nichts
// liegen bleibt, was zu nichts mehr gehoert.
class TstPrivatordner : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(u.Einrichten()); }
    void privateOrte_data();
    void privateOrte();
    void resteImPrivatordner_data();
    void resteImPrivatordner();
    void zwischendateienAufraeumen();

private:
    Umgebung u;
};

// Wo die Sicherung liegt, wenn der Benutzer kein beschreibbares Heim hat
// (Kiosk- und Schulkonten): im Laufzeitordner, sonst nirgends (die alte
// Fassung bleibt dann im Speicher); ein fremder oder zu offener Ordner wird
// nie benutzt. Gespeichert wird in jedem Fall.
void TstPrivatordner::privateOrte_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("ort"); // wo die Sicherung beim Schreiben lag
    QTest::newRow("Heim beschreibbar") << "heim"
                                       << "zustand";
    QTest::newRow("ohne Heim, mit Laufzeitordner") << "ohneHeim"
                                                   << "laufzeit";
    QTest::newRow("ohne Heim und Laufzeitordner") << "nichts"
                                                  << "";
    QTest::newRow("Zustandsordner eines anderen") << "fremd"
                                                  << "laufzeit";
    QTest::newRow("eigener Zustandsordner, fuer alle offen") << "offen"
                                                             << "zustand";
}

void TstPrivatordner::privateOrte() {
    if (::geteuid() != 0) QSKIP("nur als root: als nobody in einem fremden Ordner");
    QFETCH(QString, fall);
    QFETCH(QString, ort);
    QVERIFY(QDir(u.tmp->path()).mkdir("geteilt"));
    const QString lektion = u.tmp->filePath("geteilt/l.lek");
    DateiSchreiben(lektion, Alt);
    QCOMPARE(::chmod(pf(lektion).constData(), 0666), 0);
    for (const char* n : {"heim", "laufzeit"}) {
        QVERIFY(QDir(u.tmp->path()).mkdir(n));
        QCOMPARE(::chown(pf(u.tmp->filePath(n)).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(pf(u.tmp->filePath(n)).constData(), 0700), 0);
    }
    const QString zustand = u.tmp->filePath("heim/zustand/paukaro");
    QVERIFY(QDir().mkpath(zustand));
    if (fall != "fremd") QCOMPARE(::chown(pf(zustand).constData(), 65534, 65534), 0);
    if (fall == "offen") QCOMPARE(::chmod(pf(zustand).constData(), 0777), 0);
    QCOMPARE(::chown(pf(u.tmp->filePath("heim/zustand")).constData(), 65534, 65534), 0);
    QString gefunden = "-";
    Speicherprobe probe;
    probe.schritt = [&](Speicherschritt s) {
        if (s != Speicherschritt::SicherungAngelegt) return;
        gefunden.clear();
        for (const QString& o : {QStringLiteral("zustand"), QStringLiteral("laufzeit")}) {
            const QString p = o == "zustand" ? zustand : u.tmp->filePath("laufzeit/paukaro");
            if (!QDir(p).entryList({"*.sicherung"}, QDir::Files).isEmpty()) gefunden += o;
        }
    };
    const int ergebnis = AlsNiemand([&] {
        qunsetenv("XDG_STATE_HOME");
        qputenv("HOME", "/nonexistent");
        if (fall == "heim" || fall == "fremd" || fall == "offen")
            qputenv("XDG_STATE_HOME", pf(u.tmp->filePath("heim/zustand")));
        if (fall != "nichts") qputenv("XDG_RUNTIME_DIR", pf(u.tmp->filePath("laufzeit")));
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
    QCOMPARE(QDir(u.tmp->filePath("geteilt")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"l.lek"});
    if (fall == "offen") QCOMPARE(QFileInfo(zustand).permissions() & 0x0077, 0);
}

// Was ein Absturz im Privatordner zuruecklaesst und zu nichts mehr gehoert,
// entfernt das naechste Speichern oder Oeffnen, gleich welcher Datei; was der
// Benutzer selbst dort ablegte, bleibt.
void TstPrivatordner::resteImPrivatordner_data() {
    QTest::addColumn<QString>("was");
    QTest::addColumn<bool>("oeffnen"); // sonst: speichern
    QTest::newRow("Lektion geloescht, dann gespeichert") << "geloescht" << false;
    QTest::newRow("Lektion geloescht, dann geoeffnet") << "geloescht" << true;
    QTest::newRow("Lektion durch Umbenennen ersetzt") << "umbenannt" << false;
    QTest::newRow("Zwischendatei der Sicherung ohne O_TMPFILE") << "zwischen" << false;
    QTest::newRow("Zwischendatei der Sicherung, dann geoeffnet") << "zwischen" << true;
}

void TstPrivatordner::resteImPrivatordner() {
    QFETCH(QString, was);
    QFETCH(bool, oeffnen);
    DateiSchreiben(u.pfad(), Alt);
    QCOMPARE(::link(pf(u.pfad()).constData(), pf(u.pfad("zwei.lek")).constData()), 0);
    DateiSchreiben(u.pfad("anders.lek"), Alt);
    {
        const Speicherkind kind(
            Speicherkind::Sterben,
            was == "zwischen" ? Speicherschritt::SicherungGeschrieben
                              : Speicherschritt::HalbGeschrieben,
            [&] { SchreibeDateiSicher(u.pfad(), Neu); },
            [&](Speicherprobe& p) { p.ohneUnbenannteDateien = was == "zwischen"; });
        QVERIFY(kind.erreicht);
    }
    QCOMPARE(eintraege(u.privat()).size(), 1);
    DateiSchreiben(u.privat() + "/notiz.txt", "meins");
    DateiSchreiben(u.privat() + "/.paukaro-0123456789abcdef01234567", "auch meins");
    if (was == "geloescht") {
        QVERIFY(QFile::remove(u.pfad()));
        QVERIFY(QFile::remove(u.pfad("zwei.lek")));
    } else if (was == "umbenannt") {
        DateiSchreiben(u.pfad("ersatz.lek"), "Ersatz\r\n");
        QCOMPARE(::rename(pf(u.pfad("ersatz.lek")).constData(), pf(u.pfad()).constData()), 0);
    }
    if (oeffnen)
        QCOMPARE(LeseGanzeDatei(u.pfad("anders.lek")), Alt);
    else
        SchreibeDateiSicher(u.pfad("anders.lek"), Neu);
    QCOMPARE(eintraege(u.privat()),
             (QStringList{".paukaro-0123456789abcdef01234567", "notiz.txt"}));
    if (was == "umbenannt") QCOMPARE(DateiInhalt(u.pfad()), QByteArray("Ersatz\r\n"));
    if (was == "zwischen") QCOMPARE(DateiInhalt(u.pfad()), Alt);
}

// Was ein Absturz beim Speichern im Ordner zuruecklaesst, raeumt das naechste
// Speichern dort weg, aber nur, was nachweislich von diesem Benutzer und diesem
// Programm stammt und woran kein Prozess mehr arbeitet: eine Zwischendatei unter
// einem Namen, den nur sein Schluessel bildet, die ihm gehoert und einen Namen
// hat. Was ein anderes Programm oder ein anderer Benutzer dort hinlegte, bleibt.
void TstPrivatordner::zwischendateienAufraeumen() {
    QFile::setPermissions(u.tmp->path(), QFileDevice::Permissions(0x7777));
    // Drei echte Reste: Abbrueche zwischen Benennen und Umbenennen.
    QStringList reste;
    for (int i = 0; i < 3; ++i) {
        const QStringList vorher = imOrdner(u.tmp->path());
        const Speicherkind kind(Speicherkind::Sterben, Speicherschritt::Benannt,
                                [&] { SchreibeDateiSicher(u.pfad(), Neu); });
        QVERIFY(kind.erreicht);
        for (const QString& n : imOrdner(u.tmp->path()))
            if (!vorher.contains(n)) reste << n;
    }
    QCOMPARE(reste.size(), 3);
    // Einer gehoert nun einem anderen, an einem arbeitet noch ein Prozess.
    QCOMPARE(::chown(QFile::encodeName(u.pfad(reste[1])).constData(), 65534, 65534), 0);
    QFile inArbeit(u.pfad(reste[2]));
    QVERIFY(inArbeit.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(inArbeit.handle(), LOCK_EX), 0);
    // Namen derselben Form, die der Schluessel nicht bildet; die Form frueherer
    // Fassungen; die Sicherung einer frueheren Fassung neben der Datei.
    QString gefaelscht = reste[0];
    gefaelscht[gefaelscht.size() - 1] = gefaelscht.endsWith('0') ? '1' : '0';
    const QStringList gepflanzt{gefaelscht, ".paukaro-rest1234", ".paukaro-0123456789abcdef.alt",
                                "fremd.lek"};
    for (const QString& n : gepflanzt)
        DateiSchreiben(u.pfad(n), "Rest");
    // Ein fremdes Programm desselben Benutzers benutzt einen echten Namen fuer
    // einen Ordner.
    QString ordnerName = reste[0];
    ordnerName[9] = ordnerName[9] == 'a' ? 'b' : 'a';
    QVERIFY(QDir(u.tmp->path()).mkdir(ordnerName));

    SchreibeDateiSicher(u.pfad(), Neu);
    QStringList erwartet = gepflanzt;
    erwartet << reste[1] << reste[2] << "l.lek";
    erwartet.sort();
    QCOMPARE(imOrdner(u.tmp->path()), erwartet);
    QVERIFY(QFileInfo(u.tmp->filePath(ordnerName)).isDir());
}

QTEST_GUILESS_MAIN(TstPrivatordner)
#include "tst_privatordner.moc"
