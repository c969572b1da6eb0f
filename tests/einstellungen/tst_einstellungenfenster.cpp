/*
 * Drives the settings window with real key and mouse events and compares both sides: the Qt
 * widgets the user sees and the form values and file entries behind them. Gui starts a program
 * with a prepared glossel.ini, opens the window through the main window's shortcut and looks up
 * widgets by object name. The tests cover layout, focus order, keys, the folder list and the lock
 * on the main window while the dialog is open. Much of it depends on which window is active, so
 * the tests wait for activation before they send keys or compare pictures.
 */
#include "einstellungen/Einstellungsdatei.h"
#include "hilfen/GuiFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QWindow>
#include <QtTest>

namespace {
// Ein Programm mit seinen Fenstern; im Lektionsordner die Unterordner a und b.
struct Gui : GuiFixture {
    // The file content goes to the base class, so it is in place before the program starts and
    // loads it. ini() is static because this object does not exist yet at that point.
    explicit Gui(const QByteArray& werte = "Abfrage=0\r\nZufall=1\r\n") : GuiFixture(ini(werte)) {}
    static QByteArray ini(const QByteArray& werte) { return "[Glossel]\r\n" + werte; }
    // Must run before the window is opened, since the Path written here is read only then.
    void ordnerAnlegen() {
        QDir(tmp.path()).mkpath("lektionen/a");
        QDir(tmp.path()).mkpath("lektionen/b");
        Einstellungsdatei(Programmordner()).SchreibeText("Path", Lektionen());
    }
    QString Lektionen() const { return tmp.path() + "/lektionen"; }
    EinstellungenFenster& w() { return o.Einstellungen; }
    // Returns null if no child has this name or if it is of another type.
    template <class T = QWidget> T* kind(const QString& name) { return w().findChild<T*>(name); }
    // "&Einstellungen" im Hauptfenster, mit der Tastatur.
    void oeffnen() {
        // Alt+E reaches the main window only if it is not locked, so an earlier dialog must be
        // closed first.
        QTest::keyClick(&o.Hauptseite, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(w().isVisible());
        // Only a warning: tests that depend on the focus then fail at their own comparison.
        if (!aktiv(&w())) qWarning("Einstellungen nicht aktiv");
    }
    // Reads the file anew on each call. "-" means that the key is missing, and the table in
    // tasten_data relies on this.
    QString Wert(const QString& schluessel) {
        return Einstellungsdatei(Programmordner()).LeseText(schluessel, "-");
    }
};
// Aktiviert wie der Fenstermanager, ueber die Plattform (so erfaehrt es auch ein
// gesperrtes Fenster, das seinen Dialog nach vorn holt).
bool plattformAktiv(QWidget* w) {
    w->activateWindow();
    // Waits until the window system reports the window as active; false after the time limit.
    return QTest::qWaitForWindowActive(w);
}
} // namespace

class TstEinstellungenFenster : public QObject {
    Q_OBJECT

private slots:
    void aufbau();
    void ortBleibt();
    void tabReihenfolge_data();
    void tabReihenfolge();
    void verworfeneWahlBeimNaechstenOeffnen();
    void tasten_data();
    void tasten();
    void ordnerMitMausUndTastatur();
    void wegNurMitTastatur();
    void gesperrtUndUnveraendert();
    void infoAusDerAbfrageBleibtVorn();
    void fokusImmerSichtbar();
};

void TstEinstellungenFenster::aufbau() {
    Gui g;
    g.oeffnen();
    QCOMPARE(g.w().windowTitle(), QStringLiteral("Abfrageeinstellungen"));
    QCOMPARE(g.w().size(), QSize(494, 368));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(g.w().minimumSize(), g.w().maximumSize());
    QVERIFY(g.w().windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(g.w().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The list starts 8 pixels to the right of and 32 below the corner of GroupBox1 and ends
    // inside it, so it seems to be part of the box.
    const QList<QPair<QString, QRect>> orte{
        {"GroupBox1", {272, 48, 169, 249}},   {"RadioAbfrage2", {57, 152, 192, 145}},
        {"RadioAbfrage1", {57, 48, 192, 89}}, {"BitBtn1", {57, 316, 161, 41}},
        {"BitBtn2", {281, 316, 161, 41}},     {"DirectoryListBox1", {280, 80, 153, 209}}};
    for (const auto& [name, ort] : orte)
        QCOMPARE(g.kind(name)->geometry(), ort);
    QCOMPARE(g.kind<QLabel>("Label1")->pos(), QPoint(123, 9));
    QCOMPARE(g.kind<QLabel>("Label1")->font().pixelSize(), 27);
    QCOMPARE(g.kind<QLabel>("Label1")->text(), QStringLiteral("Abfrageeinstellungen"));
    QCOMPARE(g.kind<QPushButton>("BitBtn2")->font().pixelSize(), 16);
    QVERIFY(!g.kind<QPushButton>("BitBtn1")->icon().isNull());
    QVERIFY(!g.kind<QPushButton>("BitBtn2")->icon().isNull());
    QStringList richtung;
    // The star marks the checked button, so one comparison covers the texts, their order and the
    // choice. Abfrage=0 from the default file selects the first.
    for (QRadioButton* k : g.kind("RadioAbfrage2")->findChildren<QRadioButton*>())
        richtung << k->text() + (k->isChecked() ? "*" : "");
    QCOMPARE(richtung, (QStringList{"Wort abfragen*", "Bedeutung(en) abfragen", "zufällig"}));
    QCOMPARE(g.kind<QGroupBox>("RadioAbfrage1")->title(), QStringLiteral("Wörterreihenfolge"));
    // Jede Wahl passt ganz in ihre Gruppe, innerhalb ihres Rahmens.
    for (const char* gruppe : {"RadioAbfrage1", "RadioAbfrage2"}) {
        QWidget* box = g.kind(gruppe);
        // The style is asked for the frame, because its position differs between styles. Two
        // pixels less on each side keep the buttons off the frame line itself.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        const QRect innen =
            box->style()
                ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box)
                .adjusted(2, 2, -2, -2);
        for (QRadioButton* k : box->findChildren<QRadioButton*>()) {
            // A button narrower than its size hint would cut off its text. The message names the
            // text and both widths.
            QVERIFY2(k->sizeHint().width() <= k->width(), qPrintable(QStringLiteral("%1: %2 > %3")
                                                                         .arg(k->text())
                                                                         .arg(k->sizeHint().width())
                                                                         .arg(k->width())));
            QVERIFY2(innen.contains(k->geometry()), qPrintable(k->text()));
        }
    }
    // Die Liste liegt ueber ihrem Rahmen, ist aber nicht sein Kind.
    QCOMPARE(g.kind("DirectoryListBox1")->parentWidget(), &g.w());
    const QObjectList kinder = g.w().children();
    // Among siblings Qt paints the later child on top, so the list must come after the box or it
    // would be covered.
    QVERIFY(kinder.indexOf(g.kind("DirectoryListBox1")) > kinder.indexOf(g.kind("GroupBox1")));
    // The row height is fixed, as the list would otherwise follow the font and the style.
    QCOMPARE(g.kind<QListView>("DirectoryListBox1")->sizeHintForRow(0), 19);
}

void TstEinstellungenFenster::ortBleibt() {
    Gui g;
    g.oeffnen();
    // Beim ersten Zeigen mittig.
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel of tolerance for rounding when the sizes are odd.
    QVERIFY(qAbs(g.w().frameGeometry().center().x() - schirm.center().x()) <= 1);
    // Moved away from the centre, so that a second centring would be noticed.
    g.w().move(g.w().pos() + QPoint(-40, 30));
    const QPoint ort = g.w().pos();
    Gui::taste(Qt::Key_Escape);
    QVERIFY(!g.w().isVisible());
    // The next Alt+E needs the main window to be active again.
    QVERIFY(Gui::aktiv(&g.o.Hauptseite));
    g.oeffnen();
    QCOMPARE(g.w().pos(), ort);
}

void TstEinstellungenFenster::tabReihenfolge_data() {
    QTest::addColumn<QByteArray>("werte");
    QTest::addColumn<QStringList>("folge");
    // One load stops at its first error. With start and opening that makes 2, even when both
    // values are negative.
    QTest::addColumn<int>("fehler");

    // Tab stops once per group, on the checked button, so Abfrage=1 gives RadioAbfrage2_1 and
    // Zufall=0 gives RadioAbfrage1_0. The last entry shows that the order closes into a ring.
    QTest::newRow("beide gewaehlt")
        << QByteArray("Abfrage=1\r\nZufall=0\r\n")
        << QStringList{"RadioAbfrage2_1", "RadioAbfrage1_0",   "BitBtn1",
                       "BitBtn2",         "DirectoryListBox1", "RadioAbfrage2_1"}
        << 0;
    QTest::newRow("ohne Richtung: uebersprungen, erster Fokus auf der Reihenfolge")
        << QByteArray("Abfrage=-1\r\nZufall=1\r\n")
        << QStringList{"RadioAbfrage1_1",   "BitBtn1",         "BitBtn2",
                       "DirectoryListBox1", "RadioAbfrage1_1", "BitBtn1"}
        << 2;
    // Without any choice only three stops remain, so the expected sequence goes round twice.
    QTest::newRow("ohne beide") << QByteArray("Abfrage=-1\r\nZufall=-1\r\n")
                                << QStringList{"BitBtn1", "BitBtn2", "DirectoryListBox1",
                                               "BitBtn1", "BitBtn2", "DirectoryListBox1"}
                                << 2;
}

void TstEinstellungenFenster::tabReihenfolge() {
    QFETCH(QByteArray, werte);
    QFETCH(QStringList, folge);
    Gui g(werte);
    g.oeffnen();
    // Ein Fehler beim Laden ("Bereichsueberschreitung") kommt beim Start und beim
    // Oeffnen; das Fenster erscheint trotzdem.
    QTEST(int(g.dialoge.Fehler().size()), "fehler");
    // The first entry is the focus right after opening, before any key; hence the loop starts at
    // 1.
    QStringList gesehen{Gui::fokus()};
    for (int i = 1; i < folge.size(); ++i) {
        Gui::taste(Qt::Key_Tab);
        gesehen << Gui::fokus();
    }
    QCOMPARE(gesehen, folge);
}

// Eine Wahl mit den Pfeiltasten, dann Esc: beim naechsten Oeffnen steht wieder
// die Wahl der Datei, und der Fokus auf ihr (die Gruppe wird bei ihrer Wahl
// betreten), nicht auf dem Knopf, der ihn zuletzt hatte und nun leer ist.
void TstEinstellungenFenster::verworfeneWahlBeimNaechstenOeffnen() {
    Gui g("Abfrage=1\r\nZufall=0\r\n");
    g.oeffnen();
    QCOMPARE(Gui::fokus(), QStringLiteral("RadioAbfrage2_1"));
    // The arrow key moves focus and choice together, to the value that Esc then discards.
    Gui::taste(Qt::Key_Down);
    QCOMPARE(Gui::fokus(), QStringLiteral("RadioAbfrage2_2"));
    Gui::taste(Qt::Key_Escape);
    QTRY_VERIFY(!g.w().isVisible());
    QVERIFY(Gui::aktiv(&g.o.Hauptseite));
    g.oeffnen();
    // The focus may arrive only after the window is shown, so the comparison is repeated until it
    // fits or the time runs out.
    QTRY_COMPARE(Gui::fokus(), QStringLiteral("RadioAbfrage2_1"));
    QVERIFY(g.kind<QRadioButton>("RadioAbfrage2_1")->isChecked());
    QStringList gesehen{Gui::fokus()};
    // Five Tabs make one full round over the five stops and end on the first again.
    for (int i = 0; i < 5; ++i) {
        Gui::taste(Qt::Key_Tab);
        gesehen << Gui::fokus();
    }
    QCOMPARE(gesehen, (QStringList{"RadioAbfrage2_1", "RadioAbfrage1_0", "BitBtn1", "BitBtn2",
                                   "DirectoryListBox1", "RadioAbfrage2_1"}));
}

void TstEinstellungenFenster::tasten_data() {
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("danach"); // sichtbar|Abfrage|Zufall|Path|Fokus

    const int ohne = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    // Vorher: Richtung "Wort abfragen", Reihenfolge "zufaellig", in der Datei noch kein
    // "Abfrage"; in der Liste ist der Unterordner a hervorgehoben, nicht geoeffnet.
    const QString ok = "0|0|1|lektionen|";
    // After cancelling, the file still lacks both keys, which Wert() reports as "-".
    const QString abgebrochen = "0|-|-|lektionen|";
    QTest::newRow("Enter auf einer Richtung: OK")
        << "RadioAbfrage2_0" << int(Qt::Key_Return) << ohne << ok;
    // The highlighted folder a must not end up in the file; Path stays "lektionen".
    QTest::newRow("Enter in der Ordnerliste: OK, der offene Ordner")
        << "DirectoryListBox1" << int(Qt::Key_Return) << ohne << ok;
    // Enter belongs to the focused button here and not to OK, the usual target of Enter.
    QTest::newRow("Enter auf Abbrechen") << "BitBtn2" << int(Qt::Key_Return) << ohne << abgebrochen;
    QTest::newRow("Esc auf OK") << "BitBtn1" << int(Qt::Key_Escape) << ohne << abgebrochen;
    QTest::newRow("Esc in der Ordnerliste")
        << "DirectoryListBox1" << int(Qt::Key_Escape) << ohne << abgebrochen;
    QTest::newRow("Alt+O in der Ordnerliste") << "DirectoryListBox1" << int(Qt::Key_O) << alt << ok;
    QTest::newRow("Alt+A auf einer Reihenfolge")
        << "RadioAbfrage1_1" << int(Qt::Key_A) << alt << abgebrochen;
    // On radio buttons and push buttons the underlined letter works without Alt as well.
    QTest::newRow("O auf einer Richtung") << "RadioAbfrage2_0" << int(Qt::Key_O) << ohne << ok;
    QTest::newRow("A auf OK") << "BitBtn1" << int(Qt::Key_A) << ohne << abgebrochen;
    // The list keeps plain letters for itself, so the same A that cancels on the OK button leaves
    // the window open here.
    QTest::newRow("A in der Ordnerliste gehoert der Liste")
        << "DirectoryListBox1" << int(Qt::Key_A) << ohne << "1|-|-|lektionen|DirectoryListBox1";
    // Space is the keyboard's way to open a folder, since Enter is taken by OK. The window stays
    // open and nothing is saved.
    QTest::newRow("Leertaste in der Ordnerliste oeffnet den Ordner")
        << "DirectoryListBox1" << int(Qt::Key_Space) << ohne
        << "1|-|-|lektionen/a|DirectoryListBox1";
    QTest::newRow("Pfeil ab auf der letzten Richtung: reihum zur ersten")
        << "RadioAbfrage2_2" << int(Qt::Key_Down) << ohne << "1|-|-|lektionen|RadioAbfrage2_0";
    QTest::newRow("Pfeil auf auf der ersten Richtung: zur letzten")
        << "RadioAbfrage2_0" << int(Qt::Key_Up) << ohne << "1|-|-|lektionen|RadioAbfrage2_2";
    // With two entries, going right from the last one leads back to the first.
    QTest::newRow("Pfeil rechts in der Reihenfolge")
        << "RadioAbfrage1_1" << int(Qt::Key_Right) << ohne << "1|-|-|lektionen|RadioAbfrage1_0";
}

void TstEinstellungenFenster::tasten() {
    QFETCH(QString, fokus);
    QFETCH(int, taste);
    QFETCH(int, mods);
    QFETCH(QString, danach);
    Gui g("Zufall=1\r\n");
    g.ordnerAnlegen();
    // Start anew with a file that holds only Path. Otherwise the "-" expected for Abfrage and
    // Zufall after cancelling would not hold.
    QFile::remove(g.Ini());
    Einstellungsdatei(g.Programmordner()).SchreibeText("Path", g.Lektionen());
    g.oeffnen();
    // The choice is set to fit the button that gets the focus: 2 for the row that starts on the
    // last direction, 0 for the others.
    g.p->Einstellungen.RadioAbfrage2.SetItemIndex(fokus == "RadioAbfrage2_2" ? 2 : 0);
    Ordnerliste& o = g.p->Einstellungen.DirectoryListBox1;
    o.Namen.SetItemIndex(o.OffeneZeile() + 1); // "a" hervorgehoben
    g.kind(fokus)->setFocus();
    // Makes sure the key really goes to the intended widget, so that a wrong result is not blamed
    // on the key.
    QCOMPARE(Gui::fokus(), fokus);
    Gui::taste(Qt::Key(taste), Qt::KeyboardModifiers(mods));
    // Puts the whole state into one string in the format of the danach column. The length of the
    // temporary folder plus its "/" is cut off the front, leaving for example "lektionen/a".
    auto stand = [&] {
        QString pfad = o.Directory();
        pfad.remove(0, g.tmp.path().size() + 1);
        const bool sichtbar = g.w().isVisible();
        return QStringList{sichtbar ? "1" : "0", g.Wert("Abfrage"), g.Wert("Zufall"), pfad,
                           sichtbar ? Gui::fokus() : QString()}
            .join('|');
    };
    // stand() is called again on each attempt, because closing the window and moving the focus can
    // take a moment.
    QTRY_COMPARE(stand(), danach);
    // Only the arrow key rows end in _0 or _2. For them the focused button must also be the chosen
    // one.
    const bool gewaehlt = danach.endsWith("_0") || danach.endsWith("_2");
    if (gewaehlt) QVERIFY(g.kind<QRadioButton>(Gui::fokus())->isChecked());
    // Geschlossen ist das Hauptfenster wieder frei.
    QCOMPARE(g.o.Hauptseite.Bindung().Gesperrt(), g.w().isVisible());
}

void TstEinstellungenFenster::ordnerMitMausUndTastatur() {
    Gui g;
    g.ordnerAnlegen();
    g.oeffnen();
    auto* liste = g.kind<QListView>("DirectoryListBox1");
    // The list's own data, used to check the widget against what the form believes is open and
    // highlighted.
    Ordnerliste& o = g.p->Einstellungen.DirectoryListBox1;
    // Pfeil ab hebt nur hervor.
    liste->setFocus();
    Gui::taste(Qt::Key_Down);
    QCOMPARE(o.Namen.Strings(o.Namen.ItemIndex()), QStringLiteral("a"));
    QCOMPARE(o.Directory(), g.Lektionen());
    // Ein Doppelklick auf "b" oeffnet es.
    const QRect b = liste->visualRect(liste->model()->index(o.OffeneZeile() + 2, 0));
    // The events go to the viewport, since an item view takes its mouse input there. Below the
    // open folder come a and then b, hence the offset of 2.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, b.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, b.center());
    QCOMPARE(o.Directory(), g.Lektionen() + "/b");
    // After opening, the current row is the opened folder itself and no longer the row that was
    // clicked.
    QCOMPARE(liste->currentIndex().row(), o.OffeneZeile());
    QCOMPARE(liste->model()->index(o.OffeneZeile(), 0).data().toString(), QStringLiteral("b"));
    // Ein Ordner, der inzwischen fehlt: der Fehler, die Liste bleibt.
    QVERIFY(QDir(g.Lektionen() + "/b").removeRecursively());
    // The rectangle is computed again, because opening b has changed the rows.
    const QRect offen = liste->visualRect(liste->model()->index(o.OffeneZeile(), 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, offen.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, offen.center());
    // Exactly one message, although a click and a double click were sent: the single click opens
    // nothing.
    QCOMPARE(g.dialoge.Fehler(), QStringList{"Datei nicht gefunden."});
    QCOMPARE(o.Directory(), g.Lektionen() + "/b");
    QVERIFY(g.w().isVisible());
}

void TstEinstellungenFenster::wegNurMitTastatur() {
    // Ohne Datei: beide Gruppen auf "zufaellig", der Programmordner offen.
    Gui g("");
    QFile::remove(g.Ini());
    g.ordnerAnlegen();
    // Removes the file again after ordnerAnlegen has written to it, so that the new one contains
    // nothing but Path and both groups load their defaults.
    QFile::remove(g.Ini());
    Einstellungsdatei(g.Programmordner()).SchreibeText("Path", g.Lektionen());
    g.oeffnen();
    QCOMPARE(Gui::fokus(), QStringLiteral("RadioAbfrage2_2"));
    Gui::taste(Qt::Key_Up); // "Bedeutung(en) abfragen"
    Gui::taste(Qt::Key_Tab);
    QCOMPARE(Gui::fokus(), QStringLiteral("RadioAbfrage1_1"));
    Gui::taste(Qt::Key_Up); // "sortiert"
    // Past OK and Cancel to the folder list.
    for (int i = 0; i < 3; ++i)
        Gui::taste(Qt::Key_Tab);
    QCOMPARE(Gui::fokus(), QStringLiteral("DirectoryListBox1"));
    Gui::taste(Qt::Key_Down);   // "a" hervorheben
    Gui::taste(Qt::Key_Space);  // und oeffnen
    Gui::taste(Qt::Key_Return); // OK
    QTRY_VERIFY(!g.w().isVisible());
    // OK has added Version as well, which the file did not contain before.
    QCOMPARE(g.Wert("Version"), QStringLiteral("2.0 (26-03-1999)"));
    QCOMPARE(g.Wert("Abfrage"), QStringLiteral("1"));
    QCOMPARE(g.Wert("Zufall"), QStringLiteral("0"));
    QCOMPARE(g.Wert("Path"), g.Lektionen() + "/a");
    QVERIFY(!g.o.Hauptseite.Bindung().Gesperrt());

    // Die naechste Abfrage fragt die Bedeutungen, in Dateireihenfolge, und der
    // Dateidialog beginnt im neuen Ordner.
    DateiSchreiben(g.Lektionen() + "/a/l.lek",
                   "L\r\neins^one^^^^^^\r\nzwei^two^^^^^^\r\ndrei^three^^^^^^\r\n");
    // The answer must be queued before the click, because the file dialog takes it during the
    // call.
    g.dialoge.Dateiwahl << std::optional(g.Lektionen() + "/a/l.lek");
    g.p->Hauptseite.Lektionabfragen1Click();
    QCOMPARE(g.dialoge.GezeigteDateidialoge.last().InitialDir, g.Lektionen() + "/a");
    TLektionAbfragen& q = g.p->LektionAbfragen;
    // Zufall=0 keeps the three words in the order of the file.
    QCOMPARE(q.ListZufall.Alle(), (QStringList{"0", "1", "2"}));
    q.Button1Click();
    QCOMPARE(q.EditWort.Text(), QStringLiteral("eins"));
    // Abfrage=1 asks for the meaning: the word is given and cannot be edited, while the field for
    // the meanings takes input.
    QVERIFY(q.EditWort.ReadOnly());
    QVERIFY(!q.MemoBedeutungen.ReadOnly());
}

void TstEinstellungenFenster::gesperrtUndUnveraendert() {
    Gui g;
    QWidget& haupt = g.o.Hauptseite;
    // Die Bilder jeweils mit inaktivem Hauptfenster: aktiv und inaktiv sehen anders aus.
    QWidget anderes;
    anderes.show();
    QVERIFY(plattformAktiv(&anderes));
    // Reference picture of the main window before it is locked, compared twice below.
    const QImage vorher = haupt.grab().toImage();
    // Opens the dialog directly and not through Alt+E, since the other window is to stay active
    // until then.
    g.p->App.Schuetze([&] { g.p->Hauptseite.Einstellungen1Click(); });
    QVERIFY(plattformAktiv(&g.w()));
    QVERIFY(g.o.Hauptseite.Bindung().Gesperrt());
    // The lock is kept in the Bindung and not in the enabled state of the widget, so nothing is
    // drawn differently.
    QVERIFY(haupt.isEnabled()); // nicht grau
    QCOMPARE(haupt.grab().toImage(), vorher);
    // Der Dialog bleibt vor dem Fenster, das er sperrt, ohne sein Kind zu sein;
    // wird das gesperrte Fenster aktiv, kommt er nach vorn.
    QVERIFY(g.w().windowHandle());
    // The transient parent keeps the dialog above the main window for the window manager, while
    // the missing parent widget leaves both as separate windows in Qt.
    QCOMPARE(g.w().windowHandle()->transientParent(), haupt.windowHandle());
    QVERIFY(!g.w().parentWidget());
    haupt.activateWindow(); // wie ein Klick des Benutzers auf das Fenster
    QTRY_VERIFY(g.w().isActiveWindow());
    // Tasten, Klicks und Schliessen erreichen das gesperrte Fenster nicht.
    QTest::keyClick(&haupt, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(&haupt, Qt::Key_I, Qt::AltModifier);
    // Waits before checking that nothing opened; a menu or window that appears late would
    // otherwise go unnoticed.
    QTest::qWait(300);
    QVERIFY(!haupt.findChild<QMenu*>("DateiMenu")->isVisible());
    QVERIFY(!g.o.AboutBox.isVisible());
    QWidget* flaeche = static_cast<QMainWindow&>(haupt).centralWidget();
    // The label is checked while the button is still held down; the release follows only
    // afterwards.
    QTest::mousePress(flaeche, Qt::RightButton, {}, flaeche->rect().center());
    QVERIFY(!g.p->Hauptseite.Label1.Visible());
    QTest::mouseRelease(flaeche, Qt::RightButton, {}, flaeche->rect().center());
    // Closing the locked window must be refused and must not end the program either.
    haupt.close();
    QVERIFY(haupt.isVisible());
    QVERIFY(!g.p->App.Beendet());
    // Zu: alles wieder wie vorher, auch die Eingabe.
    QVERIFY(plattformAktiv(&g.w()));
    Gui::taste(Qt::Key_Escape);
    QVERIFY(!g.o.Hauptseite.Bindung().Gesperrt());
    // Made inactive again, as for the first picture, so that only a leftover of the lock could
    // cause a difference.
    QVERIFY(plattformAktiv(&anderes));
    QCOMPARE(haupt.grab().toImage(), vorher);
    QVERIFY(plattformAktiv(&haupt));
    // The same key that had no effect during the lock now opens the window, which shows that the
    // lock was what held it back.
    QTest::keyClick(&haupt, Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(g.o.AboutBox.isVisible());
}

void TstEinstellungenFenster::infoAusDerAbfrageBleibtVorn() {
    Gui g;
    // A lesson with a single entry is enough to open the query.
    DateiSchreiben(g.Lektion("l.lek"), "L\r\nw^b^^^^^^\r\n");
    g.dialoge.Dateiwahl << std::optional(g.Lektion("l.lek"));
    g.p->Hauptseite.Lektionabfragen1Click();
    // The info window is opened from the query, which is then left. It must stay open and be
    // attached to the main window that is visible again, not to the query it came from.
    g.p->LektionAbfragen.Info1Click();
    g.p->LektionAbfragen.Back1Click();
    QVERIFY(g.o.Hauptseite.isVisible());
    QVERIFY(g.o.AboutBox.isVisible());
    QCOMPARE(g.o.AboutBox.windowHandle()->transientParent(), g.o.Hauptseite.windowHandle());
}

// Der Fokus ist zu sehen, sobald das Fenster offen ist (nicht erst nach einer
// Pfeiltaste), und in der Ordnerliste auch dort, wo die Auswahl mit und ohne
// Fokus gleich aussieht: was den Fokus hat, sieht anders aus als ohne ihn.
void TstEinstellungenFenster::fokusImmerSichtbar() {
    Gui g;
    g.oeffnen();
    QWidget* erster = QApplication::focusWidget();
    QVERIFY(erster);
    // The first focus is on a button of some kind, and its focus mark is what the pictures
    // compare.
    QVERIFY(erster->inherits("QAbstractButton"));
    auto* ordner = g.kind("DirectoryListBox1");
    auto* ok = g.kind("BitBtn1");
    // Each widget is photographed with and without focus: the first button before and after the
    // list gets the focus, the list before and after OK gets it. The order matters, because each
    // picture without focus needs the focus to be elsewhere already.
    const QImage ersterMit = erster->grab().toImage();
    ordner->setFocus();
    QTRY_VERIFY(ordner->hasFocus());
    const QImage ordnerMit = ordner->grab().toImage();
    const QImage ersterOhne = erster->grab().toImage();
    ok->setFocus();
    QTRY_VERIFY(ok->hasFocus());
    const QImage ordnerOhne = ordner->grab().toImage();
    QVERIFY(ersterMit != ersterOhne);
    QVERIFY(ordnerMit != ordnerOhne);
}

// Creates a full QApplication, which widgets need, unlike the test without a GUI for the form
// alone.
QTEST_MAIN(TstEinstellungenFenster)
#include "tst_einstellungenfenster.moc"
