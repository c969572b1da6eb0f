/*
 * Checks that a form's program-side objects (Formular, Stringliste, Textfeld) and the Qt widgets
 * bound to them stay in step in both directions. Many tests build a Fenster, which holds both
 * sides, change one side and compare the other, along with counters of how often the program was
 * notified. List changes reach the view through the model, while clicks and keys come back through
 * a selection callback; text travels both ways between line edit and Textfeld. The focus tests
 * switch between real top-level windows, so they wait for activation before comparing.
 */
#include "hilfen/SkriptDialoge.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/qt/Feldbindung.h"
#include "plattform/qt/Fensterbindung.h"
#include "plattform/qt/Listenbindung.h"
#include "plattform/qt/Listenmodell.h"
#include "plattform/qt/Symbole.h"
#include "plattform/qt/widgets/Eingabezeile.h"
#include "plattform/qt/widgets/Listenansicht.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QIcon>
#include <QListView>
#include <QMenuBar>

// Makes Symbol storable in a QVariant, which a test data column needs; it must stand at global
// scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(Symbol)
#include <QtTest>

namespace {
// Only counts what reaches the program, so a test can tell "exactly once" from "at least once".
struct Testform : Formular {
    explicit Testform(Anwendung& app) : Formular(app, QStringLiteral("Test")) {
        // The handler captures this, so a Testform must stay where it was constructed. It counts
        // changes made by the user and by SetText alike.
        Name.OnChange = [this] { ++Aenderungen; };
    }
    // Does nothing but count: if the window is hidden after closing, that was not done here.
    void FormClose() override { ++Schliessen; }
    Stringliste Liste{QStringLiteral("Liste")};
    Textfeld Name{QStringLiteral("Name")};
    int Aenderungen = 0;
    int Schliessen = 0;
};

// Ein Fenster mit einer Liste und einem Feld, an ein Formular gebunden.
struct Fenster {
    // Builds the data side, binds the window, then the two widgets, and only then shows the form.
    // The form is shown through Show() rather than through w, so the binding must carry its
    // visibility over to the window.
    Fenster()
        : app(dialoge), form(app),
          bindung(new Fensterbindung(form, w, Fensterbindung::ErsteAnzeige::Zentriert)) {
        ansicht = new Listenansicht(&w);
        ansicht->setGeometry(0, 0, 120, 200);
        // The callback counts choices made by the user; a selection set through SetItemIndex must
        // not arrive here.
        modell = Binde(*bindung, form.Liste, ansicht, [this] { ++auswahlen; });
        // With false the field does not select its text on entry, so tests can focus it and rely
        // on the cursor position they set.
        feld = new Eingabezeile(&w, false);
        // Starts at x = 130, right of the list that ends at 120, so clicks on one widget cannot
        // hit the other.
        feld->setGeometry(130, 0, 120, 24);
        Binde(*bindung, form.Name, feld);
        w.resize(260, 210);
        form.Show();
        QApplication::setActiveWindow(&w);
        // Only a warning: tests that don't depend on the active window can still give a result.
        if (!QTest::qWaitForWindowActive(&w)) qWarning("Fenster nicht aktiv");
    }
    // Yields -1 without a current row, the same value ItemIndex() uses for no selection, so both
    // can be compared directly.
    int aktuelleZeile() const {
        return ansicht->currentIndex().isValid() ? ansicht->currentIndex().row() : -1;
    }
    // Reads the selection separately from the current row, because Qt keeps the two apart and they
    // can disagree.
    QList<int> gewaehlteZeilen() const {
        QList<int> r;
        for (const QModelIndex& i : ansicht->selectionModel()->selectedIndexes())
            r << i.row();
        return r;
    }
    // Members are constructed in this order: app needs dialoge, form needs app, and bindung needs
    // form and w. Moving w below bindung would hand the binding a window that is not constructed
    // yet. On destruction w goes before form and takes its child widgets with it.
    SkriptDialoge dialoge;
    Anwendung app;
    Testform form;
    QWidget w;
    Fensterbindung* bindung;
    QListView* ansicht;
    Listenmodell* modell;
    QLineEdit* feld;
    int auswahlen = 0;
};
} // namespace

// Qt Test calls each "_data" slot first and then runs the test of the same name once per row. Each
// run builds its own windows, so rows do not influence one another.
class TstBindung : public QObject {
    Q_OBJECT

private slots:
    void listenauswahl_data();
    void listenauswahl();
    void ersetzterEintragGemeldet();
    void riesigerEintragInDerZeile();
    void langerEintragAmRandAbgeschnitten();
    void textNurBeiAenderung();
    void textVonAussen_data();
    void textVonAussen();
    void gesperrtesFensterSchliesstNicht();
    void bilderScharfUndErkennbar_data();
    void bilderScharfUndErkennbar();
    void markierenBeimBetreten_data();
    void markierenBeimBetreten();
    void klickGewinntGegenDieFokusregel_data();
    void klickGewinntGegenDieFokusregel();
    void menueleisteLeihtSichDenFokusNur();
};

// Each row lists steps in the form "art:wert", applied to the same starting list, with the
// selection and number of callbacks expected afterwards. Changes by the program expect 0 calls,
// even where the selection moves.
void TstBindung::listenauswahl_data() {
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<int>("auswahl"); // Datensatz, Ansicht aktuell und gewaehlt
    QTest::addColumn<int>("aufrufe");

    // Start: a b c d e, "c" (2) vom Programm gewaehlt.
    QTest::newRow("Programm waehlt: kein Aufruf") << QStringList{} << 2 << 0;
    QTest::newRow("einfuegen davor") << QStringList{"einfuegen:0"} << 3 << 0;
    // Inserting at index 2 pushes "c" to 3; the selection follows the entry, not the index.
    QTest::newRow("einfuegen an der Wahl") << QStringList{"einfuegen:2"} << 3 << 0;
    QTest::newRow("einfuegen dahinter") << QStringList{"einfuegen:3"} << 2 << 0;
    QTest::newRow("anhaengen") << QStringList{"einfuegen:5"} << 2 << 0;
    // The selection does not slide to the neighbour that moves up; it becomes -1, and the user
    // callback stays silent.
    QTest::newRow("loeschen der Wahl: keine Wahl") << QStringList{"loeschen:2"} << -1 << 0;
    QTest::newRow("loeschen davor") << QStringList{"loeschen:0"} << 1 << 0;
    QTest::newRow("loeschen dahinter") << QStringList{"loeschen:4"} << 2 << 0;
    QTest::newRow("leeren") << QStringList{"leeren"} << -1 << 0;
    QTest::newRow("Neuaufbau am Stueck") << QStringList{"stueck"} << 2 << 0;
    QTest::newRow("Programm waehlt keins") << QStringList{"waehle:-1"} << -1 << 0;
    QTest::newRow("Klick") << QStringList{"klick:4"} << 4 << 1;
    // The index stays 2, yet the callback must come: comparing the old and new index would not be
    // enough to detect a click.
    QTest::newRow("Klick auf die Wahl: noch ein Aufruf") << QStringList{"klick:2"} << 2 << 1;
    QTest::newRow("Pfeil ab") << QStringList{"taste:Down"} << 3 << 1;
    QTest::newRow("Pfeil auf") << QStringList{"taste:Up"} << 1 << 1;
    QTest::newRow("Ende") << QStringList{"taste:End"} << 4 << 1;
    QTest::newRow("Pos1") << QStringList{"taste:Home"} << 0 << 1;
    QTest::newRow("Bild ab") << QStringList{"taste:PgDown"} << 4 << 1;
    QTest::newRow("Buchstabe") << QStringList{"taste:E"} << 4 << 1;
    // After the deletion there is no current row, so Down starts at the top and lands on 0 instead
    // of continuing from the old position.
    QTest::newRow("geloescht, dann Pfeil ab: erster Eintrag")
        << QStringList{"loeschen:2", "taste:Down"} << 0 << 1;
    // Four entries are left after the deletion, hence the last index is 3.
    QTest::newRow("geloescht, dann Ende: letzter Eintrag")
        << QStringList{"loeschen:2", "taste:End"} << 3 << 1;
    QTest::newRow("geloescht, dann Bild ab") << QStringList{"loeschen:2", "taste:PgDown"} << 3 << 1;
    QTest::newRow("Klick, dann geloescht") << QStringList{"klick:1", "loeschen:1"} << -1 << 1;
    // The click selects 1 with one call; the insertion at 0 shifts it to 2 without another.
    QTest::newRow("Klick, dann davor eingefuegt")
        << QStringList{"klick:1", "einfuegen:0"} << 2 << 1;
}

void TstBindung::listenauswahl() {
    QFETCH(QStringList, schritte);
    Fenster f;
    // Attached before the list is filled, so it also checks the model's signals and indexes during
    // the insertions, and reports violations as test failures.
    QAbstractItemModelTester tester(f.modell,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* s : {"a", "b", "c", "d", "e"})
        f.form.Liste.Add(QString::fromLatin1(s));
    f.form.Liste.SetItemIndex(2);
    f.ansicht->setFocus();
    for (const QString& s : schritte) {
        // "einfuegen:0" splits into "einfuegen" and "0"; a step without a colon, such as "leeren",
        // gets an empty wert.
        const QString art = s.section(':', 0, 0);
        const QString wert = s.section(':', 1);
        if (art == "einfuegen") {
            f.form.Liste.Insert(wert.toInt(), "neu");
        } else if (art == "loeschen") {
            f.form.Liste.Delete(wert.toInt());
        } else if (art == "leeren") {
            f.form.Liste.Clear();
        } else if (art == "waehle") {
            f.form.Liste.SetItemIndex(wert.toInt());
        } else if (art == "stueck") {
            // Both additions are bracketed as one update; the selection made before it must come
            // out unchanged.
            f.form.Liste.BeginUpdate();
            f.form.Liste.Add("x");
            f.form.Liste.Add("y");
            f.form.Liste.EndUpdate();
        } else if (art == "klick") {
            // Aims at the centre of the row as laid out now, so earlier insertions and deletions
            // are taken into account.
            const QRect r = f.ansicht->visualRect(f.modell->index(wert.toInt()));
            QTest::mouseClick(f.ansicht->viewport(), Qt::LeftButton, {}, r.center());
        } else if (art == "taste") {
            // QKeySequence turns a name such as "PgDown" into its key code, which lets the data
            // rows stay readable text.
            const QKeySequence k(wert);
            QTest::keyClick(f.ansicht, Qt::Key(k[0].key()));
        }
    }
    QFETCH(int, auswahl);
    // The data, the view's current row and its selected rows are checked separately; for -1 the
    // list of selected rows must be empty.
    QCOMPARE(f.form.Liste.ItemIndex(), auswahl);
    QCOMPARE(f.aktuelleZeile(), auswahl);
    QCOMPARE(f.gewaehlteZeilen(), auswahl < 0 ? QList<int>{} : QList<int>{auswahl});
    QTEST(f.auswahlen, "aufrufe");
    QCOMPARE(f.dialoge.Protokoll, QStringList());
}

// Ein ersetzter Eintrag kommt als geaenderte Daten genau dieser Zeile an; die
// Auswahl bleibt.
void TstBindung::ersetzterEintragGemeldet() {
    Fenster f;
    for (const char* t : {"a", "b", "c"})
        f.form.Liste.Add(t);
    f.form.Liste.SetItemIndex(1);
    // Created after filling and selecting, so it records nothing but the effect of Put.
    QSignalSpy geaendert(f.modell, &QAbstractItemModel::dataChanged);
    f.form.Liste.Put(1, "B");
    QCOMPARE(geaendert.size(), 1);
    // The signal's first two arguments are the top left and bottom right index; row 1 in both
    // means that the reported range is a single row.
    QCOMPARE(geaendert[0][0].toModelIndex().row(), 1);
    QCOMPARE(geaendert[0][1].toModelIndex().row(), 1);
    QCOMPARE(f.modell->index(1).data().toString(), QStringLiteral("B"));
    QCOMPARE(f.gewaehlteZeilen(), QList<int>{1});
    QCOMPARE(f.auswahlen, 0);
}

// Eine Zeile zeigt den Anfang eines riesigen Textes, nicht Millionen Zeichen; der
// Text selbst bleibt ganz.
void TstBindung::riesigerEintragInDerZeile() {
    Fenster f;
    // The leading character is not in Windows-1252, so the list has to hold this text as UTF-16.
    // In total it has 3,000,001 characters.
    const QString riesig = QString::fromUtf8("中") + QString(3000000, QLatin1Char('x'));
    f.form.Liste.Add("kurz");
    f.form.Liste.Add(riesig);
    f.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    (void)f.w.grab();
    QCOMPARE(f.modell->index(0).data().toString(), QStringLiteral("kurz"));
    // The cut is at 2000 characters: the first one plus 1999 times "x".
    QCOMPARE(f.modell->index(1).data().toString(), riesig.left(2000));
    // Assistive tools get the same shortened text, not the full one.
    QCOMPARE(f.modell->index(1).data(Qt::AccessibleTextRole).toString(), riesig.left(2000));
    QCOMPARE(f.form.Liste.Strings(1), riesig);
}

// Ein Eintrag, breiter als die Liste, laeuft bis an ihren Rand und wird dort
// abgeschnitten; kein "…" ersetzt sein Ende. (Die Punkte eines "…" liegen auf der
// Grundlinie: in der oberen Haelfte der Zeile waere der Rand dann leer, ein "W"
// reicht bis oben.)
void TstBindung::langerEintragAmRandAbgeschnitten() {
    Fenster f;
    // Eighty "W" overflow the 120 pixel wide list in any readable font.
    f.form.Liste.Add(QString(80, QLatin1Char('W')));
    f.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    QWidget* flaeche = f.ansicht->viewport();
    const QImage bild = flaeche->grab().toImage();
    // Row coordinates are logical, image coordinates physical: at a ratio of 2, x = 100 is read at
    // pixel 200.
    const qreal dpr = bild.devicePixelRatio();
    const QRect zeile = f.ansicht->visualRect(f.modell->index(0));
    const QColor grund = flaeche->palette().color(QPalette::Base);
    int dunkel = 0;
    // Scans seven columns near the right edge, upper half only. With zeile.right() at 119 these
    // are 109 to 115. A pixel counts when its grey value is more than 80 below the background, so
    // on white (255) below 175.
    for (int x = zeile.right() - 10; x < zeile.right() - 3; ++x)
        for (int y = zeile.top() + 2; y < zeile.center().y(); ++y)
            if (qGray(bild.pixel(int(x * dpr), int(y * dpr))) < qGray(grund.rgb()) - 80) ++dunkel;
    QVERIFY2(dunkel > 0, "am Rand der Zeile steht oben nichts: ein \"…\"?");
}

void TstBindung::textNurBeiAenderung() {
    Fenster f;
    f.feld->setFocus();
    QTest::keyClicks(f.feld, "abc");
    QCOMPARE(f.form.Name.Text(), QStringLiteral("abc"));
    // One event per typed character, not one for the whole word.
    QCOMPARE(f.form.Aenderungen, 3);
    // In der Mitte getippt: das Feld behaelt seine Schreibmarke.
    QTest::keyClick(f.feld, Qt::Key_Left);
    QTest::keyClick(f.feld, Qt::Key_X);
    QCOMPARE(f.form.Name.Text(), QStringLiteral("abxc"));
    // The cursor went from 3 to 2 and, after the "x", back to 3. If the binding wrote the text
    // back into the field, it would jump to the end, 4.
    QCOMPARE(f.feld->cursorPosition(), 3);
    QCOMPARE(f.form.Aenderungen, 4);
    // Dasselbe vom Programm: keine Aenderung, kein Ereignis, die Marke bleibt.
    f.form.Name.SetText("abxc");
    QCOMPARE(f.form.Aenderungen, 4);
    QCOMPARE(f.feld->cursorPosition(), 3);
    // Rueckgaengig ist eine Aenderung des Benutzers wie jede andere.
    QTest::keyClick(f.feld, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.form.Name.Text(), QStringLiteral("abc"));
    QCOMPARE(f.form.Aenderungen, 5);
    f.form.Name.SetText("neu");
    QCOMPARE(f.feld->text(), QStringLiteral("neu"));
    // A differing text set by the program does count as a change, unlike the identical one above.
    QCOMPARE(f.form.Aenderungen, 6);
}

// Text, der nicht ueber die Tastatur ins Feld kommt, erreicht den Datensatz
// genauso, mit genau einem Aenderungsereignis.
void TstBindung::textVonAussen_data() {
    // All rows start from "ab" with the cursor between the two letters.
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Hilfstechnik fuegt ein") << "einfuegen"
                                            << "aBaumb";
    QTest::newRow("Hilfstechnik ersetzt") << "ersetzen"
                                          << "Baum";
    QTest::newRow("Hilfstechnik loescht") << "loeschen"
                                          << "b";
    QTest::newRow("Widget direkt gesetzt") << "setText"
                                           << "Baum";
    QTest::newRow("Einfuegen aus der Zwischenablage") << "einfuegenZwischenablage"
                                                      << "aBaumb";
}

void TstBindung::textVonAussen() {
    QFETCH(QString, weg);
    Fenster f;
    f.form.Name.SetText("ab");
    // Setting the initial text already raised an event; without the reset the final count would be
    // 2.
    f.form.Aenderungen = 0;
    f.feld->setFocus();
    f.feld->setCursorPosition(1);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(f.feld);
    // Stops here if the field offers no editable text interface, since the calls below dereference
    // it.
    QVERIFY(zugang && zugang->editableTextInterface());
    if (weg == "einfuegen") zugang->editableTextInterface()->insertText(1, "Baum");
    if (weg == "ersetzen") zugang->editableTextInterface()->replaceText(0, 2, "Baum");
    if (weg == "loeschen") zugang->editableTextInterface()->deleteText(0, 1);
    if (weg == "setText") f.feld->setText("Baum");
    if (weg == "einfuegenZwischenablage") f.feld->insert("Baum");
    QTEST(f.feld->text(), "erwartet");
    QTEST(f.form.Name.Text(), "erwartet");
    // Replacing may not show up as a deletion followed by an insertion: that would be two events.
    QCOMPARE(f.form.Aenderungen, 1);
}

// While the form is disabled, a close request must change nothing: FormClose is not called, and
// form and window both stay visible. Once enabled, the same request closes both with a single
// call.
void TstBindung::gesperrtesFensterSchliesstNicht() {
    Fenster f;
    f.form.SetEnabled(false);
    f.w.close();
    QCOMPARE(f.form.Schliessen, 0);
    QVERIFY(f.form.Visible());
    QVERIFY(f.w.isVisible());
    f.form.SetEnabled(true);
    f.w.close();
    QCOMPARE(f.form.Schliessen, 1);
    QVERIFY(!f.form.Visible());
    QVERIFY(!f.w.isVisible());
}

void TstBindung::markierenBeimBetreten_data() {
    QTest::addColumn<bool>("allesMarkieren");
    // Holds a Qt::FocusReason as int; the test casts it back.
    QTest::addColumn<int>("grund");
    QTest::addColumn<bool>("markiert");

    QTest::newRow("markierend, Tab") << true << int(Qt::TabFocusReason) << true;
    QTest::newRow("markierend, Umschalt+Tab") << true << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("markierend, vom Programm") << true << int(Qt::OtherFocusReason) << true;
    // Entering by mouse leaves the text unselected even in a field that otherwise selects it.
    QTest::newRow("markierend, Maus") << true << int(Qt::MouseFocusReason) << false;
    QTest::newRow("nicht markierend, Tab") << false << int(Qt::TabFocusReason) << false;
    QTest::newRow("nicht markierend, vom Programm") << false << int(Qt::OtherFocusReason) << false;
}

// Uses its own window instead of Fenster, whose field is fixed to not selecting.
void TstBindung::markierenBeimBetreten() {
    QFETCH(bool, allesMarkieren);
    QFETCH(int, grund);
    QWidget w;
    auto* anderes = new QLineEdit(&w);
    auto* feld = new Eingabezeile(&w, allesMarkieren);
    feld->move(0, 30);
    feld->setText("Wort");
    // Puts the cursor inside the word with nothing selected, so a selection found later can only
    // come from the focus change.
    feld->setCursorPosition(1);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The focus must be elsewhere first: setFocus on a widget that already has it causes no entry.
    anderes->setFocus();
    feld->setFocus(Qt::FocusReason(grund));
    QTEST(feld->hasSelectedText(), "markiert");
    if (feld->hasSelectedText()) QCOMPARE(feld->selectedText(), QStringLiteral("Wort"));
}

void TstBindung::bilderScharfUndErkennbar_data() {
    QTest::addColumn<Symbol>("symbol");
    QTest::addColumn<int>("farbton"); // der vorherrschende Farbton: 0 rot, 120 gruen, 220 blau
    QTest::newRow("Haken") << Symbol::Haken << 120;
    QTest::newRow("Kreuz") << Symbol::Kreuz << 0;
    QTest::newRow("Verbot") << Symbol::Verbot << 0;
    QTest::newRow("Stift") << Symbol::Stift << 220;
}

void TstBindung::bilderScharfUndErkennbar() {
    QFETCH(Symbol, symbol);
    QFETCH(int, farbton);
    const QIcon bild = SymbolBild(symbol);
    const QSize groesse(18, 18);
    // Bei doppelter Aufloesung gezeichnet, nicht vergroessert.
    const QPixmap doppelt = bild.pixmap(groesse, 2.0);
    // 18 logical pixels at ratio 2 must give 36 physical ones.
    QCOMPARE(doppelt.size(), QSize(36, 36));
    QCOMPARE(doppelt.devicePixelRatio(), 2.0);
    const QImage scharf = doppelt.toImage().convertToFormat(QImage::Format_ARGB32);
    // The comparison image: the 18 pixel version scaled up to 36. If the sharp image equalled it,
    // the icon would merely have been enlarged.
    const QImage vergroessert = bild.pixmap(groesse, 1.0)
                                    .toImage()
                                    .scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(scharf != vergroessert);
    // Erkennbar an der Farbe; gesperrt ganz grau.
    auto farbtoene = [](const QImage& b) {
        // Counts pixels per hue in steps of 40 degrees, keyed by the middle of each step.
        QMap<int, int> zaehler;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const QColor c = b.pixelColor(x, y);
                // Leaves out transparent edges and greyish pixels. Adding 20 before dividing
                // centres the steps, and the modulo closes the circle: hue 350 gives 370 / 40 = 9,
                // then 360, then 0, so it counts as red together with hue 10.
                if (c.alpha() > 200 && c.hsvSaturation() > 120)
                    ++zaehler[(c.hsvHue() + 20) / 40 * 40 % 360];
            }
        return zaehler;
    };
    const QMap<int, int> farbig = farbtoene(scharf);
    QVERIFY(!farbig.isEmpty());
    int vorherrschend = farbig.firstKey();
    for (auto it = farbig.begin(); it != farbig.end(); ++it)
        if (it.value() > farbig.value(vorherrschend)) vorherrschend = it.key();
    // The tolerance is needed because keys are multiples of 40: a blue of hue 220 lands in 240,
    // which is 20 away. For red and green only the exact keys 0 and 120 pass.
    QVERIFY2(qAbs(vorherrschend - farbton) <= 20, qPrintable(QString::number(vorherrschend)));
    // The disabled image must not contain a single strongly coloured pixel.
    QVERIFY(farbtoene(bild.pixmap(groesse, 2.0, QIcon::Disabled).toImage()).isEmpty());
}

void TstBindung::klickGewinntGegenDieFokusregel_data() {
    QTest::addColumn<QString>("klick");      // wann der Benutzer in die Liste klickt
    QTest::addColumn<bool>("qtWaehltListe"); // Qt gibt der Liste beim Aktivieren den Fokus
    QTest::addColumn<bool>("anderesFeld");   // das andere Fenster hatte den Fokus in einem Feld
    QTest::addColumn<QString>("fokus");
    QTest::newRow("kein Klick: Qt's Wahl wird berichtigt") << "nie" << true << false << "Name";
    QTest::newRow("kein Klick, zurueck aus einem Feld eines anderen Fensters")
        << "nie" << true << true << "Name";
    // Here the list gets the focus from the click alone, as qtWaehltListe is false.
    QTest::newRow("Klick vor der Aktivierung") << "vorher" << false << false << "Liste";
    QTest::newRow("Klick gleich nach der Aktivierung, vor der Berichtigung")
        << "nachher" << true << true << "Liste";
}

// Beim Aktivieren gehoert der Fokus dem Feld, das ihn zuletzt hatte; ein Klick
// des Benutzers aber bleibt, ob er vor oder nach der Aktivierung ankommt.
void TstBindung::klickGewinntGegenDieFokusregel() {
    QFETCH(QString, klick);
    QFETCH(bool, qtWaehltListe);
    QFETCH(bool, anderesFeld);
    QFETCH(QString, fokus);
    Fenster f;
    // Makes the field the last focus holder, the one to be restored unless a click intervenes.
    f.feld->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.feld);
    QWidget anderes;
    anderes.setGeometry(400, 0, 100, 100);
    auto* fremdesFeld = new QLineEdit(&anderes);
    // Without a focusable field the other window becomes active but no widget in it takes the
    // focus.
    if (!anderesFeld) fremdesFeld->setFocusPolicy(Qt::NoFocus);
    anderes.show();
    QApplication::setActiveWindow(&anderes);
    QVERIFY(QTest::qWaitForWindowActive(&anderes));
    if (anderesFeld) QTRY_COMPARE(QApplication::focusWidget(), fremdesFeld);
    // The list is empty in this test, so the click hits blank space: it moves the focus without
    // selecting an entry.
    auto klicken = [&] {
        const QPoint ort(10, 10);
        QTest::mousePress(f.ansicht->viewport(), Qt::LeftButton, {}, ort);
        QTest::mouseRelease(f.ansicht->viewport(), Qt::LeftButton, {}, ort);
    };
    if (qtWaehltListe) f.ansicht->setFocus(); // nur die Wahl des Fensters, es ist nicht aktiv
    if (klick == "vorher") klicken();
    QApplication::setActiveWindow(&f.w);
    if (klick == "nachher") klicken();
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    // Leaves the event loop time for a correction that follows the activation; comparing at once
    // could see the focus before it is changed.
    QTest::qWait(50);
    QVERIFY(QApplication::focusWidget());
    // Fenster sets no object names itself; the expected ones are those given to the Stringliste
    // and the Textfeld in Testform.
    QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
}

// Alt allein gibt der Menueleiste den Fokus; nach einem anderen Programm bekommt
// ihn wieder das Feld, das ihn vorher hatte.
void TstBindung::menueleisteLeihtSichDenFokusNur() {
    Fenster f;
    auto* leiste = new QMenuBar(&f.w);
    leiste->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Zurück"));
    leiste->show();
    f.feld->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.feld);
    // Stands in for pressing Alt. The menu bar is now the window's last focus holder, so simply
    // restoring the last one would bring back the bar instead of the field.
    leiste->setFocus(Qt::ShortcutFocusReason);
    QCOMPARE(QApplication::focusWidget(), leiste);
    QWidget anderes;
    anderes.setGeometry(400, 0, 100, 100);
    anderes.show();
    QApplication::setActiveWindow(&anderes);
    QVERIFY(QTest::qWaitForWindowActive(&anderes));
    QApplication::setActiveWindow(&f.w);
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    // Retries for a while, since the focus may return only after the window has become active.
    QTRY_COMPARE(QApplication::focusWidget(), f.feld);
}

// Creates a full QApplication, which widgets require.
QTEST_MAIN(TstBindung)
#include "tst_bindung.moc"
