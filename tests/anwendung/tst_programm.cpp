/*
 * Checks the forms and their rules without real windows, by calling the handlers directly and
 * answering dialogs from a script. ProgrammFixture supplies a temporary folder, the program p and
 * the recording dialoge; a file choice has to be queued in Dateiwahl before the handler that asks
 * for it. Results are read from the forms, the ini file and Zustand, a short text on the state of
 * the five forms. App.Schuetze runs a handler and returns false if it ended in an error, which is
 * then found among the reported messages.
 */
#include "hilfen/ProgrammFixture.h"

#include <QtTest>

class TstProgramm : public QObject {
    Q_OBJECT

private slots:
    void start();
    void startMitLadefehler();
    void fensterregeln_data();
    void fensterregeln();
    void oeffnenDialog();
    void abbrechenAendertNichts();
    void pfadFormen_data();
    void pfadFormen();
    void unbeschreibbarerEinstellungsordner();
    void hinweiszeile();
    void infoFenster();
};

void TstProgramm::start() {
    ProgrammFixture f(QByteArray("[Glossel]\r\nAbfrage=0\r\nZufall=0\r\n"));
    QStringList titel;
    for (Formular* form : f.p->App.Formulare())
        titel << form->Caption();
    QCOMPARE(titel, (QStringList{"Paukaro", "LektionBearbeiten", "LektionAbfragen",
                                 "Abfrageeinstellungen", "Infos"}));
    QCOMPARE(f.p->App.Title, QStringLiteral("Paukaro"));
    // One pair per form, in the order of the titles above: S for visible, a for enabled, a dash
    // where it is not. Before Starten the forms are enabled but hidden.
    QCOMPARE(f.Zustand(), QStringLiteral("-a -a -a -a -a"));
    // Das Einstellungsfenster hat beim Anlegen geladen.
    QCOMPARE(f.p->Einstellungen.RichtungEinstellung, 0);
    QCOMPARE(f.p->Einstellungen.Reihenfolge, 0);
    QVERIFY(f.p->G.LektionDateiname.isEmpty());
    f.p->Starten();
    QCOMPARE(f.Zustand(), QStringLiteral("Sa -a -a -a -a"));
    QVERIFY(!f.p->Hauptseite.Label1.Visible());
    QCOMPARE(f.p->Hauptseite.Panel1.Caption(), QStringLiteral("Der Paukaro"));
    QVERIFY(f.dialoge.Protokoll.isEmpty());

    // Without an ini file the default applies: RichtungEinstellung is 2, while the 0 above came
    // from the file.
    ProgrammFixture ohne;
    ohne.p->Starten();
    QVERIFY(!QFile::exists(ohne.Ini())); // der Start schreibt nichts
    QCOMPARE(ohne.p->Einstellungen.RichtungEinstellung, 2);
}

void TstProgramm::startMitLadefehler() {
    // Abfrage=1 still reaches Richtung, then Zufall=-1 is out of range and loading ends.
    // RichtungEinstellung therefore stays 0, neither the 1 from the file nor the 2 that applies
    // without one. The error is reported before Starten, which must work all the same.
    ProgrammFixture f(QByteArray("[Glossel]\r\nAbfrage=1\r\nZufall=-1\r\n"));
    QCOMPARE(f.dialoge.Fehler(), QStringList{"Bereichsüberschreitung."});
    QCOMPARE(f.p->Einstellungen.Richtung, 1);
    QCOMPARE(f.p->Einstellungen.RichtungEinstellung, 0);
    f.p->Starten();
    QVERIFY(f.p->Hauptseite.Visible());
}

// A step is a command, followed by a colon and a file name if it opens the file dialog. Nothing
// after the colon means that the dialog is cancelled.
void TstProgramm::fensterregeln_data() {
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QString>("zustand"); // Haupt, Editor, Abfrage, Einstellungen, Info
    QTest::addColumn<bool>("beendet");

    // Editor and query take the place of the main window, which is hidden but stays enabled.
    // Settings and info leave it visible and lock it, shown as S- in their rows.
    QTest::newRow("Neue Lektion") << QStringList{"neu"} << "-a Sa -a -a -a" << false;
    QTest::newRow("bearbeiten, gewaehlt")
        << QStringList{"bearbeiten:l.lek"} << "-a Sa -a -a -a" << false;
    QTest::newRow("abfragen, gewaehlt")
        << QStringList{"abfragen:l.lek"} << "-a -a Sa -a -a" << false;
    QTest::newRow("bearbeiten, abgebrochen")
        << QStringList{"bearbeiten:"} << "Sa -a -a -a -a" << false;
    QTest::newRow("abfragen, abgebrochen") << QStringList{"abfragen:"} << "Sa -a -a -a -a" << false;
    QTest::newRow("Einstellungen") << QStringList{"einstellungen"} << "S- -a -a Sa -a" << false;
    QTest::newRow("Einstellungen geschlossen")
        << QStringList{"einstellungen", "einstellungen zu"} << "Sa -a -a -a -a" << false;
    QTest::newRow("Info") << QStringList{"info"} << "S- -a -a -a Sa" << false;
    // The info form is disabled when closed, hence the two dashes, while the settings form goes
    // back to -a.
    QTest::newRow("Info geschlossen")
        << QStringList{"info", "info zu"} << "Sa -a -a -a --" << false;
    QTest::newRow("Info zweimal") << QStringList{"info", "info"} << "S- -a -a -a Sa" << false;
    QTest::newRow("Editor geschlossen")
        << QStringList{"neu", "editor zu"} << "Sa -a -a -a -a" << false;
    QTest::newRow("Abfrage geschlossen")
        << QStringList{"abfragen:l.lek", "abfrage zu"} << "Sa -a -a -a -a" << false;
    // Closing the query brings the main window back, but it must stay locked while the info window
    // is open. The next row shows the lock ending with it.
    QTest::newRow("Info aus der Abfrage, dann zurueck")
        << QStringList{"abfragen:l.lek", "info", "abfrage zu"} << "S- -a -a -a Sa" << false;
    QTest::newRow("... und Info zu")
        << QStringList{"abfragen:l.lek", "info", "abfrage zu", "info zu"} << "Sa -a -a -a --"
        << false;
    QTest::newRow("Beenden") << QStringList{"beenden"} << "-a -a -a -a -a" << true;
}

void TstProgramm::fensterregeln() {
    QFETCH(QStringList, schritte);
    QFETCH(QString, zustand);
    QFETCH(bool, beendet);
    ProgrammFixture f;
    DateiSchreiben(f.Lektion("l.lek"), "L\r\na^b\r\n");
    Programm& p = *f.p;
    p.Starten();
    for (const QString& s : schritte) {
        // "abfragen:l.lek" gives the command abfragen and queues the path of l.lek; "bearbeiten:"
        // queues nullopt, a cancelled choice. A step without a colon queues nothing, so no unused
        // answer is left for a later dialog.
        const QString befehl = s.section(QLatin1Char(':'), 0, 0);
        if (s.contains(QLatin1Char(':'))) {
            const QString datei = s.section(QLatin1Char(':'), 1);
            f.dialoge.Dateiwahl << (datei.isEmpty() ? std::nullopt
                                                    : std::optional(f.Lektion(datei)));
        }
        QVERIFY(p.App.Schuetze([&] {
            if (befehl == "neu")
                p.Hauptseite.NeueLektion1Click();
            else if (befehl == "bearbeiten")
                p.Hauptseite.Lektionbearbeiten1Click();
            else if (befehl == "abfragen")
                p.Hauptseite.Lektionabfragen1Click();
            else if (befehl == "einstellungen")
                p.Hauptseite.Einstellungen1Click();
            else if (befehl == "einstellungen zu")
                p.Einstellungen.Close();
            else if (befehl == "info")
                p.Hauptseite.Info1Click();
            else if (befehl == "info zu")
                p.AboutBox.OKButtonClick();
            else if (befehl == "editor zu")
                p.LektionBearbeiten.Close();
            else if (befehl == "abfrage zu")
                p.LektionAbfragen.Close();
            else if (befehl == "beenden")
                p.Hauptseite.Beenden1Click();
            else
                QFAIL(qPrintable("unbekannt: " + s));
        }));
    }
    QCOMPARE(f.Zustand(), zustand);
    QCOMPARE(p.App.Beendet(), beendet);
    QCOMPARE(f.dialoge.Fehler(), QStringList());
}

void TstProgramm::oeffnenDialog() {
    ProgrammFixture f;
    QDir(f.tmp.path()).mkpath("anderswo");
    const QString anderswo = f.tmp.path() + "/anderswo/x.lek";
    DateiSchreiben(anderswo, "X\r\n");
    Programm& p = *f.p;
    p.Starten();
    f.dialoge.Dateiwahl << std::optional(anderswo);
    f.dialoge.Filterwahl << 2;
    p.Hauptseite.Lektionabfragen1Click();
    // The record holds the dialog as it was opened, not the choice made in it: FileName is still a
    // single space and FilterIndex 1, although the script picks another file and filter 2.
    const Dateidialog erster = f.dialoge.GezeigteDateidialoge.at(0);
    QCOMPARE(erster.FileName, QStringLiteral(" "));
    QCOMPARE(erster.FilterIndex, 1);
    QCOMPARE(erster.InitialDir, f.Programmordner());
    QCOMPARE(erster.DefaultExt, QStringLiteral("lek"));
    QCOMPARE(erster.Filter.at(0), (QPair<QString, QString>("Lektionen (*.lek)", "*.lek")));
    QCOMPARE(erster.Filter.size(), 2);
    QCOMPARE(p.G.LektionDateiname, anderswo);
    // Stores the folder of the chosen file, with its trailing slash and without the file name.
    QCOMPARE(DateiInhalt(f.Ini()),
             ("[Glossel]\r\nPath=" + f.tmp.path() + "/anderswo/\r\n").toUtf8());

    QVERIFY(p.App.Schuetze([&] { p.LektionAbfragen.Close(); }));
    f.dialoge.Dateiwahl << std::nullopt;
    p.Hauptseite.Lektionbearbeiten1Click();
    const Dateidialog zweiter = f.dialoge.GezeigteDateidialoge.at(1);
    // File, filter and folder of the first choice carry over as the starting values of the second
    // dialog.
    QCOMPARE(zweiter.FileName, anderswo);
    QCOMPARE(zweiter.FilterIndex, 2);
    QCOMPARE(zweiter.InitialDir, f.tmp.path() + "/anderswo/");
}

void TstProgramm::abbrechenAendertNichts() {
    ProgrammFixture f;
    Programm& p = *f.p;
    p.Starten();
    p.G.LektionDateiname = QStringLiteral("/vorher.lek");
    f.dialoge.Dateiwahl << std::nullopt;
    p.Hauptseite.Lektionbearbeiten1Click();
    QCOMPARE(p.G.LektionDateiname, QStringLiteral("/vorher.lek"));
    // The caption from creation. Had a file been chosen, it would read "Lektion bearbeiten".
    QCOMPARE(p.LektionBearbeiten.Caption(), QStringLiteral("LektionBearbeiten"));
    QVERIFY(!QFile::exists(f.Ini()));
    QCOMPARE(p.Hauptseite.OpenDialog1.FileName, QStringLiteral(" "));
}

void TstProgramm::pfadFormen_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("startordner"); // "<prog>" fuer den Programmordner
    // A missing Path falls back to the program folder, but an empty one is taken as it is and
    // gives an empty start folder. A missing trailing slash is not added.
    QTest::newRow("kein Path") << QByteArray("[Glossel]\r\n") << "<prog>";
    QTest::newRow("mit /") << QByteArray("[Glossel]\r\nPath=/tmp/\r\n") << "/tmp/";
    QTest::newRow("ohne /") << QByteArray("[Glossel]\r\nPath=/tmp\r\n") << "/tmp";
    QTest::newRow("leer") << QByteArray("[Glossel]\r\nPath=\r\n") << "";
}

void TstProgramm::pfadFormen() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, startordner);
    ProgrammFixture f(ini);
    f.p->G.PfadLaden(1);
    QCOMPARE(f.p->Hauptseite.OpenDialog1.InitialDir,
             startordner == "<prog>" ? f.Programmordner() : startordner);
    // A marker value, to show that PfadLaden(3) leaves the folder alone where PfadLaden(1) has set
    // it.
    f.p->Hauptseite.OpenDialog1.InitialDir = QStringLiteral("unberuehrt");
    f.p->G.PfadLaden(3);
    QCOMPARE(f.p->Hauptseite.OpenDialog1.InitialDir, QStringLiteral("unberuehrt"));
}

void TstProgramm::unbeschreibbarerEinstellungsordner() {
    // This fixture only lends its temporary folder and paths; the program under test is p, built
    // below with its own dialogs.
    ProgrammFixture f;
    DateiSchreiben(f.tmp.path() + "/datei", "x");
    SkriptDialoge dialoge;
    FesterZufall zufall(1);
    // Der Programmordner ist eine gewoehnliche Datei: schreiben scheitert auch fuer root.
    Programm p(dialoge, f.tmp.path() + "/datei/", f.tmp.path(), zufall);
    dialoge.Protokoll.clear();
    p.Starten();
    const QString lektion = f.Lektion("l.lek");
    DateiSchreiben(lektion, "L\r\n");
    dialoge.Dateiwahl << std::optional(lektion);
    // The choice itself succeeds, but storing its folder in the ini file fails, and so the handler
    // ends in an error.
    QVERIFY(!p.App.Schuetze([&] { p.Hauptseite.Lektionbearbeiten1Click(); }));
    QCOMPARE(dialoge.Fehler(), QStringList{"nach " + f.tmp.path() +
                                           "/datei/glossel.ini kann nicht geschrieben werden."});
    QVERIFY(p.Hauptseite.Visible());
    QVERIFY(!p.LektionBearbeiten.Visible());
    // File name and caption were set before the write failed and keep their new values; only the
    // switch to the editor did not happen.
    QCOMPARE(p.G.LektionDateiname, lektion);
    QCOMPARE(p.LektionBearbeiten.Caption(), QStringLiteral("Lektion bearbeiten"));
}

void TstProgramm::hinweiszeile() {
    ProgrammFixture f;
    THauptseite& h = f.p->Hauptseite;
    h.Panel1MouseDown(Maustaste::Links);
    h.Panel1MouseDown(Maustaste::Mitte);
    QVERIFY(!h.Label1.Visible());
    h.Panel1MouseDown(Maustaste::Rechts);
    QVERIFY(h.Label1.Visible());
    h.Label1MouseUp(Maustaste::Links);
    QVERIFY(h.Label1.Visible());
    h.Label1MouseUp(Maustaste::Rechts);
    QVERIFY(!h.Label1.Visible());
    // Panel and label work as one: a press on either shows the line and a release on either hides
    // it. This matters because the line can appear under the mouse between press and release.
    h.Label1MouseDown(Maustaste::Rechts);
    QVERIFY(h.Label1.Visible());
    h.Panel1MouseUp(Maustaste::Rechts);
    QVERIFY(!h.Label1.Visible());
}

void TstProgramm::infoFenster() {
    ProgrammFixture f;
    Programm& p = *f.p;
    p.Starten();
    QCOMPARE(p.AboutBox.VersionLabel.Caption(), QStringLiteral("Version:"));
    p.Hauptseite.Info1Click();
    QCOMPARE(p.AboutBox.VersionLabel.Caption(), QStringLiteral("Version: 2.0 (26-03-1999)"));
    QCOMPARE(p.AboutBox.Caption(), QStringLiteral("Infos"));
    // Noch einmal, waehrend es offen ist: kein neues FormShow.
    p.AboutBox.VersionLabel.SetCaption(QStringLiteral("x"));
    p.G.InfoAnzeigen();
    QCOMPARE(p.AboutBox.VersionLabel.Caption(), QStringLiteral("x"));
    p.AboutBox.OKButtonClick();
    QCOMPARE(f.Zustand(), QStringLiteral("Sa -a -a -a --"));
    // Opening after a close does count as a new showing: it replaces the x and enables the form
    // again.
    p.Hauptseite.Info1Click();
    QCOMPARE(p.AboutBox.VersionLabel.Caption(), QStringLiteral("Version: 2.0 (26-03-1999)"));
    QCOMPARE(f.Zustand(), QStringLiteral("S- -a -a -a Sa"));
}

// Creates only a QCoreApplication, so the code tested here has to do without widgets.
QTEST_GUILESS_MAIN(TstProgramm)
#include "tst_programm.moc"
