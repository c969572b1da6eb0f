/*
 * Drives the Qt windows as a user would, with keys, mouse, window closing and accessibility
 * queries, and checks what is visible, locked or focused afterwards. Apart from the key role and
 * start tests, the tests build a fresh Gui, where o holds the Qt windows and p the program's forms
 * behind them, so one test leaves no windows or forms to the next. Input goes in on either side,
 * and the outcome is read from both. Results that may arrive later are polled with the QTRY
 * macros, while direct calls are checked at once.
 */
#include "anwendung/Oberflaeche.h"
#include "hilfen/GuiFixture.h"
#include "hilfen/Modal.h"
#include "plattform/qt/QtDialoge.h"
#include "plattform/qt/Tastenrollen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using Gui = GuiFixture;

class TstFenster : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is no test
    // itself: it fills the table for the slot of the same name, which then runs once per row.
    void tastenrollen_data();
    void tastenrollen();
    void hauptfensterMenue();
    void hauptfensterMenueBeenden();
    void hinweiszeileMitRechterMaustaste();
    void infoFensterTasten();
    void infoFensterPosition();
    void infoBildScharf();
    void einstellungenSperrenHauptfenster();
    void gesperrtesHauptfensterGehorchtKeinerHilfstechnik_data();
    void gesperrtesHauptfensterGehorchtKeinerHilfstechnik();
    void titelleisteSchliesstUeberDasFormular();
    void startZeigtNurDasHauptfenster();
    void wasEinBildschirmleserErfaehrt();
    void standardrahmenAufDemEnterKnopf();
};

// A row gives the focused widget, the key, its modifiers and the button that must be clicked; an
// empty name means that no button may react.
void TstFenster::tastenrollen_data() {
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("gedrueckt");

    const int ohne = Qt::NoModifier;
    QTest::newRow("Enter im Feld: Standardknopf")
        << "Feld" << int(Qt::Key_Return) << ohne << "Hinzu";
    QTest::newRow("Enter vom Ziffernblock")
        << "Feld" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Hinzu";
    QTest::newRow("Umschalt+Enter: nichts")
        << "Feld" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "";
    QTest::newRow("Strg+Enter: nichts")
        << "Feld" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "";
    // Two cancel buttons are registered, Leeren before Nix, so Esc must pick the first. Swapping
    // the two Abbruchknopf calls in the test would break this row.
    QTest::newRow("Esc: erster Abbruchknopf") << "Feld" << int(Qt::Key_Escape) << ohne << "Leeren";
    QTest::newRow("Enter im Memo bleibt dort") << "Memo" << int(Qt::Key_Return) << ohne << "";
    QTest::newRow("Esc im Memo bleibt dort") << "Memo" << int(Qt::Key_Escape) << ohne << "";
    // Focus outranks the default role: Enter clicks Nix although Hinzu is the default button.
    QTest::newRow("Enter auf Knopf drueckt ihn") << "Nix" << int(Qt::Key_Return) << ohne << "Nix";
    // On a focused button the bare letter works like the mnemonic of &Leeren. In the text field it
    // is just input, and there only Alt reaches a mnemonic.
    QTest::newRow("Buchstabe auf Knopf") << "Nix" << int(Qt::Key_L) << ohne << "Leeren";
    QTest::newRow("Buchstabe im Feld wird getippt") << "Feld" << int(Qt::Key_L) << ohne << "";
    QTest::newRow("Strg+Buchstabe auf Knopf")
        << "Nix" << int(Qt::Key_L) << int(Qt::ControlModifier) << "";
    QTest::newRow("Alt+Buchstabe") << "Feld" << int(Qt::Key_H) << int(Qt::AltModifier) << "Hinzu";
}

void TstFenster::tastenrollen() {
    QFETCH(QString, fokus);
    QFETCH(int, taste);
    QFETCH(int, mods);
    QFETCH(QString, gedrueckt);

    QWidget w;
    auto* feld = new QLineEdit(&w);
    feld->setObjectName("Feld");
    auto* memo = new QPlainTextEdit(&w);
    memo->setObjectName("Memo");
    memo->setGeometry(0, 30, 100, 50);
    QStringList klicks;
    auto knopf = [&](const QString& name, const QString& text, int y) {
        auto* k = new QPushButton(text, &w);
        k->setObjectName(name);
        k->setGeometry(120, y, 80, 25);
        connect(k, &QPushButton::clicked, &w, [&klicks, name] { klicks << name; });
        return k;
    };
    QPushButton* hinzu = knopf("Hinzu", "&Hinzu", 0);
    QPushButton* leeren = knopf("Leeren", "&Leeren", 30);
    QPushButton* nix = knopf("Nix", "Nix", 60);
    auto* rollen = new Tastenrollen(&w);
    rollen->Standardknopf(hinzu);
    rollen->Abbruchknopf(leeren);
    rollen->Abbruchknopf(nix);
    w.show();
    // The focus only takes effect in an active window, so activation has to come before setFocus.
    QVERIFY(Gui::aktiv(&w));
    auto* ziel = w.findChild<QWidget*>(fokus);
    ziel->setFocus();
    QCOMPARE(QApplication::focusWidget(), ziel);
    QTest::keyClick(ziel, Qt::Key(taste), Qt::KeyboardModifiers(mods));
    // For a row without a click this holds at once, because klicks starts empty; only the
    // comparison after the wait shows that nothing came. For the other rows that second comparison
    // rules out a repeated click.
    QTRY_COMPARE(klicks, gedrueckt.isEmpty() ? QStringList() : QStringList{gedrueckt});
    QTest::qWait(150); // ein verspaeteter Klick (Alt) kaeme jetzt
    QCOMPARE(klicks, gedrueckt.isEmpty() ? QStringList() : QStringList{gedrueckt});
}

void TstFenster::hauptfensterMenue() {
    Gui g;
    QVERIFY(g.o.Hauptseite.isMaximized() || g.o.Hauptseite.windowState() & Qt::WindowMaximized);
    QCOMPARE(g.o.Hauptseite.windowTitle(), QStringLiteral("Paukaro"));
    QStringList leiste;
    for (QAction* a : g.o.Hauptseite.menuBar()->actions())
        leiste << a->text();
    QCOMPARE(leiste, (QStringList{"&Datei", "&Einstellungen", "&Info"}));
    QStringList datei;
    for (QAction* a : g.o.Hauptseite.menuBar()->actions().at(0)->menu()->actions())
        datei << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(datei, (QStringList{"&Neue Lektion", "Lektion &bearbeiten", "-", "Lektion &abfragen",
                                 "-", "&Beenden"}));

    QTest::keyClick(&g.o.Hauptseite, Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(g.o.AboutBox.isVisible());
    QVERIFY(g.o.Hauptseite.Bindung().Gesperrt());
    QVERIFY(g.o.AboutBox.isEnabled()); // kein Kind des gesperrten Hauptfensters
    // The version is filled in when the form is shown; until then the label reads just "Version:".
    QCOMPARE(g.p->AboutBox.VersionLabel.Caption(), QStringLiteral("Version: 2.0 (26-03-1999)"));
}

void TstFenster::hauptfensterMenueBeenden() {
    Gui g;
    QTest::keyClick(&g.o.Hauptseite, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(g.o.Hauptseite.findChild<QMenu*>("DateiMenu")->isVisible());
    QTest::keyClick(g.o.Hauptseite.findChild<QMenu*>("DateiMenu"), Qt::Key_N);
    QTRY_VERIFY(g.o.LektionBearbeiten.isVisible());
    QCOMPARE(g.o.LektionBearbeiten.windowTitle(), QStringLiteral("Neue Lektion"));
    g.o.LektionBearbeiten.close();
    QVERIFY(g.o.Hauptseite.isVisible());
    QVERIFY(Gui::aktiv(&g.o.Hauptseite));

    QTest::keyClick(&g.o.Hauptseite, Qt::Key_D, Qt::AltModifier);
    QMenu* datei = g.o.Hauptseite.findChild<QMenu*>("DateiMenu");
    QTRY_VERIFY(datei->isVisible());
    // "B" tragen "Lektion &bearbeiten" und "&Beenden": der zweite Druck erreicht Beenden.
    QTest::keyClick(datei, Qt::Key_B);
    QTest::keyClick(datei, Qt::Key_B);
    // As two entries share the letter, pressing it only moves the selection. This check makes sure
    // that Return hits Beenden and not the lesson entry.
    QCOMPARE(datei->activeAction()->text(), QStringLiteral("&Beenden"));
    QTest::keyClick(datei, Qt::Key_Return);
    QTRY_VERIFY(g.p->App.Beendet());
    QVERIFY(!g.o.Hauptseite.isVisible());
}

void TstFenster::hinweiszeileMitRechterMaustaste() {
    Gui g;
    QWidget* panel = g.o.Hauptseite.centralWidget();
    auto* hinweis = panel->findChild<QLabel*>("Label1");
    QVERIFY(!hinweis->isVisible());
    const QPoint mitte = panel->rect().center();
    const QPoint unten(panel->width() / 2, panel->height() - 10); // dort erscheint die Zeile
    QTest::mousePress(panel, Qt::LeftButton, {}, mitte);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, mitte);
    QVERIFY(!hinweis->isVisible());
    QTest::mousePress(panel, Qt::RightButton, {}, unten);
    QVERIFY(hinweis->isVisible());
    // QRect::bottom is the last row inside the rectangle: in a panel 400 high, a line flush with
    // the lower edge ends at 399.
    QCOMPARE(hinweis->geometry().bottom(), panel->height() - 1);
    QTest::mouseRelease(panel, Qt::RightButton, {}, unten); // ueber der Zeile losgelassen
    QVERIFY(!hinweis->isVisible());

    // Losgelassen ausserhalb der Flaeche: die Zeile bleibt, bis zum naechsten Loslassen darueber.
    QTest::mousePress(panel, Qt::RightButton, {}, mitte);
    QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(-5, -5));
    QVERIFY(hinweis->isVisible());
    QTest::mouseRelease(panel, Qt::RightButton, {}, mitte);
    QVERIFY(!hinweis->isVisible());
}

void TstFenster::infoFensterTasten() {
    Gui g;
    // Opens the info window and makes sure that OKButton has the focus, since the keys below go to
    // whatever widget is focused.
    auto oeffnen = [&] {
        g.p->G.InfoAnzeigen();
        QVERIFY(Gui::aktiv(&g.o.AboutBox));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("OKButton"));
    };
    oeffnen();
    QCOMPARE(g.o.AboutBox.size(), QSize(298, 213));
    // Neither Esc nor Shift+Enter may close this window; plain Enter on OKButton does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(g.o.AboutBox.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!g.o.AboutBox.isVisible());
    QVERIFY(!g.o.Hauptseite.Bindung().Gesperrt());
    // After OK the form is disabled as well as hidden, so the next opening has to enable it again.
    QVERIFY(!g.p->AboutBox.Enabled());

    oeffnen();
    g.o.AboutBox.close(); // Titelleiste oder Alt+F4
    QVERIFY(!g.o.AboutBox.isVisible());
    QVERIFY(!g.o.Hauptseite.Bindung().Gesperrt());
}

void TstFenster::infoFensterPosition() {
    Gui g;
    g.p->G.InfoAnzeigen();
    QVERIFY(QTest::qWaitForWindowExposed(&g.o.AboutBox));
    const QPoint mitte = g.o.AboutBox.screen()->availableGeometry().center();
    // Leaves a few pixels of tolerance: an offset of 2 and 2 adds up to 4 and passes, 3 and 2
    // gives 5 and fails. frameGeometry makes the title bar count in the centring.
    QVERIFY2((g.o.AboutBox.frameGeometry().center() - mitte).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 statt %3,%4")
                            .arg(g.o.AboutBox.frameGeometry().center().x())
                            .arg(g.o.AboutBox.frameGeometry().center().y())
                            .arg(mitte.x())
                            .arg(mitte.y())));
    g.o.AboutBox.move(17, 23);
    // Read back instead of assumed to be 17,23, so the later comparison holds even if the platform
    // adjusts the move.
    const QPoint ort = g.o.AboutBox.pos();
    g.p->AboutBox.OKButtonClick();
    g.p->G.InfoAnzeigen();
    QVERIFY(QTest::qWaitForWindowExposed(&g.o.AboutBox));
    QCOMPARE(g.o.AboutBox.pos(), ort);
}

// Das Programmbild im Info-Fenster: jedes seiner Pixel ein Block in genau seiner
// Farbe, auch bei doppelter Skalierung (so laeuft dieser Fall ein zweites Mal).
void TstFenster::infoBildScharf() {
    Gui g;
    g.p->G.InfoAnzeigen();
    QVERIFY(QTest::qWaitForWindowExposed(&g.o.AboutBox));
    auto* bild = g.o.AboutBox.findChild<QWidget*>("Image1");
    QVERIFY(bild);
    // Both images become ARGB32 so that pixel values compare directly. grab delivers device
    // pixels, so at double scaling the image is twice as wide and high as the widget.
    const QImage gezeigt = bild->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage quelle =
        QImage(QStringLiteral(":/paukaro.xpm")).convertToFormat(QImage::Format_ARGB32);
    const int d = qRound(gezeigt.devicePixelRatio());
    // Top left corner of the centred picture in device pixels. A widget of 40 by 40 around a
    // picture of 32 by 32 leaves 8, half of that is 4, and with d = 2 the corner lies at 8.
    const QPoint links =
        (QPoint(bild->width(), bild->height()) - QPoint(quelle.width(), quelle.height())) / 2 * d;
    int falsch = 0;
    for (int y = 0; y < quelle.height(); ++y)
        for (int x = 0; x < quelle.width(); ++x) {
            // Pixels that are not fully opaque may mix with the background, so their colour in the
            // window is not compared.
            if (qAlpha(quelle.pixel(x, y)) < 255) continue;
            // A source pixel covers d by d device pixels. With the corner at 8 and d = 2, pixel 3
            // fills columns 14 and 15; a smoothed edge between blocks would count as wrong.
            for (int dy = 0; dy < d; ++dy)
                for (int dx = 0; dx < d; ++dx)
                    if (gezeigt.pixel(links.x() + x * d + dx, links.y() + y * d + dy) !=
                        quelle.pixel(x, y))
                        ++falsch;
        }
    QCOMPARE(falsch, 0);
}

void TstFenster::einstellungenSperrenHauptfenster() {
    Gui g;
    QTest::keyClick(&g.o.Hauptseite, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(g.o.Einstellungen.isVisible());
    QCOMPARE(g.o.Einstellungen.windowTitle(), QStringLiteral("Abfrageeinstellungen"));
    QVERIFY(g.o.Hauptseite.Bindung().Gesperrt());
    QVERIFY(g.o.Einstellungen.isEnabled());
    g.o.Einstellungen.close();
    QVERIFY(!g.o.Einstellungen.isVisible());
    QVERIFY(!g.o.Hauptseite.Bindung().Gesperrt());
}

// Ein Bildschirmleser loest Menuepunkte und Knoepfe ohne Tasten und Maus aus
// (AT-SPI-Aktion, hier QAction::trigger und click): im gesperrten Hauptfenster
// bewirkt das nichts, wie Tasten und Klicks.
void TstFenster::gesperrtesHauptfensterGehorchtKeinerHilfstechnik_data() {
    QTest::addColumn<QString>("punkt");
    // The rows need the full text with the ampersand, because the search in the test compares it
    // with QAction::text.
    QTest::newRow("Neue Lektion") << "&Neue Lektion";
    QTest::newRow("Info") << "&Info";
    QTest::newRow("Einstellungen") << "&Einstellungen";
    QTest::newRow("Beenden") << "&Beenden";
}

void TstFenster::gesperrtesHauptfensterGehorchtKeinerHilfstechnik() {
    QFETCH(QString, punkt);
    Gui g;
    QTest::keyClick(&g.o.Hauptseite, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(g.o.Einstellungen.isVisible());
    QVERIFY(g.o.Hauptseite.Bindung().Gesperrt());
    QAction* gefunden = nullptr;
    for (QAction* a : g.o.Hauptseite.findChildren<QAction*>())
        if (a->text() == punkt) gefunden = a;
    QVERIFY(gefunden);
    // Die Punkte der Menueleiste meldet es als nicht bedienbar.
    auto leiste = [&] {
        // Collects the menu bar entries not reported as disabled. Without an accessible interface
        // the list would be empty too, so the later check for three entries also shows that the
        // empty list came from the lock.
        QStringList frei;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(g.o.Hauptseite.menuBar());
        for (int k = 0; i && k < i->childCount(); ++k)
            if (!i->child(k)->state().disabled) frei << i->child(k)->text(QAccessible::Name);
        return frei;
    };
    QCOMPARE(leiste(), QStringList());
    gefunden->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!g.o.LektionBearbeiten.isVisible());
    QVERIFY(!g.o.AboutBox.isVisible());
    QVERIFY(g.o.Hauptseite.isVisible());
    // Matters for the Beenden row: had the entry worked, the main window would be hidden by now.
    QVERIFY(g.p->Hauptseite.Visible());
    QVERIFY(g.o.Einstellungen.isVisible());
    // Nach dem Schliessen der Einstellungen gilt der Punkt wieder.
    g.o.Einstellungen.close();
    QVERIFY(!g.o.Hauptseite.Bindung().Gesperrt());
    QCOMPARE(leiste().size(), 3);
    // Triggers the same QAction once more to show that it does work without the lock, so its
    // silence before was due to the lock.
    if (punkt == "&Neue Lektion") {
        gefunden->trigger();
        QTRY_VERIFY(g.o.LektionBearbeiten.isVisible());
    }
}

void TstFenster::titelleisteSchliesstUeberDasFormular() {
    Gui g;
    g.p->Hauptseite.NeueLektion1Click();
    QVERIFY(g.o.LektionBearbeiten.isVisible());
    QCOMPARE(g.o.LektionBearbeiten.windowTitle(), QStringLiteral("Neue Lektion"));
    QVERIFY(!g.o.Hauptseite.isVisible());
    // Closing the Qt window must have the effect of closing the form: the editor goes and the main
    // window, hidden until now, returns.
    g.o.LektionBearbeiten.close();
    QVERIFY(!g.o.LektionBearbeiten.isVisible());
    QVERIFY(g.o.Hauptseite.isVisible());
    // Das Hauptfenster ueber die Titelleiste: Ende des Programms.
    g.o.Hauptseite.close();
    QVERIFY(g.p->App.Beendet());
}

namespace {
// Zeichnet jedes Fenster auf, das gezeigt wird.
struct Fensterzeugen : QObject {
    QStringList gezeigt;
    bool eventFilter(QObject* o, QEvent* e) override {
        // The filter sees events of all kinds of objects, so the type check has to come before the
        // cast. Child widgets get Show events too and are left out by isWindow.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            gezeigt << static_cast<QWidget*>(o)->objectName() + "|" +
                           static_cast<QWidget*>(o)->windowTitle();
        return false;
    }
};
} // namespace

void TstFenster::startZeigtNurDasHauptfenster() {
    Fensterzeugen zeuge;
    // The filter has to be in place before the windows are built, so that one flashing up during
    // construction is recorded too.
    qApp->installEventFilter(&zeuge);
    {
        // The block destroys program and windows while the filter is still installed, so a window
        // shown during teardown would count as well. Since o is declared after f, it goes first,
        // before the program it was built from.
        ProgrammFixture f;
        Oberflaeche o(*f.p);
        f.p->App.BeiBeenden = nullptr;
        f.p->Starten();
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&zeuge);
    QCOMPARE(zeuge.gezeigt, QStringList{"Hauptseite|Paukaro"});
}

namespace {
// Qt keeps ownership of the interface, so callers must not delete it.
QAccessibleInterface* zugang(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}
} // namespace

// Rollen, Namen und Zustaende, wie sie ein Bildschirmleser bekommt.
void TstFenster::wasEinBildschirmleserErfaehrt() {
    // Dass die Aenderungen auch als Ereignisse ankommen, zeigt der Test auf dem
    // echten Schreibtisch (die Offscreen-Plattform hat keinen Barrierefreiheitsbus).
    Gui g;

    QCOMPARE(zugang(&g.o.Hauptseite)->role(), QAccessible::Window);
    QVERIFY(!zugang(&g.o.Hauptseite)->state().disabled);
    // Sent to the QWindow and not to the widget, so the key takes the route of real input.
    QTest::keyClick(g.o.Hauptseite.windowHandle(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(g.o.Einstellungen.isVisible());
    QCOMPARE(zugang(&g.o.Einstellungen)->role(), QAccessible::Dialog);
    QCOMPARE(zugang(&g.o.Einstellungen)->text(QAccessible::Name),
             QStringLiteral("Abfrageeinstellungen"));
    // Das gesperrte Hauptfenster sieht aus wie sonst, ist aber nicht bedienbar.
    QVERIFY(zugang(&g.o.Hauptseite)->state().disabled);
    const QList<QAbstractButton*> knoepfe = g.o.Einstellungen.findChildren<QAbstractButton*>(
        QRegularExpression(QStringLiteral("^RadioAbfrage")));
    // The fixed count keeps the loop from passing without a check if the name pattern finds
    // nothing.
    QCOMPARE(knoepfe.size(), 5);
    for (QAbstractButton* k : knoepfe) {
        QCOMPARE(zugang(k)->role(), QAccessible::RadioButton);
        QCOMPARE(zugang(k)->text(QAccessible::Name), k->text());
    }
    // Unlike the info window, the settings window closes on Esc.
    Gui::taste(Qt::Key_Escape);
    QTRY_VERIFY(!g.o.Einstellungen.isVisible());
    QVERIFY(!zugang(&g.o.Hauptseite)->state().disabled);

    g.p->G.InfoAnzeigen();
    QCOMPARE(zugang(&g.o.AboutBox)->role(), QAccessible::Dialog);
    QVERIFY(zugang(&g.o.Hauptseite)->state().disabled);
    g.p->AboutBox.OKButtonClick();

    g.p->Hauptseite.NeueLektion1Click();
    auto* liste = g.o.LektionBearbeiten.findChild<QListView*>(QStringLiteral("GlosselWortliste"));
    QVERIFY(liste);
    // A list has no caption of its own, so its name must be supplied to it, for example by a label
    // tied to it. The same goes for the input field below.
    QCOMPARE(zugang(liste)->text(QAccessible::Name), QStringLiteral("Wortliste:"));
    auto* wort = g.o.LektionBearbeiten.findChild<QWidget*>(QStringLiteral("GlosselWort"));
    QCOMPARE(zugang(wort)->text(QAccessible::Name), QStringLiteral("Wort:"));
}

// Den Rahmen des Standardknopfs hat immer der Knopf, den Enter drueckt.
void TstFenster::standardrahmenAufDemEnterKnopf() {
    Gui g;
    g.p->Hauptseite.NeueLektion1Click();
    QVERIFY(Gui::aktiv(&g.o.LektionBearbeiten));
    auto knopf = [&](const char* name) {
        return g.o.LektionBearbeiten.findChild<QPushButton*>(QLatin1String(name));
    };
    // Names the editor's buttons marked as default. Comparing the whole list also shows that no
    // second button keeps the frame when it moves.
    auto mitRahmen = [&] {
        QStringList r;
        for (QPushButton* k : g.o.LektionBearbeiten.findChildren<QPushButton*>())
            if (k->isDefault()) r << k->objectName();
        return r;
    };
    QCOMPARE(Gui::fokus(), QStringLiteral("Lektionsname"));
    // While a text field has the focus, the frame is on BitBtn3. A focused button takes it over,
    // and it returns once the focus is back in a field.
    QCOMPARE(mitRahmen(), QStringList{"BitBtn3"});
    knopf("BitBtn4")->setFocus(Qt::TabFocusReason);
    QCOMPARE(mitRahmen(), QStringList{"BitBtn4"});
    Gui::taste(Qt::Key_Right); // weiter zum Wort
    QCOMPARE(Gui::fokus(), QStringLiteral("GlosselWort"));
    QCOMPARE(mitRahmen(), QStringList{"BitBtn3"});
    knopf("BitBtn1")->setFocus(Qt::TabFocusReason);
    QCOMPARE(mitRahmen(), QStringList{"BitBtn1"});
}

// Creates the QApplication that widgets need. The moc output is included after it because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstFenster)
#include "tst_fenster.moc"
