/*
 * Drives the lesson editor through its real windows: keys, mouse clicks and accessibility queries
 * go to the widgets, and the results are read from the widgets, from the form behind them and from
 * the saved file. The editor has to be the active window before keys can reach it. Most tests take
 * file choices from a prepared queue. Two use the real Qt dialogs, which block the key press that
 * opened them; their handlers are therefore set up beforehand and serve one dialog after the
 * other.
 */
#include "einstellungen/Einstellungsdatei.h"
#include "hilfen/Ansage.h"
#include "hilfen/GuiFixture.h"
#include "hilfen/Modal.h"
#include "plattform/qt/QtDialoge.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {
// An empty name line, then two entries that become rows 0 and 1 of the word list. Seven separators
// divide each into word, six meanings and remark.
const QByteArray OhneName("\r\ncat^Katze^^^^^^Haustier\r\ndog^Hund^^^^^^bellt\r\n");

// Das Programm mit seinen echten Fenstern; der Editor zeigt eine neue Lektion
// oder hat lektionen/l.lek geoeffnet.
struct Gui : GuiFixture {
    // With the default nullptr the dialogs are answered from the queue in dialoge. The branch for
    // a loaded lesson uses that queue, so the test with real dialogs starts with "<neu>".
    explicit Gui(const QByteArray& lektion = "<neu>", const QByteArray& ini = "<fehlt>",
                 Dialoge* echte = nullptr)
        : GuiFixture(ini, echte) {
        if (lektion == "<neu>") {
            p->Hauptseite.NeueLektion1Click();
        } else {
            DateiSchreiben(Lektion("l.lek"), lektion);
            dialoge.Dateiwahl << std::optional(Lektion("l.lek"));
            p->Hauptseite.Lektionbearbeiten1Click();
        }
        // Only a warning, but it explains later failures: keys meant for an inactive editor do not
        // arrive.
        if (!aktiv(&w())) qWarning("Editor nicht aktiv");
    }
    TLektionBearbeiten& e() { return p->LektionBearbeiten; }
    LektionBearbeitenFenster& w() { return o.LektionBearbeiten; }
    // Finds a widget by its object name and gives nullptr if there is none. The layout test uses
    // this to show that some lists have no widget; elsewhere the name has to exist.
    template <class T = QWidget> T* kind(const QString& name) { return w().findChild<T*>(name); }
    QString Woerter() { return e().GlosselWortliste.Alle().join(','); }
};

// Tippt den Namen ins Namensfeld eines offenen Dateidialogs und bestaetigt ihn.
void dateinameBestaetigen(QWidget* w, const QString& name) {
    // A failed check returns only from this function, not from the calling test. The name
    // "fileNameEdit" belongs to the dialog Qt draws itself; a native dialog would have no such
    // child.
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    auto* feld = dialog->findChild<QLineEdit*>("fileNameEdit");
    // Nach einer Rueckfrage aktiviert die Offscreen-Plattform den Dialog nicht selbst.
    QApplication::setActiveWindow(dialog);
    feld->setFocus();
    // A suggested name may already stand in the field. Selected, it is replaced by the typing
    // instead of being extended.
    feld->selectAll();
    QTest::keyClicks(feld, name);
    QTest::keyClick(feld, Qt::Key_Return);
}
} // namespace

class TstBearbeitenFenster : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. Texts of Qt itself are compared in German too, such as the
    // question before replacing a file.
    void initTestCase() { DeutschLaden(); }
    void aufbau();
    void tabReihenfolge();
    void tasten_data();
    void tasten();
    void hinzufuegenUndLoeschenAngesagt();
    void wortlisteMitTastaturUndMaus();
    void echterSpeicherdialogFragtVorDemErsetzen();
    void wegNurMitTastatur();

private:
    // A member, so that it outlives each fixture that receives its address.
    QtDialoge echteDialoge_;
};

void TstBearbeitenFenster::aufbau() {
    Gui g;
    // windowState is a set of flags, so only the one bit is tested; an active window has others
    // set as well.
    QVERIFY(g.w().windowState() & Qt::WindowMaximized);
    QCOMPARE(g.w().windowTitle(), QStringLiteral("Neue Lektion"));
    QCOMPARE(Gui::fokus(), QStringLiteral("Lektionsname"));
    // Position and size of each widget within its parent. They are fixed even though the window is
    // maximised. The word field starts at 216, one pixel to the right of the meanings at 215.
    const QList<QPair<QString, QRect>> orte{{"Lektionsname", {160, 54, 256, 24}},
                                            {"GlosselWort", {216, 112, 201, 24}},
                                            {"GlosselBedeutung1", {215, 158, 201, 24}},
                                            {"GlosselBedeutung6", {215, 278, 201, 24}},
                                            {"GlosselBemerkung", {215, 334, 201, 24}},
                                            {"GlosselWortliste", {56, 112, 152, 249}},
                                            {"BitBtn1", {432, 56, 177, 57}},
                                            {"BitBtn4", {432, 136, 177, 57}},
                                            {"BitBtn2", {432, 216, 177, 65}},
                                            {"BitBtn3", {432, 304, 177, 57}}};
    for (const auto& [name, ort] : orte)
        QCOMPARE(g.kind(name)->geometry(), ort);
    QStringList knoepfe;
    // In the order from top to bottom (y = 56, 136, 216, 304), which is neither the order of the
    // numbers nor the tab order.
    for (const char* n : {"BitBtn1", "BitBtn4", "BitBtn2", "BitBtn3"}) {
        auto* k = g.kind<QPushButton>(n);
        knoepfe << k->text();
        QVERIFY(!k->icon().isNull());
        QCOMPARE(k->iconSize(), QSize(18, 18));
    }
    // Only two texts have an &, so only L and W work as shortcut letters. The key tests below
    // depend on them.
    QCOMPARE(knoepfe, (QStringList{"Wort löschen", "Wort ändern", "Eingabefelder &leeren",
                                   "&Wort hinzufügen"}));
    QStringList leiste;
    // An entry with a submenu is marked by "…". This shows that "Speichern" and "Info" act at once
    // and open no menu.
    for (QAction* a : g.w().menuBar()->actions())
        leiste << a->text() + (a->menu() ? "…" : "");
    QCOMPARE(leiste, (QStringList{"&Datei…", "&Speichern", "&Info"}));
    QStringList datei;
    for (QAction* a : g.w().menuBar()->actions().at(0)->menu()->actions())
        datei << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(datei, (QStringList{"&Zurück", "-", "&Beenden"}));
    QCOMPARE(g.kind<QLabel>("Label1")->pos(), QPoint(56, 54));
    // Jedes Bedeutungsfeld heisst fuer Hilfstechniken gleich, "Bedeutung k":
    // kein Feld leiht sich den Namen der Ueberschrift "Bedeutungen:".
    QCOMPARE(g.kind<QLabel>("Label3")->buddy(), nullptr);
    // A label with a buddy would pass on its text as the name and appear as a relation. Both are
    // checked: each field has its own number in its name and no label attached.
    for (int k = 1; k <= 6; ++k) {
        QAccessibleInterface* feld = QAccessible::queryAccessibleInterface(
            g.kind(QStringLiteral("GlosselBedeutung%1").arg(k)));
        QCOMPARE(feld->text(QAccessible::Name), QStringLiteral("Bedeutung %1").arg(k));
        QVERIFY(feld->relations(QAccessible::Label).isEmpty());
    }
    // The word list does take its label as a buddy, unlike the meanings.
    QCOMPARE(g.kind<QLabel>("Label5")->buddy(), g.kind("GlosselWortliste"));
    QCOMPARE(g.kind("Lektionsname")->font().pixelSize(), 13);
    // Die verborgenen Spalten sind Listen ohne Widget.
    QVERIFY(!g.kind("ListGlosselBedeutung1"));
    QVERIFY(!g.kind("ListGlosselBemerkung"));

    // Eine Zeile der Wortliste ist 16 Pixel hoch; die Anzahl waechst mit ihrem Text.
    g.e().BitBtn3Click();
    // The click before adds an empty entry, because without a row 0 the height would be reported
    // as -1.
    QCOMPARE(g.kind<QListView>("GlosselWortliste")->sizeHintForRow(0), 16);
    auto* anzahl = g.kind<QLabel>("LabelAnzahl");
    g.e().LabelAnzahl.SetCaption("Anzahl: 1000000");
    // Compared with the measured text instead of a fixed number, since the width depends on the
    // font.
    QVERIFY(anzahl->width() >= anzahl->fontMetrics().horizontalAdvance("Anzahl: 1000000"));
}

void TstBearbeitenFenster::tabReihenfolge() {
    Gui g;
    QStringList folge{Gui::fokus()};
    // There are 14 stops, so 14 steps lead back to the start and the list has 15 names. The word
    // field comes last, directly before the name, although it stands near the top.
    for (int i = 0; i < 14; ++i) {
        Gui::taste(Qt::Key_Tab);
        folge << Gui::fokus();
    }
    QCOMPARE(folge,
             (QStringList{"Lektionsname", "GlosselBedeutung1", "GlosselBedeutung2",
                          "GlosselBedeutung3", "GlosselBedeutung4", "GlosselBedeutung5",
                          "GlosselBedeutung6", "GlosselBemerkung", "GlosselWortliste", "BitBtn1",
                          "BitBtn2", "BitBtn3", "BitBtn4", "GlosselWort", "Lektionsname"}));
    Gui::taste(Qt::Key_Backtab);
    QCOMPARE(Gui::fokus(), QStringLiteral("GlosselWort"));
    // Beim naechsten Zeigen hat das Feld den Fokus, das ihn zuletzt hatte.
    Gui::taste(Qt::Key_Backtab);
    // Two steps back from the name have led over the word field to "BitBtn4". The new lesson is
    // unchanged, so closing asks nothing. Opened for the first time, the window had started in the
    // name field instead.
    g.w().close();
    g.p->Hauptseite.NeueLektion1Click();
    QVERIFY(Gui::aktiv(&g.w()));
    QCOMPARE(Gui::fokus(), QStringLiteral("BitBtn4"));
}

void TstBearbeitenFenster::tasten_data() {
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("danach"); // Anzahl|Woerter|GlosselWort|Fokus

    // Vorher: "cat" gewaehlt, im Wortfeld "Kater".
    const int ohne = Qt::NoModifier;
    // The same start holds for every row, so each expected text shows directly what the one key
    // changed.
    const int enter = Qt::Key_Return;
    const int esc = Qt::Key_Escape;
    // "Kater" goes to the end as a new entry although "cat" is selected: adding uses the fields,
    // not the choice. The empty third part means that the word field was cleared.
    const QString hinzu = "Anzahl: 3|cat,dog,Kater||GlosselWort";
    const QString geloescht = "Anzahl: 1|dog||GlosselWort";
    QTest::newRow("Enter im Namen: hinzufuegen") << "Lektionsname" << enter << ohne << hinzu;
    QTest::newRow("Enter in einer Bedeutung") << "GlosselBedeutung3" << enter << ohne << hinzu;
    QTest::newRow("Enter in der Wortliste") << "GlosselWortliste" << enter << ohne << hinzu;
    QTest::newRow("Enter vom Ziffernblock")
        << "GlosselWort" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << hinzu;
    // A focused button takes Enter for itself; from the input fields and the list the key goes to
    // "Wort hinzufügen".
    QTest::newRow("Enter auf Wort aendern: aendern")
        << "BitBtn4" << enter << ohne << "Anzahl: 2|Kater,dog||GlosselWort";
    QTest::newRow("Enter auf Wort loeschen") << "BitBtn1" << enter << ohne << geloescht;
    // Enter counts only without Shift. The digits block above is different: its modifier does not
    // matter.
    QTest::newRow("Umschalt+Enter: nichts") << "Lektionsname" << enter << int(Qt::ShiftModifier)
                                            << "Anzahl: 2|cat,dog|Kater|Lektionsname";
    // Esc deletes the selected "cat", not the "Kater" in the field, and does not close the window.
    QTest::newRow("Esc im Namen: Wort loeschen") << "Lektionsname" << esc << ohne << geloescht;
    QTest::newRow("Esc in der Wortliste") << "GlosselWortliste" << esc << ohne << geloescht;
    // Unlike Enter, Esc does not depend on the focused button: the focus is on the one that clears
    // the fields, and the entry is deleted all the same.
    QTest::newRow("Esc auf Eingabefelder leeren: trotzdem loeschen")
        << "BitBtn2" << esc << ohne << geloescht;
    QTest::newRow("Alt+W") << "GlosselBemerkung" << int(Qt::Key_W) << int(Qt::AltModifier) << hinzu;
    QTest::newRow("Alt+L") << "Lektionsname" << int(Qt::Key_L) << int(Qt::AltModifier)
                           << "Anzahl: 2|cat,dog||Lektionsname";
    // On a button the letter works without Alt. In a text field it has to remain a normal
    // character, which the row with the word field checks.
    QTest::newRow("W auf einem Knopf") << "BitBtn1" << int(Qt::Key_W) << ohne << hinzu;
    QTest::newRow("L auf einem Knopf")
        << "BitBtn3" << int(Qt::Key_L) << ohne << "Anzahl: 2|cat,dog||BitBtn3";
    // Reaching the field selects "Kater", so the key replaces the whole text. Without Shift it
    // gives a small l.
    QTest::newRow("L im Wortfeld wird getippt (statt des markierten Textes)")
        << "GlosselWort" << int(Qt::Key_L) << ohne << "Anzahl: 2|cat,dog|l|GlosselWort";
    // Arrow keys follow the tab order, so the right arrow leads from "BitBtn1" to "BitBtn2",
    // although "BitBtn4" lies directly below.
    QTest::newRow("Pfeil rechts auf einem Knopf")
        << "BitBtn1" << int(Qt::Key_Right) << ohne << "Anzahl: 2|cat,dog|Kater|BitBtn2";
    // The arrows do not go round within the buttons: after the last one comes the word field, and
    // before the first one the word list.
    QTest::newRow("Pfeil ab auf dem letzten Knopf")
        << "BitBtn4" << int(Qt::Key_Down) << ohne << "Anzahl: 2|cat,dog|Kater|GlosselWort";
    QTest::newRow("Pfeil links auf dem ersten Knopf")
        << "BitBtn1" << int(Qt::Key_Left) << ohne << "Anzahl: 2|cat,dog|Kater|GlosselWortliste";
    QTest::newRow("Pfeil auf im Feld bleibt dort") << "GlosselBemerkung" << int(Qt::Key_Up) << ohne
                                                   << "Anzahl: 2|cat,dog|Kater|GlosselBemerkung";
}

void TstBearbeitenFenster::tasten() {
    QFETCH(QString, fokus);
    QFETCH(int, taste);
    QFETCH(int, mods);
    QFETCH(QString, danach);
    Gui g(OhneName);
    // Select the row, let the handler fill the fields, then overwrite only the word. The choice
    // and the field now differ, so a result shows which of the two a key used.
    g.e().GlosselWortliste.SetItemIndex(0);
    g.e().GlosselWortlisteClick();
    g.e().GlosselWort.SetText("Kater");
    g.kind(fokus)->setFocus();
    // If the focus were not where the row wants it, the key would test something else.
    QCOMPARE(Gui::fokus(), fokus);
    Gui::taste(Qt::Key(taste), Qt::KeyboardModifiers(mods));
    // A lambda, because the comparison below repeats until the state fits or time runs out and
    // needs a fresh reading each time.
    auto stand = [&] {
        return QStringList{g.e().LabelAnzahl.Caption(), g.Woerter(), g.e().GlosselWort.Text(),
                           Gui::fokus()}
            .join('|');
    };
    // Alt+Buchstabe klickt animiert: der Klick kommt etwas spaeter.
    QTRY_COMPARE(stand(), danach);
    QCOMPARE(g.dialoge.Fehler(), QStringList());
}

void TstBearbeitenFenster::wortlisteMitTastaturUndMaus() {
    Gui g(OhneName);
    auto* liste = g.kind<QListView>("GlosselWortliste");
    liste->setFocus();
    // Nothing is selected at first, so the first press goes to row 0 and the second to row 1.
    // Moving by key fills the fields just like a click.
    Gui::taste(Qt::Key_Down);
    QCOMPARE(g.e().GlosselWort.Text(), QStringLiteral("cat"));
    Gui::taste(Qt::Key_Down);
    QCOMPARE(g.e().GlosselWort.Text(), QStringLiteral("dog"));
    QCOMPARE(g.e().GlosselBemerkung.Text(), QStringLiteral("bellt"));
    // The line above asks the form, this one the visible input field: both have to show the same
    // text.
    QCOMPARE(g.kind<QLineEdit>("GlosselWort")->text(), QStringLiteral("dog"));
    // Die Felder geaendert, dann derselbe Eintrag noch einmal angeklickt: er kommt wieder.
    g.e().GlosselWort.SetText("x");
    // Row 1 is already selected, so this click changes no selection; the list has to react to the
    // click itself. The rectangle is in coordinates of the viewport, which is why the click goes
    // there.
    const QRect zeile1 = liste->visualRect(liste->model()->index(1, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile1.center());
    QCOMPARE(g.e().GlosselWort.Text(), QStringLiteral("dog"));
    // Esc loescht den hervorgehobenen Eintrag; danach ist keiner hervorgehoben.
    Gui::taste(Qt::Key_Escape);
    QCOMPARE(g.Woerter(), QStringLiteral("cat"));
    QVERIFY(!liste->selectionModel()->hasSelection());
    // The list had the focus before. Deleting moves it to the word field and empties the fields,
    // ready for the next word.
    QCOMPARE(Gui::fokus(), QStringLiteral("GlosselWort"));
    QCOMPARE(g.e().GlosselWort.Text(), QString());
}

void TstBearbeitenFenster::echterSpeicherdialogFragtVorDemErsetzen() {
    Gui g("<neu>", "<fehlt>", &echteDialoge_);
    // Stored before the dialog opens, so that it starts in the folder of the lessons. Lektion("")
    // gives that folder with a slash at the end.
    Einstellungsdatei(g.Programmordner()).SchreibeText("Path", g.Lektion(""));
    DateiSchreiben(g.Lektion("da.lek"), "alt\r\n");
    // The focus is in the name field, so "N" becomes the name. Enter then adds an empty entry,
    // which gives the lesson something to save.
    Gui::tippe("N");
    Gui::taste(Qt::Key_Return);
    QStringList gesehen;
    // Three handlers for three stops: the file dialog, the question about replacing, and the file
    // dialog again after No. They have to be in place before Alt+S, because the key press does not
    // return while a dialog is open.
    ModalBediener bediener({[&](QWidget* w) {
                                auto* d = qobject_cast<QFileDialog*>(w);
                                QVERIFY(d);
                                gesehen << d->directory().absolutePath() + "/"
                                        << d->selectedNameFilter() << d->defaultSuffix();
                                // Typed without an ending: the default suffix makes it "da.lek",
                                // which exists and so brings up the question.
                                dateinameBestaetigen(w, "da");
                            },
                            [&](QWidget* w) {
                                auto* box = qobject_cast<QMessageBox*>(w);
                                QVERIFY(box);
                                gesehen << box->text();
                                box->button(QMessageBox::No)->click();
                            },
                            [&](QWidget* w) { dateinameBestaetigen(w, "neu"); }});
    Gui::taste(Qt::Key_S, Qt::AltModifier);
    // On failure the texts collected so far are printed, which shows at which dialog it got stuck.
    QTRY_VERIFY2(bediener.Bedient(), qPrintable(gesehen.join('|')));
    // A failed check inside a handler leaves only that handler, so the result has to be asked for
    // here as well.
    QVERIFY(!bediener.Fehlgeschlagen);
    QCOMPARE(gesehen.mid(0, 3), (QStringList{g.Lektion(""), "Lektionen (*.lek)", "lek"}));
    // value(3) gives an empty text if the question never came, where an index access would be out
    // of range.
    QVERIFY2(gesehen.value(3).contains("existiert bereits"), qPrintable(gesehen.value(3)));
    // No has to leave the old file as it was; the lesson went only to the second name.
    QCOMPARE(DateiInhalt(g.Lektion("da.lek")), QByteArray("alt\r\n"));
    QCOMPARE(DateiInhalt(g.Lektion("neu.lek")), QByteArray("N\r\n^^^^^^^\r\n"));
    QVERIFY(g.e().Gespeichert);
}

void TstBearbeitenFenster::wegNurMitTastatur() {
    // Neue Lektion, drei Eintraege, einer geaendert, einer mit Esc geloescht, beim
    // Schliessen unter neuem Namen gespeichert, wieder geoeffnet.
    GuiFixture g("<fehlt>", &echteDialoge_);
    // The fixture is used directly here, since the way begins on the main page and not in an open
    // editor. The stored folder leads both real dialogs to the lessons.
    Einstellungsdatei(g.Programmordner()).SchreibeText("Path", g.Lektion(""));
    auto& w = g.o.LektionBearbeiten;
    // Alt+D opens the menu, and the letter goes to it only once it is visible. A letter sent too
    // early would be lost.
    auto menue = [&](QMainWindow& fenster, Qt::Key punkt) {
        Gui::taste(Qt::Key_D, Qt::AltModifier);
        auto* datei = fenster.findChild<QMenu*>("DateiMenu");
        QTRY_VERIFY(datei->isVisible());
        QTest::keyClick(datei, punkt);
    };
    menue(g.o.Hauptseite, Qt::Key_N);
    QTRY_VERIFY(w.isVisible());
    QVERIFY(Gui::aktiv(&w));
    QCOMPARE(Gui::fokus(), QStringLiteral("Lektionsname"));
    Gui::tippe("Tiere");
    Gui::taste(Qt::Key_Backtab); // das Wort kommt in der Tab-Reihenfolge zuletzt
    Gui::tippe("cat");
    // From the word, the last stop, one Tab leads round to the name and the second to the first
    // meaning.
    Gui::taste(Qt::Key_Tab);
    Gui::taste(Qt::Key_Tab);
    Gui::tippe("Katze");
    // Five steps to the sixth meaning and one more to the remark.
    for (int i = 0; i < 6; ++i)
        Gui::taste(Qt::Key_Tab);
    Gui::tippe("Haustier");
    Gui::taste(Qt::Key_Return);
    for (const auto& [wort, bedeutung] : {std::pair{"dog", "Hund"}, std::pair{"bird", "Vogel"}}) {
        // After each addition the focus is back in the word field, so the next entry can be typed
        // without moving first.
        QCOMPARE(Gui::fokus(), QStringLiteral("GlosselWort"));
        Gui::tippe(wort);
        Gui::taste(Qt::Key_Tab);
        Gui::taste(Qt::Key_Tab);
        Gui::tippe(bedeutung);
        Gui::taste(Qt::Key_Return);
    }
    QCOMPARE(g.p->LektionBearbeiten.LabelAnzahl.Caption(), QStringLiteral("Anzahl: 3"));

    // "dog" waehlen, zu "Dogge" aendern.
    for (int i = 0; i < 5; ++i)
        Gui::taste(Qt::Key_Backtab);
    // Five steps back from the word field: the four buttons in reverse, then the list.
    QCOMPARE(Gui::fokus(), QStringLiteral("GlosselWortliste"));
    Gui::taste(Qt::Key_Down);
    Gui::taste(Qt::Key_Down);
    // The same five steps forward again, now with "dog" in the fields.
    for (int i = 0; i < 5; ++i)
        Gui::taste(Qt::Key_Tab);
    Gui::tippe("Dogge"); // ersetzt das beim Betreten markierte "dog"
    Gui::taste(Qt::Key_Backtab);
    QCOMPARE(Gui::fokus(), QStringLiteral("BitBtn4"));
    // Enter on this button changes the entry. From the word field it would have added "Dogge" as a
    // fourth one.
    Gui::taste(Qt::Key_Return);

    // "bird" waehlen und mit Esc loeschen.
    for (int i = 0; i < 5; ++i)
        Gui::taste(Qt::Key_Backtab);
    // The changed word stands at its old place in the middle, and the count has not grown.
    QCOMPARE(g.p->LektionBearbeiten.GlosselWortliste.Alle(), (QStringList{"cat", "Dogge", "bird"}));
    QCOMPARE(Gui::fokus(), QStringLiteral("GlosselWortliste"));
    // Jumps to the last row; the choice by this key fills the fields too.
    Gui::taste(Qt::Key_End);
    QCOMPARE(g.p->LektionBearbeiten.GlosselWort.Text(), QStringLiteral("bird"));
    Gui::taste(Qt::Key_Escape);
    QCOMPARE(g.p->LektionBearbeiten.GlosselWortliste.Alle(), (QStringList{"cat", "Dogge"}));

    // Schliessen: die Rueckfrage mit Enter bejahen, den Namen im Dialog tippen.
    QString frage;
    // The lesson has never been saved, so two dialogs follow each other: the question, where Enter
    // takes the default button and means Yes, and then the one for the file name.
    ModalBediener bediener({[&](QWidget* m) {
                                auto* box = qobject_cast<QMessageBox*>(m);
                                QVERIFY(box);
                                frage = box->windowTitle() + "|" + box->text();
                                QTest::keyClick(box, Qt::Key_Return);
                            },
                            [&](QWidget* m) { dateinameBestaetigen(m, "tiere"); }});
    menue(w, Qt::Key_Z);
    QTRY_VERIFY(bediener.Bedient());
    QVERIFY(!bediener.Fehlgeschlagen);
    QCOMPARE(frage, QStringLiteral("Bestätigen|Lektion nicht gespeichert!\n\r\n\rSpeichern?"));
    // Closing finishes only after the dialogs are done, so the main page is waited for.
    QTRY_VERIFY(g.o.Hauptseite.isVisible());
    QVERIFY(!w.isVisible());
    // "Dogge" has kept its meaning "Hund", because only the word was typed over. "bird" is
    // missing, and unused fields still have their separators.
    const QByteArray erwartet("Tiere\r\ncat^Katze^^^^^^Haustier\r\nDogge^Hund^^^^^^\r\n");
    QCOMPARE(DateiInhalt(g.Lektion("tiere.lek")), erwartet);

    // Wieder oeffnen: "Lektion &bearbeiten" und der echte Oeffnen-Dialog.
    QVERIFY(Gui::aktiv(&g.o.Hauptseite));
    // Prepared before the menu is used, for the same reason as above. A single dialog needs only
    // one handler.
    ModalBediener oeffnen([&](QWidget* m) { dateinameBestaetigen(m, "tiere.lek"); });
    menue(g.o.Hauptseite, Qt::Key_B); // B steht zweimal im Menue: erst hervorheben,
    QTest::keyClick(g.o.Hauptseite.findChild<QMenu*>("DateiMenu"), Qt::Key_Return); // dann waehlen
    QTRY_VERIFY(w.isVisible());
    QVERIFY(!oeffnen.Fehlgeschlagen);
    QCOMPARE(w.windowTitle(), QStringLiteral("Lektion bearbeiten"));
    QCOMPARE(g.p->LektionBearbeiten.Lektionsname.Text(), QStringLiteral("Tiere"));
    QCOMPARE(g.p->LektionBearbeiten.GlosselWortliste.Alle(), (QStringList{"cat", "Dogge"}));
    QCOMPARE(g.p->LektionBearbeiten.LabelAnzahl.Caption(), QStringLiteral("Anzahl: 2"));
    // Opening alone must not change the file, so the bytes are compared once more.
    QCOMPARE(DateiInhalt(g.Lektion("tiere.lek")), erwartet);
}

// Enter fuegt hinzu, Esc loescht, ohne dass sich der Fokus bewegt: ein
// Bildschirmleser hoert beides als Ansage, mit dem Wort und der neuen Anzahl.
void TstBearbeitenFenster::hinzufuegenUndLoeschenAngesagt() {
    Gui g(OhneName);
    // Asks anew on each call, so it gives the latest announcement of this window.
    auto ansage = [&] { return Angesagt(&g.w()); };
    g.kind<QLineEdit>("GlosselWort")->setFocus();
    Gui::tippe("emu");
    Gui::taste(Qt::Key_Return);
    QCOMPARE(g.Woerter(), QStringLiteral("cat,dog,emu"));
    // The word has already left the field when the announcement is read, so it has to come from
    // the added entry; the count includes it.
    QCOMPARE(ansage(), QStringLiteral("emu hinzugefügt. Anzahl: 3"));
    // Only the row is selected, without the click handler, so the fields stay empty. Esc still
    // deletes and announces "cat", which shows that both follow the selection.
    g.e().GlosselWortliste.SetItemIndex(0);
    Gui::taste(Qt::Key_Escape);
    QCOMPARE(g.Woerter(), QStringLiteral("dog,emu"));
    QCOMPARE(ansage(), QStringLiteral("cat gelöscht. Anzahl: 2"));
    // Ohne gewaehlten Eintrag loescht Esc nichts und sagt nichts an.
    g.w().findChild<QWidget*>("paukaroAnsage")->hide();
    // The old announcement was hidden first. A new one would have to appear again, so the empty
    // text below proves that nothing was said.
    g.e().GlosselWortliste.SetItemIndex(-1);
    Gui::taste(Qt::Key_Escape);
    QCOMPARE(ansage(), QString());
}

// Starts a full QApplication, which the windows, the focus and the real dialogs need.
QTEST_MAIN(TstBearbeitenFenster)
#include "tst_bearbeitenfenster.moc"
