#include "einstellungen/Einstellungsdatei.h"
#include "hilfen/Dateihilfen.h"
#include "hilfen/Speicherkind.h"
#include "plattform/kern/datei/Dateien.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <random>
#include <sys/stat.h>

namespace {
// Eine Fassung im Aufbau einer Lektion: ein Name, dann n Zeilen.
QByteArray fassung(int f, int n) {
    QByteArray b = QByteArray::number(f) + "\r\n";
    for (int i = 0; i < n; ++i)
        b += "Wort" + QByteArray::number(i) + '-' + QByteArray::number(f) +
             "^Bedeutung^^^^^^Bemerkung\r\n";
    return b;
}

QStringList imOrdner(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Was nach einem Absturz bis zum naechsten Speichern liegen bleiben darf: eine
// Zwischendatei unter ihrem Zwischennamen.
bool istZwischenname(const QString& n) {
    return n.startsWith(".paukaro-") && n.size() == 33;
}
} // namespace

// Absturzfestes Speichern: ein Kindprozess wird mitten im Speichern beendet.
class TstAbsturz : public QObject {
    Q_OBJECT

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(tmp->filePath("zustand")));
        SetzeSpeicherprobe(nullptr);
    }
    void zufaelligerAbbruch();
    void abbruchAnJedemSchritt_data();
    void abbruchAnJedemSchritt();
    void abbruchBeimZuruecklegen();

private:
    std::unique_ptr<QTemporaryDir> tmp;
};

void TstAbsturz::zufaelligerAbbruch() {
    // Ein Kindprozess speichert eine grosse Lektion und schreibt einen Schluessel
    // der Einstellungen; nach einer zufaelligen Zeit wird er mit SIGKILL beendet.
    // Danach ist jede Datei Byte fuer Byte die alte oder die neue, und im Ordner
    // liegt nichts anderes.
    const QByteArray fassungen[2] = {fassung(0, 60000), fassung(1, 60000)};
    const QString ordner = tmp->path() + "/";
    const QString lektion = ordner + "l.lek";
    const QString ini = ordner + "glossel.ini";
    DateiSchreiben(lektion, fassungen[0]);
    const Einstellungsdatei einstellungen(ordner);
    einstellungen.SchreibeText("Path", "/runde/-1");

    // Wie lange ein Speichern dauert, bestimmt den Bereich der Wartezeiten: das
    // kuerzeste von drei (eine zweite Last auf der Maschine verlaengert einzelne,
    // und zu lange Wartezeiten trafen das Kind erst nach getaner Arbeit).
    qint64 dauer = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        SchreibeDateiSicher(ordner + "probe.lek", fassungen[1]);
        dauer = std::min(dauer, std::max<qint64>(uhr.nsecsElapsed() / 1000, 1000));
    }
    QFile::remove(ordner + "probe.lek");

    std::mt19937 zufall(20261216);
    int jetzt = 0, getroffen = 0;
    QSet<QString> resteGesehen;
    QSet<QByteArray> ganze{fassungen[0], fassungen[1], DateiInhalt(ini)};
    for (int runde = 0; runde < 24; ++runde) {
        const int neu = 1 - jetzt;
        const QByteArray iniVorher = DateiInhalt(ini);
        const QByteArray iniNeu = "[Glossel]\r\nPath=/runde/" + QByteArray::number(runde) + "\r\n";
        const pid_t kind = ::fork();
        if (kind == 0) {
            try {
                SchreibeDateiSicher(lektion, fassungen[neu]);
                einstellungen.SchreibeText("Path", QStringLiteral("/runde/%1").arg(runde));
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::usleep(useconds_t(std::uniform_int_distribution<qint64>(0, dauer * 5 / 4)(zufall)));
        ::kill(kind, SIGKILL);
        int st = 0;
        ::waitpid(kind, &st, 0);
        if (WIFSIGNALED(st))
            ++getroffen;
        else
            // Fertig, bevor der Abbruch kam: die Probe oben lief langsamer (eine
            // Last beim Messen), die Wartezeiten werden kuerzer.
            dauer = std::max<qint64>(dauer * 3 / 4, 1000);
        const QByteArray inhalt = DateiInhalt(lektion);
        QVERIFY2(inhalt == fassungen[0] || inhalt == fassungen[1],
                 qPrintable(QStringLiteral("Runde %1: %2 Bytes").arg(runde).arg(inhalt.size())));
        jetzt = inhalt == fassungen[1] ? 1 : 0;
        const QByteArray iniInhalt = DateiInhalt(ini);
        QVERIFY2(iniInhalt == iniVorher || iniInhalt == iniNeu, iniInhalt.constData());
        // Traf der Abbruch genau zwischen Benennen und Umbenennen, liegt die neue
        // Fassung vollstaendig unter ihrem Zwischennamen; sonst nichts. Ein solcher
        // Rest bleibt liegen, bis ein Speichern im Ordner bis zu seinem Aufraeumen
        // kommt, kann also auch aus einer frueheren Runde stammen.
        ganze.insert(iniNeu);
        for (const QString& rest : imOrdner(tmp->path())) {
            if (rest == "glossel.ini" || rest == "l.lek" || rest == "zustand") continue;
            QVERIFY2(istZwischenname(rest), qPrintable(rest));
            const QByteArray b = DateiInhalt(tmp->filePath(rest));
            QVERIFY2(
                ganze.contains(b),
                qPrintable(
                    QStringLiteral("Runde %1: %2, %3 Bytes").arg(runde).arg(rest).arg(b.size())));
            resteGesehen.insert(rest);
        }
    }
    SchreibeDateiSicher(lektion, fassungen[0]);
    QCOMPARE(imOrdner(tmp->path()), (QStringList{"glossel.ini", "l.lek"}));
    qInfo("%d von 24 Abbruechen trafen das Kind bei der Arbeit, %d zwischen Benennen und "
          "Umbenennen",
          getroffen, int(resteGesehen.size()));
    // Die meisten Runden treffen das Kind mitten in der Arbeit.
    QVERIFY2(getroffen >= 12, qPrintable(QString::number(getroffen)));
}

// Jeder Weg des Speicherns, an jedem seiner Schritte mit SIGKILL abgebrochen,
// beim Speichern einer Lektion und beim Schreiben eines Schluessels der
// Einstellungen: danach ist jede Datei Byte fuer Byte die alte oder die neue
// Fassung (an Ort und Stelle: nach dem naechsten Oeffnen), und nach dem
// naechsten Speichern liegt nichts anderes im Ordner und im Privatordner.
void TstAbsturz::abbruchAnJedemSchritt_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<int>("datei"); // 0 Lektion, 1 Einstellungen
    QTest::addColumn<int>("alt");   // Eintraege der Lektion vorher und nachher
    QTest::addColumn<int>("neu");
    using S = Speicherschritt;
    const QList<S> anOrt{S::SicherungGeschrieben, S::SicherungAngelegt, S::HalbGeschrieben,
                         S::Geschrieben};
    const struct {
        const char* weg;
        QList<S> schritte;
        int alt = 5000, neu = 6000;
        bool auchEinstellungen = true;
    } wege[] = {
        {"unbenannt", {S::Angelegt, S::Geschrieben, S::Benannt, S::Umbenannt}},
        {"benannt", {S::Angelegt, S::Geschrieben, S::Benannt, S::Umbenannt}},
        {"anOrt", anOrt},
        {"anOrtOrdnerGesperrt", anOrt},
        {"anOrtBenannt", anOrt},
        {"anOrtOhneSperren", anOrt},
        // Eine grosse Lektion: ihre alte Fassung wird gesichert, waehrend die neue
        // entsteht, hinter einem Kopf mit Platz fuer eine etwas groessere neue;
        // waechst sie darueber hinaus, ruecken die alten Bytes nach.
        {"anOrtGross", anOrt, 30000, 32000, false},
        {"anOrtGrossGewachsen", anOrt, 30000, 70000, false},
    };
    const char* namen[] = {
        "Angelegt",        "Geschrieben",         "Benannt", "Umbenannt", "SicherungAngelegt",
        "HalbGeschrieben", "SicherungGeschrieben"};
    for (const auto& w : wege)
        for (S s : w.schritte)
            for (int datei = 0; datei < (w.auchEinstellungen ? 2 : 1); ++datei)
                QTest::addRow("%s %s %s", w.weg, namen[int(s)],
                              datei == 0 ? "Lektion" : "Einstellungen")
                    << QString(w.weg) << int(s) << datei << w.alt << w.neu;
}

void TstAbsturz::abbruchAnJedemSchritt() {
    QFETCH(QString, weg);
    QFETCH(int, schritt);
    QFETCH(int, datei);
    QFETCH(int, alt);
    QFETCH(int, neu);
    const QByteArray fassungen[2] = {fassung(0, alt), fassung(1, neu)};
    // Der Ordner: fuer "nobody" begehbar; auf dem Weg "anOrtOrdnerGesperrt" darf
    // der Speichernde darin keine Datei anlegen.
    QFile::setPermissions(tmp->path(), QFileDevice::Permissions(0x7711));
    QVERIFY(QDir(tmp->path()).mkdir("o"));
    QVERIFY(QDir(tmp->path()).mkdir("nobody"));
    const QString ordner = tmp->filePath("o") + "/";
    const bool alsNiemand = weg == "anOrtOrdnerGesperrt" && ::geteuid() == 0;
    const QString zustand = alsNiemand ? tmp->filePath("nobody/zustand") : tmp->filePath("zustand");
    if (alsNiemand)
        QCOMPARE(::chown(QFile::encodeName(tmp->filePath("nobody")).constData(), 65534, 65534), 0);
    const QString lektion = ordner + "l.lek";
    const QString ini = ordner + "glossel.ini";
    DateiSchreiben(lektion, fassungen[0]);
    const Einstellungsdatei einstellungen(ordner);
    einstellungen.SchreibeText("Path", "/alt");
    const QByteArray iniAlt = DateiInhalt(ini);
    QStringList erwartet{"glossel.ini", "l.lek"};
    if (weg != "unbenannt" && weg != "benannt" && weg != "anOrtOrdnerGesperrt") {
        // Zweite Namen: ein Umbenennen trennte sie, also an Ort und Stelle.
        for (const char* n : {"l.lek", "glossel.ini"})
            QCOMPARE(::link(QFile::encodeName(ordner + n).constData(),
                            QFile::encodeName(ordner + "zwei-" + n).constData()),
                     0);
        erwartet << "zwei-glossel.ini"
                 << "zwei-l.lek";
    }
    if (weg == "anOrtOrdnerGesperrt") {
        QCOMPARE(::chmod(QFile::encodeName(lektion).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(ini).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0555), 0);
    }
    erwartet.sort();

    const auto einrichten = [&](Speicherprobe& p) {
        p.ohneUnbenannteDateien = weg == "benannt" || weg == "anOrtBenannt";
        p.ohneSperren = weg == "anOrtOhneSperren";
    };
    {
        const Speicherkind kind(
            Speicherkind::Sterben, Speicherschritt(schritt),
            [&] {
                qputenv("XDG_STATE_HOME", QFile::encodeName(zustand));
                SchreibeDateiSicher(lektion, fassungen[1]);
                einstellungen.SchreibeText("Path", "/neu");
            },
            einrichten, alsNiemand ? 65534 : 0, datei);
        QVERIFY2(kind.erreicht, "der Schritt wurde nicht erreicht");
    }
    // Nur ein Abbruch nach dem Umbenennen oder nach dem Schreiben an Ort und
    // Stelle hinterlaesst die neue Fassung.
    const bool umbenannt =
        schritt == int(Speicherschritt::Umbenannt) ||
        (weg.startsWith("anOrt") && schritt == int(Speicherschritt::Geschrieben));
    const QByteArray lektionErwartet = fassungen[datei == 1 || umbenannt ? 1 : 0];
    const QString pfadErwartet = datei == 1 && umbenannt ? "/neu" : "/alt";
    // Das Oeffnen (durch denselben Benutzer) legt eine unterbrochene Fassung zurueck.
    Speicherprobe probe;
    einrichten(probe);
    const auto oeffnenUndSpeichern = [&] {
        qputenv("XDG_STATE_HOME", QFile::encodeName(zustand));
        SetzeSpeicherprobe(&probe);
        if (LeseGanzeDatei(lektion) != lektionErwartet) return 1;
        if (einstellungen.LeseText("Path", "fehlt") != pfadErwartet) return 2;
        if (DateiInhalt(lektion) != lektionErwartet) return 3;
        const QByteArray iniInhalt = DateiInhalt(ini);
        if (iniInhalt != iniAlt && pfadErwartet != "/neu") return 4;
        if (erwartet.contains("zwei-l.lek") &&
            (DateiInhalt(ordner + "zwei-l.lek") != lektionErwartet ||
             DateiInhalt(ordner + "zwei-glossel.ini") != iniInhalt))
            return 5;
        // Was bis zum naechsten Speichern liegen bleiben darf: Zwischendateien.
        for (const QString& n : imOrdner(ordner))
            if (!erwartet.contains(n) && !istZwischenname(n)) return 6;
        SchreibeDateiSicher(lektion, fassungen[0]);
        einstellungen.SchreibeText("Path", "/danach");
        if (DateiInhalt(lektion) != fassungen[0]) return 7;
        if (einstellungen.LeseText("Path", "fehlt") != "/danach") return 8;
        return 0;
    };
    if (alsNiemand) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
            ::_exit(oeffnenUndSpeichern());
        }
        int st = 0;
        ::waitpid(kind, &st, 0);
        QCOMPARE(WEXITSTATUS(st), 0);
    } else {
        QCOMPARE(oeffnenUndSpeichern(), 0);
        SetzeSpeicherprobe(nullptr);
    }
    if (alsNiemand) QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0755), 0);
    // Das naechste Speichern raeumt alles weg, was dieses Programm zuruecklies.
    QCOMPARE(imOrdner(ordner), erwartet);
    QCOMPARE(imOrdner(zustand + "/paukaro").filter(".sicherung"), QStringList{});
    QCOMPARE(imOrdner(zustand + "/paukaro").filter(".paukaro-"), QStringList{});
}

// Auch das Zuruecklegen der alten Fassung kann abbrechen: das naechste Oeffnen
// macht es fertig.
void TstAbsturz::abbruchBeimZuruecklegen() {
    const QByteArray alt = fassung(0, 20000), neu = fassung(1, 30000);
    const QString lektion = tmp->filePath("l.lek");
    DateiSchreiben(lektion, alt);
    QCOMPARE(::link(QFile::encodeName(lektion).constData(),
                    QFile::encodeName(tmp->filePath("zwei.lek")).constData()),
             0);
    const Speicherkind speichern(Speicherkind::Sterben, Speicherschritt::HalbGeschrieben,
                                 [&] { SchreibeDateiSicher(lektion, neu); });
    QVERIFY(speichern.erreicht);
    const QByteArray halb = DateiInhalt(lektion);
    QVERIFY(halb != alt && halb != neu);
    const Speicherkind oeffnen(Speicherkind::Sterben, Speicherschritt::Zurueckgelegt,
                               [&] { LeseGanzeDatei(lektion); });
    QVERIFY(oeffnen.erreicht);
    QVERIFY(DateiInhalt(lektion) != alt);
    QCOMPARE(LeseGanzeDatei(tmp->filePath("zwei.lek")), alt);
    QCOMPARE(DateiInhalt(lektion), alt);
    QCOMPARE(imOrdner(tmp->filePath("zustand/paukaro")).filter(".sicherung"), QStringList{});
}

QTEST_GUILESS_MAIN(TstAbsturz)
#include "tst_absturz.moc"
