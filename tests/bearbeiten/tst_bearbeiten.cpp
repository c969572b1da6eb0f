/*
 * Checks the lesson editor without any window: a program is started, the editor opened, and a list
 * of text steps stands in for the user. Each step calls the matching handler under the guard of
 * the application, so an error turns into a logged message. Questions, messages and file dialogs
 * end up in the object dialoge, which also holds the prepared answers; an answer has to be queued
 * before the step that asks for it. Afterwards the tests compare entries, input fields, the saved
 * flag, the log and the exact bytes of the lesson file.
 */
#include "einstellungen/Einstellungsdatei.h"
#include "hilfen/ProgrammFixture.h"

#include <QtTest>

namespace {
// The first line of a lesson file is its name, each further line an entry. An entry has eight
// fields (word, six meanings, remark) and so exactly seven separators: "cat", one ^, "Katze", six
// ^, "Haustier". Empty fields keep their separator.
const QByteArray Tiere("Tiere\r\ncat^Katze^^^^^^Haustier\r\ndog^Hund^^^^^^bellt\r\n");
// Ohne Namen ist eine geladene Lektion gespeichert, bis sie sich aendert.
const QByteArray OhneName("\r\ncat^Katze^^^^^^Haustier\r\ndog^Hund^^^^^^bellt\r\n");
// A marker, not file content: the constructor of Editor compares the lesson text with it and then
// opens a new lesson instead of writing a file.
const QString Neu = QStringLiteral("<neu>");
// Log entries have the form kind|title|text. The text is compared character by character, so the
// unusual order \n\r\n\r has to stay as it is.
const QString FrageText =
    QStringLiteral("Frage|Bestätigen|Lektion nicht gespeichert!\n\r\n\rSpeichern?");

// Ein Programm, dessen Editor eine neue Lektion zeigt oder mit "Lektion
// &bearbeiten" die Datei lektionen/l.lek geoeffnet hat.
struct Editor : ProgrammFixture {
    // Three ways in: the marker for a new lesson, the text of a file to be loaded, or "<fehlt>".
    // With "<fehlt>" no file is written but its name is still chosen in the dialog, so loading
    // runs into a missing file.
    explicit Editor(const QByteArray& lektion = Neu.toUtf8()) {
        p->Starten();
        if (lektion == Neu.toUtf8()) {
            p->Hauptseite.NeueLektion1Click();
            return;
        }
        if (lektion != "<fehlt>") DateiSchreiben(Lektion("l.lek"), lektion);
        // Queued before the click, because the open dialog takes its answer while the click is
        // running. An empty optional stands for a cancelled dialog, and an empty queue has the
        // same effect.
        dialoge.Dateiwahl << std::optional(Lektion("l.lek"));
        p->Hauptseite.Lektionbearbeiten1Click();
    }
    TLektionBearbeiten& e() { return p->LektionBearbeiten; }

    // Ein Schritt wie ihn der Benutzer tut, im Schutz der Anwendung.
    void tue(const QString& schritt) {
        // The position in this list is the index into the array f below, from "wort" = 0 to "bem"
        // = 7. Both have to be changed together, or a step writes into the wrong field.
        static const QStringList felder{"wort", "b1", "b2", "b3", "b4", "b5", "b6", "bem"};
        // Only the first colon separates: "b2:Köter" gives "b2" and "Köter". Without text after
        // the colon the value is empty, so "bem:" clears the remark.
        const QString art = schritt.section(':', 0, 0);
        const QString wert = schritt.section(':', 1);
        // The result of the guard is dropped here: a failed step does not stop the ones after it
        // and shows only in the log. Tests that need the result call Schuetze themselves.
        p->App.Schuetze([&] {
            if (art == "name") {
                e().Lektionsname.SetText(wert);
            } else if (felder.contains(art)) {
                Textfeld* f[] = {&e().GlosselWort,       &e().GlosselBedeutung1,
                                 &e().GlosselBedeutung2, &e().GlosselBedeutung3,
                                 &e().GlosselBedeutung4, &e().GlosselBedeutung5,
                                 &e().GlosselBedeutung6, &e().GlosselBemerkung};
                f[felder.indexOf(art)]->SetText(wert);
            } else if (art == "waehle") {
                // The two halves of a click by the user: mark the row, then run the handler that
                // copies the entry into the fields.
                e().GlosselWortliste.SetItemIndex(wert.toInt());
                e().GlosselWortlisteClick();
            } else if (art == "hinzu") {
                e().BitBtn3Click();
            } else if (art == "aendern") {
                e().BitBtn4Click();
            } else if (art == "loeschen") {
                e().BitBtn1Click();
            } else if (art == "leeren") {
                e().BitBtn2Click();
            } else if (art == "speichern") {
                e().Speichern1Click();
            } else if (art == "zurueck") {
                e().Back1Click();
            } else if (art == "beenden") {
                e().Beenden1Click();
            } else {
                // QFAIL returns only from this lambda. The test counts as failed, but the
                // remaining steps are still carried out.
                QFAIL(qPrintable("unbekannt: " + schritt));
            }
        });
    }
    void tue(const QStringList& schritte) {
        for (const QString& s : schritte)
            tue(s);
    }

    // Puts each entry together from the columns again, with | between the fields. An empty entry
    // becomes seven bars, so a list with one empty entry differs from an empty list.
    QStringList Eintraege() {
        QStringList r;
        for (int i = 0; i < e().Spalten.Anzahl(); ++i) {
            const Eintrag x = e().Spalten.Holen(i);
            r << QStringList(x.Felder.begin(), x.Felder.end()).join('|');
        }
        return r;
    }
    // Same order and separator as in Eintraege(), so after a choice the fields can be compared
    // directly with the text of the entry.
    QString Felder() {
        return QStringList{e().GlosselWort.Text(),       e().GlosselBedeutung1.Text(),
                           e().GlosselBedeutung2.Text(), e().GlosselBedeutung3.Text(),
                           e().GlosselBedeutung4.Text(), e().GlosselBedeutung5.Text(),
                           e().GlosselBedeutung6.Text(), e().GlosselBemerkung.Text()}
            .join('|');
    }
    // Empty as long as no handler has set the focus. This lets the rows show which steps leave the
    // focus alone.
    QString Fokus() { return e().Fokus() ? e().Fokus()->Name() : QString(); }
    // Reads through a new Einstellungsdatei on each call, so it does not depend on an object the
    // program holds. The default "<keiner>" tells a missing key from an empty value.
    QString Pfad() { return Einstellungsdatei(Programmordner()).LeseText("Path", "<keiner>"); }
};
} // namespace

// A slot x_data fills the table for the test x, which then runs once per row. Each run builds its
// own Editor, so no row sees what another one left behind.
class TstBearbeiten : public QObject {
    Q_OBJECT

private slots:
    void operationen_data();
    void operationen();
    void spaltenBleibenGleichLang();
    void neueLektionNachGeladener();
    void neueLektionSpeichern();
    void speichernAbgebrochen();
    void ohneEintraegeGespeichert();
    void schliessen_data();
    void schliessen();
    void ladenScheitertBeimOeffnen();
    void ladenScheitertNachDemOeffnen();
    void pfadNichtSchreibbarNachGutemSpeichern();
    void sitzungsende();
};

// A row gives the starting lesson and the steps, then the expected state in the order of these
// columns. The values are streamed without names, so a new column has to be filled at the same
// place in every row.
void TstBearbeiten::operationen_data() {
    QTest::addColumn<QString>("lektion");
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QStringList>("eintraege");
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<QString>("anzahl");
    QTest::addColumn<QString>("felder");
    QTest::addColumn<int>("auswahl");
    QTest::addColumn<int>("wortIndex");
    QTest::addColumn<QString>("fokus");

    const QString leer = "|||||||";
    const QStringList tiere{"cat|Katze||||||Haustier", "dog|Hund||||||bellt"};
    const QString ohne = QString::fromUtf8(OhneName);
    // The caption has no number until a count is written: "Anzahl:" here, but "Anzahl: 0" once all
    // entries of a loaded lesson are deleted.
    QTest::newRow("neu: leer") << Neu << QStringList{} << QStringList{} << true << "Anzahl:" << leer
                               << -1 << 0 << "";
    // Adding does not check the word, so empty fields give an empty entry. Changing an entry is
    // stricter, see the row with the empty word.
    QTest::newRow("neu: leerer Eintrag wird hinzugefuegt")
        << Neu << QStringList{"hinzu"} << QStringList{leer} << false << "Anzahl: 1" << leer << -1
        << 0 << "GlosselWort";
    // Gaps between the meanings stay where they are and do not close up. The separator ^ is
    // accepted while editing; it is refused only when saving.
    QTest::newRow("neu: alle acht Felder")
        << Neu << QStringList{"wort:a", "b1:1", "b3:3", "b6:6", "bem:r^x", "hinzu"}
        << QStringList{"a|1||3|||6|r^x"} << false << "Anzahl: 1" << leer << -1 << 0
        << "GlosselWort";
    // A lesson with a name counts as unsaved right after loading. Rows that test a change of the
    // name in Tiere therefore save first.
    QTest::newRow("geladen, Name nicht leer: ungespeichert")
        << QString::fromUtf8(Tiere) << QStringList{} << tiere << false << "Anzahl: 2" << leer << -1
        << 0 << "";
    QTest::newRow("geladen, Name leer: gespeichert")
        << ohne << QStringList{} << tiere << true << "Anzahl: 2" << leer << -1 << 0 << "";
    QTest::newRow("Wahl holt den Eintrag in die Felder")
        << ohne << QStringList{"waehle:1"} << tiere << true << "Anzahl: 2"
        << "dog|Hund||||||bellt" << 1 << 1 << "";
    // Adding does not use up the choice: row 0 stays selected, so a following change or deletion
    // would still hit "cat".
    QTest::newRow("Wahl, dann hinzufuegen: Kopie am Ende, Wahl bleibt")
        << ohne << QStringList{"waehle:0", "hinzu"} << (tiere + QStringList{tiere[0]}) << false
        << "Anzahl: 3" << leer << 0 << 0 << "GlosselWort";
    QTest::newRow("aendern ersetzt an seiner Stelle")
        << ohne << QStringList{"waehle:0", "wort:Kater", "bem:", "aendern"}
        << QStringList{"Kater|Katze||||||", tiere[1]} << false << "Anzahl: 2" << leer << -1 << 1
        << "GlosselWort";
    // After a change nothing is selected and WortIndex stands one behind the changed row: 0 became
    // 1 above, 1 becomes 2 here, which equals the number of entries and is no row of the list.
    QTest::newRow("aendern des letzten")
        << ohne << QStringList{"waehle:1", "b2:Köter", "aendern"}
        << QStringList{tiere[0], "dog|Hund|Köter|||||bellt"} << false << "Anzahl: 2" << leer << -1
        << 2 << "GlosselWort";
    // The old and new texts are not compared: carrying out the change is enough to make the lesson
    // unsaved.
    QTest::newRow("aendern mit gleichen Texten: trotzdem ungespeichert")
        << ohne << QStringList{"waehle:0", "aendern"} << tiere << false << "Anzahl: 2" << leer << -1
        << 1 << "GlosselWort";
    QTest::newRow("aendern ohne Wahl: nur Felder leeren")
        << ohne << QStringList{"wort:x", "aendern"} << tiere << true << "Anzahl: 2" << leer << -1
        << 0 << "GlosselWort";
    // Like the row above, the entries and the saved flag stay as they were, but the choice also
    // remains: only a change that was carried out removes it.
    QTest::newRow("aendern mit leerem Wort: nur Felder leeren")
        << ohne << QStringList{"waehle:1", "wort:", "aendern"} << tiere << true << "Anzahl: 2"
        << leer << 1 << 1 << "GlosselWort";
    // Deletion goes by the selected row. The word field says "cat", yet row 1 with "dog" goes.
    // WortIndex stays at 1 here, while a change would have moved it on.
    QTest::newRow("loeschen trifft die Wahl, nicht die Felder")
        << ohne << QStringList{"waehle:1", "wort:cat", "loeschen"} << QStringList{tiere[0]} << false
        << "Anzahl: 1" << leer << -1 << 1 << "GlosselWort";
    QTest::newRow("loeschen ohne Wahl: nur Felder leeren")
        << ohne << QStringList{"wort:x", "loeschen"} << tiere << true << "Anzahl: 2" << leer << -1
        << 0 << "GlosselWort";
    // Each deletion takes the selection with it, so the second one needs a choice of its own. The
    // remaining entry has moved up to row 0 by then.
    QTest::newRow("alle loeschen")
        << ohne << QStringList{"waehle:1", "loeschen", "waehle:0", "loeschen"} << QStringList{}
        << false << "Anzahl: 0" << leer << -1 << 0 << "GlosselWort";
    // Of the buttons for the entry, this one alone does not move the focus to the word field.
    QTest::newRow("Felder leeren: sonst nichts")
        << ohne << QStringList{"waehle:0", "leeren"} << tiere << true << "Anzahl: 2" << leer << 0
        << 0 << "";
    QTest::newRow("Name geaendert: ungespeichert") << ohne << QStringList{"name:Tiere"} << tiere
                                                   << false << "Anzahl: 2" << leer << -1 << 0 << "";
    // Saving comes first so that the flag is true and only the change of the name can reset it. No
    // file dialog is needed, since the loaded lesson already has a file.
    QTest::newRow("Name geleert: ungespeichert")
        << QString::fromUtf8(Tiere) << QStringList{"speichern", "name:"} << tiere << false
        << "Anzahl: 2" << leer << -1 << 0 << "";
    QTest::newRow("Name auf denselben Text: keine Aenderung")
        << QString::fromUtf8(Tiere) << QStringList{"speichern", "name:Tiere"} << tiere << true
        << "Anzahl: 2" << leer << -1 << 0 << "";
    // Deleting "cat" also empties the fields, so the following "hinzu" appends an empty entry:
    // "dog" and the empty one remain, and the count is 2 again.
    QTest::newRow("gespeichert nach Aenderungen")
        << ohne << QStringList{"waehle:0", "loeschen", "hinzu", "speichern"}
        << QStringList{tiere[1], leer} << true << "Anzahl: 2" << leer << -1 << 0 << "GlosselWort";
}

void TstBearbeiten::operationen() {
    QFETCH(QString, lektion);
    QFETCH(QStringList, schritte);
    Editor ed(lektion.toUtf8());
    ed.tue(schritte);
    // Checked first: if a step ran into an error, its message says more than a wrong number of
    // entries further down.
    QCOMPARE(ed.dialoge.Fehler(), QStringList());
    QTEST(ed.Eintraege(), "eintraege");
    QTEST(ed.e().Gespeichert, "gespeichert");
    QTEST(ed.e().LabelAnzahl.Caption(), "anzahl");
    QTEST(ed.Felder(), "felder");
    QTEST(ed.e().GlosselWortliste.ItemIndex(), "auswahl");
    // QTEST wants the value to have the declared type of the column, here int, hence the
    // conversion.
    QTEST(int(ed.e().WortIndex), "wortIndex");
    QTEST(ed.Fokus(), "fokus");
    QVERIFY(ed.e().Visible());
}

void TstBearbeiten::spaltenBleibenGleichLang() {
    Editor ed(OhneName);
    // From two entries: the change keeps 2, adding gives 3, deleting row 2 gives 2 again, and
    // adding twice gives 4. The steps cover replacing, appending and removing.
    ed.tue({"waehle:0", "aendern", "hinzu", "waehle:2", "loeschen", "hinzu", "hinzu"});
    // An entry is spread over one column per field. If a step left out a single column, the later
    // entries would show fields of their neighbours.
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        QCOMPARE(ed.e().Spalten.Spalte(k).Count(), 4);
}

void TstBearbeiten::neueLektionNachGeladener() {
    Editor ed(Tiere);
    // "zurueck" hides the editor without discarding the object, so remains of the loaded lesson
    // could show up when it is opened again. With no answer prepared the question counts as
    // answered with No.
    ed.tue({"waehle:0", "zurueck"});
    QCOMPARE(ed.dialoge.Protokoll, QStringList{FrageText});
    QVERIFY(!ed.e().Visible());
    ed.p->Hauptseite.NeueLektion1Click();
    QCOMPARE(ed.e().Caption(), QStringLiteral("Neue Lektion"));
    QCOMPARE(ed.e().Lektionsname.Text(), QString());
    QCOMPARE(ed.Eintraege(), QStringList());
    QCOMPARE(ed.Felder(), QStringLiteral("|||||||"));
    QCOMPARE(ed.e().LabelAnzahl.Caption(), QStringLiteral("Anzahl:"));
    QVERIFY(ed.e().Gespeichert);
    // The second place belongs to the editor, the first to the main page: the S moves there when
    // the editor closes, as the table for schliessen shows.
    QCOMPARE(ed.Zustand(), QStringLiteral("-a Sa -a -a -a"));
}

void TstBearbeiten::neueLektionSpeichern() {
    Editor ed;
    ed.tue({"name:Tiere", "wort:cat", "b1:Katze", "bem:Haustier", "hinzu"});
    // Placed in front of the save step; without it the dialog would count as cancelled and no file
    // would be written.
    ed.dialoge.Dateiwahl << std::optional(ed.Lektion("neu.lek"));
    ed.tue("speichern");
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 1);
    const Dateidialog d = ed.dialoge.GezeigteDateidialoge[0];
    QVERIFY(d.art == Dateidialog::Art::Speichern);
    QCOMPARE(d.InitialDir, ed.Programmordner()); // noch kein "Path": der Programmordner
    QCOMPARE(d.FileName, QString());
    QCOMPARE(d.DefaultExt, QStringLiteral("lek"));
    QCOMPARE(d.Filter.size(), 1);
    QCOMPARE(d.Filter[0].first, QStringLiteral("Lektionen (*.lek)"));
    QCOMPARE(d.Filter[0].second, QStringLiteral("*.lek"));
    QCOMPARE(DateiInhalt(ed.Lektion("neu.lek")),
             QByteArray("Tiere\r\ncat^Katze^^^^^^Haustier\r\n"));
    QVERIFY(ed.e().Gespeichert);
    QCOMPARE(ed.p->G.LektionDateiname, ed.Lektion("neu.lek"));
    // The folder is stored with a slash at its end and comes back in the same form as the start
    // folder of the next dialog.
    QCOMPARE(ed.Pfad(), ed.tmp.path() + "/lektionen/");

    // Weitere Speicherungen gehen ohne Dialog in dieselbe Datei.
    ed.tue({"wort:dog", "hinzu", "speichern"});
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 1);
    // The file is written anew as a whole, not appended to. The new entry has only a word, yet all
    // seven separators are written.
    QCOMPARE(DateiInhalt(ed.Lektion("neu.lek")),
             QByteArray("Tiere\r\ncat^Katze^^^^^^Haustier\r\ndog^^^^^^^\r\n"));

    // Die naechste neue Lektion schlaegt im gemerkten Ordner den zuletzt bestaetigten Namen vor.
    ed.tue("zurueck");
    // A new lesson forgets its file, so the next save needs the dialog again. The name survives
    // merely as a suggestion, with its full path.
    ed.p->Hauptseite.NeueLektion1Click();
    ed.tue({"hinzu", "speichern"});
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 2);
    QCOMPARE(ed.dialoge.GezeigteDateidialoge[1].FileName, ed.Lektion("neu.lek"));
    QCOMPARE(ed.dialoge.GezeigteDateidialoge[1].InitialDir, ed.tmp.path() + "/lektionen/");
}

void TstBearbeiten::speichernAbgebrochen() {
    Editor ed;
    // No file choice is queued, which acts like a cancelled dialog. Cancelling must leave nothing
    // behind: no saved flag, no file name, no stored folder.
    ed.tue({"hinzu", "speichern"});
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 1);
    QVERIFY(!ed.e().Gespeichert);
    QCOMPARE(ed.p->G.LektionDateiname, QString());
    QCOMPARE(ed.Pfad(), QStringLiteral("<keiner>"));
    // Since no name was kept, the second attempt has to ask again instead of writing silently.
    ed.tue("speichern");
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 2);
    QCOMPARE(QDir(ed.tmp.path() + "/lektionen").entryList(QDir::Files), QStringList());
}

void TstBearbeiten::ohneEintraegeGespeichert() {
    Editor ed;
    ed.dialoge.Dateiwahl << std::optional(ed.Lektion("leer.lek"));
    // Saving before "zurueck" keeps the question away, so the editor closes and the file can be
    // opened again.
    ed.tue({"name:Leer", "speichern", "zurueck"});
    QCOMPARE(DateiInhalt(ed.Lektion("leer.lek")), QByteArray("Leer\r\n"));
    ed.dialoge.Dateiwahl << std::optional(ed.Lektion("leer.lek"));
    ed.p->Hauptseite.Lektionbearbeiten1Click();
    // The way through the file is not exact here: saved with no entry, the file has only the name
    // line, but loading it gives one empty entry and the count 1.
    QCOMPARE(ed.Eintraege(), QStringList{"|||||||"});
    QCOMPARE(ed.e().LabelAnzahl.Caption(), QStringLiteral("Anzahl: 1"));
}

void TstBearbeiten::schliessen_data() {
    QTest::addColumn<QString>("lektion");
    QTest::addColumn<QStringList>("schritte");
    // The answers to the question about saving, in order; true means Yes.
    QTest::addColumn<QList<bool>>("antworten");
    QTest::addColumn<QString>("dateiwahl"); // "": Abbruch
    QTest::addColumn<QStringList>("meldungen");
    QTest::addColumn<QString>("zustand");
    QTest::addColumn<bool>("beendet");
    QTest::addColumn<QByteArray>("datei"); // lektionen/neu.lek danach

    // This is the text DateiInhalt returns for a missing file, so the rows can also demand that
    // nothing was created.
    const QByteArray keine("<fehlt>");
    const QString zu = "Sa -a -a -a -a";
    const QString offen = "-a Sa -a -a -a";
    const QString weg = "-a -a -a -a -a";
    // The folder "fehlt" does not exist, so the name can be chosen but the file cannot be written.
    const QString fehltOrdner = "fehlt/neu.lek";
    QTest::newRow("gespeichert: keine Frage") << Neu << QStringList{"zurueck"} << QList<bool>{}
                                              << "" << QStringList{} << zu << false << keine;
    QTest::newRow("Nein: ohne Speichern")
        << Neu << QStringList{"hinzu", "zurueck"} << QList<bool>{false} << ""
        << QStringList{FrageText} << zu << false << keine;
    QTest::newRow("Ja: Speichern mit Dialog")
        << Neu << QStringList{"name:N", "hinzu", "zurueck"} << QList<bool>{true} << "neu.lek"
        << QStringList{FrageText} << zu << false << QByteArray("N\r\n^^^^^^^\r\n");
    // A cancelled dialog does not stop the closing, so the added entry is lost. Only a save that
    // was tried and failed keeps the editor open, as in the next two rows.
    QTest::newRow("Ja, Dialog abgebrochen: schliesst ohne Speichern")
        << Neu << QStringList{"hinzu", "zurueck"} << QList<bool>{true} << ""
        << QStringList{FrageText} << zu << false << keine;
    QTest::newRow("Ja, Schreiben scheitert: bleibt offen")
        << Neu << QStringList{"hinzu", "zurueck"} << QList<bool>{true} << fehltOrdner
        << QStringList{FrageText, "Fehler|Paukaro|Ungültiger Dateiname."} << offen << false
        << keine;
    // Entries are counted from 1 in the message. The target folder exists, and still no file
    // appears: the refused lesson leaves no half-written file behind.
    QTest::newRow("Ja, Text passt nicht in die Datei: bleibt offen")
        << Neu << QStringList{"wort:a^b", "hinzu", "zurueck"} << QList<bool>{true} << "neu.lek"
        << QStringList{FrageText, "Fehler|Paukaro|Die Lektion kann nicht gespeichert werden: "
                                  "Eintrag 1 im Feld „Wort“ enthält das Zeichen „^“."}
        << offen << false << keine;
    QTest::newRow("Beenden, gespeichert: Programm endet")
        << Neu << QStringList{"beenden"} << QList<bool>{} << "" << QStringList{} << weg << true
        << keine;
    QTest::newRow("Beenden, Speichern scheitert: Programm laeuft weiter")
        << Neu << QStringList{"hinzu", "beenden"} << QList<bool>{true} << fehltOrdner
        << QStringList{FrageText, "Fehler|Paukaro|Ungültiger Dateiname."} << offen << false
        << keine;
    // The name was left empty, so the file begins with an empty line; the one empty entry follows
    // as seven separators.
    QTest::newRow("Beenden, Ja: gespeichert, dann Ende")
        << Neu << QStringList{"hinzu", "beenden"} << QList<bool>{true} << "neu.lek"
        << QStringList{FrageText} << weg << true << QByteArray("\r\n^^^^^^^\r\n");
}

void TstBearbeiten::schliessen() {
    QFETCH(QString, lektion);
    QFETCH(QStringList, schritte);
    QFETCH(QList<bool>, antworten);
    QFETCH(QString, dateiwahl);
    Editor ed(lektion.toUtf8());
    // Answers and file choice are set after the constructor, since opening a lesson from a file
    // takes a choice from the same queue.
    ed.dialoge.Antworten = antworten;
    ed.dialoge.Dateiwahl << (dateiwahl.isEmpty() ? std::nullopt
                                                 : std::optional(ed.Lektion(dateiwahl)));
    ed.tue(schritte);
    QTEST(ed.dialoge.Protokoll, "meldungen");
    QTEST(ed.Zustand(), "zustand");
    QTEST(ed.p->App.Beendet(), "beendet");
    QTEST(DateiInhalt(ed.Lektion("neu.lek")), "datei");
    // Ein gescheitertes Speichern laesst die Lektion ungespeichert.
    if (ed.e().Visible()) QVERIFY(!ed.e().Gespeichert);
}

void TstBearbeiten::ladenScheitertBeimOeffnen() {
    Editor ed("<fehlt>");
    QCOMPARE(ed.dialoge.Fehler(), QStringList{"Datei nicht gefunden."});
    QVERIFY(ed.e().Visible());
    QCOMPARE(ed.Eintraege(), QStringList());
    QCOMPARE(ed.e().LabelAnzahl.Caption(), QStringLiteral("Anzahl:"));
    // The name is kept although loading failed, and that is why the first save can go to this file
    // without asking.
    QCOMPARE(ed.p->G.LektionDateiname, ed.Lektion("l.lek"));
    // Das erste Speichern legt die Datei an, ohne Dialog.
    ed.tue({"name:L", "hinzu", "speichern"});
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 1); // nur der Oeffnen-Dialog
    QCOMPARE(DateiInhalt(ed.Lektion("l.lek")), QByteArray("L\r\n^^^^^^^\r\n"));
}

void TstBearbeiten::ladenScheitertNachDemOeffnen() {
    // Ein Ordner laesst sich oeffnen, aber nicht lesen: ein Fehler mitten im Lesen.
    Editor ed("<fehlt>");
    // The folder carries the ending of a lesson, so it can be chosen like a file.
    QDir(ed.tmp.path()).mkpath("lektionen/ordner.lek");
    const QString ordner = ed.Lektion("ordner.lek");
    ed.tue("zurueck");
    // Removes the messages of the first failed attempt, so that only the error from reading the
    // folder is compared below.
    ed.dialoge.Protokoll.clear();
    ed.dialoge.Dateiwahl << std::optional(ordner);
    ed.p->Hauptseite.Lektionbearbeiten1Click();
    QCOMPARE(ed.dialoge.Fehler(), QStringList{"Dateizugriff verweigert."});
    // While this flag is set, the editor holds only a part of the file. Saving straight to the
    // known name would replace the rest of it, so the dialog has to come first.
    QVERIFY(ed.e().NurTeilGelesen());

    // Das Speichern fragt nach dem Namen und schlaegt denselben vor.
    ed.tue({"hinzu", "speichern"});
    // Two open dialogs came before, so the save dialog is the third, at index 2. It gets no answer
    // and counts as cancelled, which leaves the lesson unsaved.
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 3);
    const Dateidialog d = ed.dialoge.GezeigteDateidialoge[2];
    QVERIFY(d.art == Dateidialog::Art::Speichern);
    QCOMPARE(d.FileName, ordner);
    QVERIFY(!ed.e().Gespeichert);

    // Ein bestaetigter Name gilt, auch fuer die folgenden Speicherungen.
    ed.dialoge.Dateiwahl << std::optional(ed.Lektion("anders.lek"));
    // The first save uses up the prepared name and ends the partial state; the second goes there
    // without a dialog, so the count rises only to 4. The file gets two entries, one from each
    // "hinzu".
    ed.tue({"speichern", "hinzu", "speichern"});
    QCOMPARE(ed.dialoge.GezeigteDateidialoge.size(), 4);
    QCOMPARE(DateiInhalt(ed.Lektion("anders.lek")), QByteArray("\r\n^^^^^^^\r\n^^^^^^^\r\n"));
    QVERIFY(!ed.e().NurTeilGelesen());

    // Ein neues Zeigen beginnt frisch.
    ed.tue("zurueck");
    ed.p->Hauptseite.NeueLektion1Click();
    QVERIFY(!ed.e().NurTeilGelesen());
}

void TstBearbeiten::pfadNichtSchreibbarNachGutemSpeichern() {
    Editor ed(Tiere);
    // Ein Ordner an der Stelle der Einstellungsdatei: "Path" laesst sich nicht schreiben.
    QFile::remove(ed.Ini());
    // Removed beforehand, because mkpath cannot create a folder where a file of the same name
    // exists.
    QDir().mkpath(ed.Ini());
    ed.tue({"hinzu", "speichern"});
    QCOMPARE(ed.dialoge.Fehler(),
             QStringList{QStringLiteral("nach %1 kann nicht geschrieben werden.").arg(ed.Ini())});
    // Storing the folder fails separately from writing the lesson: the message appears, but the
    // lesson is on disk and must not count as unsaved.
    QVERIFY(ed.e().Gespeichert);
    QCOMPARE(DateiInhalt(ed.Lektion("l.lek")), Tiere + "^^^^^^^\r\n");
}

void TstBearbeiten::sitzungsende() {
    Editor ed;
    // Gespeichert: keine Frage.
    QVERIFY(ed.p->App.Schuetze([&] { ed.e().SitzungsendeFragen(); }));
    QCOMPARE(ed.dialoge.Protokoll, QStringList());
    // Ungespeichert, Nein: das Ende darf kommen.
    ed.tue("hinzu");
    // The guard returns true when the end of the session may go on. No prepared answer means No
    // here, so the unsaved lesson does not hold it up.
    QVERIFY(ed.p->App.Schuetze([&] { ed.e().SitzungsendeFragen(); }));
    QCOMPARE(ed.dialoge.Protokoll, QStringList{FrageText});
    // Ja, und das Speichern scheitert: das Ende wird aufgehalten.
    ed.dialoge.Antworten << true;
    // The choice is remembered even though writing fails. The next attempt relies on this.
    ed.dialoge.Dateiwahl << std::optional(ed.Lektion("fehlt/x.lek"));
    QVERIFY(!ed.p->App.Schuetze([&] { ed.e().SitzungsendeFragen(); }));
    QVERIFY(!ed.e().Gespeichert);
    // Ja, und gespeichert (in die schon gewaehlte Datei, deren Ordner es jetzt gibt).
    QDir().mkpath(ed.Lektion("fehlt"));
    ed.dialoge.Antworten << true;
    // No file choice is queued this time. If the name had been forgotten, a dialog would count as
    // cancelled and the file checked below would be missing.
    QVERIFY(ed.p->App.Schuetze([&] { ed.e().SitzungsendeFragen(); }));
    QVERIFY(ed.e().Gespeichert);
    QCOMPARE(DateiInhalt(ed.Lektion("fehlt/x.lek")), QByteArray("\r\n^^^^^^^\r\n"));
    // Ein verborgener Editor fragt nicht.
    ed.tue({"hinzu", "zurueck"});
    // Closing has asked its own question; without clearing, it would be mistaken for one from the
    // end of the session. The lesson is still unsaved, so only the hidden editor explains the
    // silence.
    ed.dialoge.Protokoll.clear();
    QVERIFY(ed.p->App.Schuetze([&] { ed.e().SitzungsendeFragen(); }));
    QCOMPARE(ed.dialoge.Protokoll, QStringList());
}

// Starts only a QCoreApplication, so no widget may be created in these tests. The class is
// declared in this source file, which is why its moc output has to be included below.
QTEST_GUILESS_MAIN(TstBearbeiten)
#include "tst_bearbeiten.moc"
