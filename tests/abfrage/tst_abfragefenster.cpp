/*
 * Drives the query through its real Qt windows and checks what a user sees, reaches by keyboard
 * and hears from a screen reader. Gui writes a lesson, opens it from the main page and gives two
 * views of the same query: q() for the program's own state and w() for the window, whose widgets
 * are found by object name. Keys go to the widget that has the focus, so the steps of a test
 * depend on where the step before left it. Checks that start with QTRY wait for effects that
 * arrive through the event loop.
 */
#include "hilfen/Ansage.h"
#include "hilfen/GuiFixture.h"
#include "plattform/kern/datei/Dateien.h"

#include <QAccessible>
#include <QLabel>
#include <QWindow>

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Das Programm mit seinen echten Fenstern; "Lektion &abfragen" hat die Lektion geoeffnet.
struct Gui : GuiFixture {
    Gui(const QByteArray& lektion, int richtung)
        : GuiFixture(
              QStringLiteral("[Glossel]\r\nAbfrage=%1\r\nZufall=0\r\n").arg(richtung).toUtf8()) {
        DateiSchreiben(Lektion("l.lek"), lektion);
        // The dialog takes its answer from this queue, so the path must be there before the menu
        // entry is clicked.
        dialoge.Dateiwahl << std::optional(Lektion("l.lek"));
        p->Hauptseite.Lektionabfragen1Click();
        // An inactive window does not stop the test, but focus and key checks after it can fail;
        // the warning then points to the cause.
        if (!aktiv(&o.LektionAbfragen)) qWarning("Abfragefenster nicht aktiv");
    }
    TLektionAbfragen& q() { return p->LektionAbfragen; }
    LektionAbfragenFenster& w() { return o.LektionAbfragen; }
};

const QByteArray Tiere("Tiere\r\ncat^Katze^^^^^^Haustier\r\ndog^Hund^^^^^^bellt\r\n");
} // namespace

class TstAbfrageFenster : public QObject {
    Q_OBJECT

private slots:
    void aufbau();
    void durchgangNurMitTastatur();
    void enterImBedeutungsfeld();
    void zugriffsbuchstabenNachBewertung();
    void tabReihenfolge();
    void titelleisteMittenImDurchgang();
    void infoWaehrendDerAbfrage();
    void texteWieGespeichert_data();
    void texteWieGespeichert();
    void geschuetztesLeerzeichenZaehlt();
    void farbenAuchUnterDunklemSchema();
    void frageUndUrteilHoerbar_data();
    void frageUndUrteilHoerbar();
};

void TstAbfrageFenster::aufbau() {
    Gui g(Tiere, 0);
    QVERIFY(g.w().isVisible());
    QVERIFY(g.w().windowState() & Qt::WindowMaximized);
    QCOMPARE(g.w().windowTitle(), QStringLiteral("Lektion abfragen - [ Tiere ]"));
    QVERIFY(!g.o.Hauptseite.isVisible());
    // The positions are fixed pixel values and hold although the window is maximized: its widgets
    // do not grow or move with it.
    QCOMPARE(g.w().findChild<QLineEdit*>("EditWort")->geometry(), QRect(99, 45, 225, 24));
    QCOMPARE(g.w().findChild<QPlainTextEdit*>("MemoBedeutungen")->geometry(),
             QRect(355, 45, 169, 185));
    QCOMPARE(g.w().findChild<QPushButton*>("Button1")->geometry(), QRect(99, 333, 113, 49));
    QCOMPARE(g.w().findChild<QPushButton*>("Button1")->text(), QStringLiteral("&Start!"));
    QCOMPARE(g.w().findChild<QLabel*>("PanelKorrektur")->geometry(), QRect(355, 261, 177, 57));
    QCOMPARE(g.w().findChild<QLabel*>("LabelAnzahl")->text(), QStringLiteral("0 von 0"));
    QStringList menue;
    for (QAction* a : g.w().menuBar()->actions())
        menue << a->text();
    QCOMPARE(menue, (QStringList{"&Datei", "&Info"}));
    // The clock counts ticks rather than measuring time, so the interval of 1000 ms is what makes
    // a tick a second.
    QCOMPARE(g.w().Zeitgeber()->interval(), 1000);
    QVERIFY(g.w().Zeitgeber()->isActive());
    QCOMPARE(Gui::fokus(), QStringLiteral("Button1"));
    // "Erledigt:" und "Zeit:" ragen in der Ersatzschrift nicht in ihren Wert, und
    // ihr Text bleibt ganz.
    for (auto [name, wert] : {std::pair{"Label5", "LabelAnzahl"}, std::pair{"Label6", "Zeit"}}) {
        const auto* l = g.w().findChild<QLabel*>(name);
        QVERIFY(l->isVisible());
        // QRect::right() is the last pixel column inside the label, so a label that ends directly
        // beside its value still passes.
        QVERIFY2(l->geometry().right() < g.w().findChild<QLabel*>(wert)->x(), name);
        // The first check alone could be met by cutting the label short; this one demands that the
        // full text fits its width.
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), name);
    }
    QCOMPARE(g.w().findChild<QLabel*>("Label5")->text(), QStringLiteral("Erledigt:"));
}

// Plays a whole round with one mistake, using Return alone to start, rate, go on and close. That
// works only because rating moves the focus to Button1 and each new question moves it back to the
// answer field.
void TstAbfrageFenster::durchgangNurMitTastatur() {
    Gui g(Tiere, 0);
    Gui::taste(Qt::Key_Return); // "&Start!"
    QCOMPARE(Gui::fokus(), QStringLiteral("EditWort"));
    // One stored meaning and five empty ones give six lines, each with its line feed.
    QCOMPARE(g.w().findChild<QPlainTextEdit*>("MemoBedeutungen")->toPlainText(),
             QStringLiteral("Katze\n\n\n\n\n\n"));
    Gui::tippe("cat");
    Gui::taste(Qt::Key_Return); // bewertet
    QCOMPARE(g.w().findChild<QLabel*>("PanelKorrektur")->text(), QStringLiteral("RICHTIG!"));
    QCOMPARE(g.w().findChild<QLabel*>("LabelAnzahl")->text(), QStringLiteral("1 von 2"));
    QCOMPARE(Gui::fokus(), QStringLiteral("Button1"));
    Gui::taste(Qt::Key_Return); // naechste Frage
    QCOMPARE(Gui::fokus(), QStringLiteral("EditWort"));
    QCOMPARE(g.w().findChild<QLineEdit*>("EditWort")->text(), QString());
    // The swapped letters make the second answer wrong. "dog" is then the only entry left and
    // comes straight back as the third question.
    Gui::tippe("dgo");
    Gui::taste(Qt::Key_Return);
    QCOMPARE(g.w().findChild<QLabel*>("PanelKorrektur")->text(), QStringLiteral("FALSCH!"));
    // The solution has replaced the typed "dgo".
    QCOMPARE(g.w().findChild<QLineEdit*>("EditWort")->text(), QStringLiteral("dog"));
    Gui::taste(Qt::Key_Return);
    Gui::tippe("dog");
    Gui::taste(Qt::Key_Return);
    Gui::taste(Qt::Key_Return); // fertig: schliesst
    QVERIFY(!g.w().isVisible());
    QVERIFY(g.o.Hauptseite.isVisible());
    // The timer has to stop with the window, or it would go on ticking for a closed query.
    QVERIFY(!g.w().Zeitgeber()->isActive());
    QCOMPARE(g.dialoge.Protokoll.size(), 1);
    // The real clock runs here, so the number of seconds is not fixed; the text before and after
    // it is compared separately.
    QVERIFY(g.dialoge.Protokoll.first().startsWith(
        "Information|Information|Sie haben 2 von 3 Versuch(en) in 0m"));
    // Two of three attempts give 66.67, padded to six characters with one blank.
    QVERIFY(g.dialoge.Protokoll.first().endsWith("s richtig gelöst.\n\r Das sind  66.67 Prozent."));
}

void TstAbfrageFenster::enterImBedeutungsfeld() {
    Gui g("L\r\nw^a^b^^^^^\r\n", 1);
    Gui::taste(Qt::Key_Return);
    QCOMPARE(Gui::fokus(), QStringLiteral("MemoBedeutungen"));
    QCOMPARE(g.w().findChild<QLineEdit*>("EditWort")->text(), QStringLiteral("w"));
    QVERIFY(g.w().findChild<QLineEdit*>("EditWort")->isReadOnly());
    Gui::tippe("a");
    Gui::taste(Qt::Key_Return);
    Gui::tippe("b");
    // These four bring the count to five. The empty lines they add face empty meanings and do not
    // spoil the answer.
    for (int i = 0; i < 4; ++i)
        Gui::taste(Qt::Key_Return);
    QCOMPARE(g.q().PanelKorrektur.Caption(), QString()); // fuenf Enter
    Gui::taste(Qt::Key_Return);                          // das sechste bewertet
    QCOMPARE(g.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
    QCOMPARE(Gui::fokus(), QStringLiteral("Button1"));
}

void TstAbfrageFenster::zugriffsbuchstabenNachBewertung() {
    Gui g(Tiere, 0);
    Gui::taste(Qt::Key_Return);
    Gui::tippe("cat");
    Gui::taste(Qt::Key_Return);
    QCOMPARE(Gui::fokus(), QStringLiteral("Button1"));
    // With the focus on a button the letter works without Alt. F reaches "&Fertig", but no
    // question is open, so attempts and verdict stay as they are.
    Gui::taste(Qt::Key_F); // nur die Anzeige
    QCOMPARE(g.q().Versuche, 1);
    QCOMPARE(g.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
    Gui::taste(Qt::Key_W); // naechste Frage
    QCOMPARE(g.q().PanelKorrektur.Caption(), QString());
    QCOMPARE(Gui::fokus(), QStringLiteral("EditWort"));
    Gui::tippe("dog");
    // The letters of "dog" must reach the field as text and not act as access keys.
    QCOMPARE(g.q().EditWort.Text(), QStringLiteral("dog")); // im Feld sind es Buchstaben
    Gui::taste(Qt::Key_F, Qt::AltModifier);                 // Alt+F: "&Fertig"
    // Qt presses a button reached by its shortcut with a short delay, so the verdict is awaited.
    QTRY_COMPARE(g.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
}

void TstAbfrageFenster::tabReihenfolge() {
    Gui g(Tiere, 0);
    // The walk starts in the meanings field because a multi-line field would normally take Tab as
    // text; here it has to pass the focus on.
    g.w().findChild<QPlainTextEdit*>("MemoBedeutungen")->setFocus();
    QStringList folge{Gui::fokus()};
    for (int i = 0; i < 4; ++i) {
        Gui::taste(Qt::Key_Tab);
        folge << Gui::fokus();
    }
    // Four steps lead back to the start, so the cycle holds exactly these four widgets. Fertig
    // comes before Weiter.
    QCOMPARE(folge,
             (QStringList{"MemoBedeutungen", "Button2", "Button1", "EditWort", "MemoBedeutungen"}));
    Gui::taste(Qt::Key_Backtab);
    QCOMPARE(Gui::fokus(), QStringLiteral("EditWort"));
}

void TstAbfrageFenster::titelleisteMittenImDurchgang() {
    Gui g(Tiere, 0);
    Gui::taste(Qt::Key_Return);
    Gui::tippe("cat");
    Gui::taste(Qt::Key_Return);
    QStringList waehrend;
    // The callback runs while the message is open and records which window is visible at that
    // moment.
    g.dialoge.WaehrendOffen = [&](const QString&) {
        waehrend << QString("%1 %2").arg(g.w().isVisible()).arg(g.o.Hauptseite.isVisible());
    };
    g.w().close(); // Titelleiste, Systemmenue oder Alt+F4
    // "1 0" means the query is still visible and the main page is not yet: the summary comes
    // first, then the change of windows.
    QCOMPARE(waehrend, QStringList{"1 0"});
    QVERIFY(!g.w().isVisible());
    QVERIFY(g.o.Hauptseite.isVisible());
    // One question was rated before closing, so the summary covers that part of the round only.
    QVERIFY(g.dialoge.Protokoll.first().contains("Sie haben 1 von 1 Versuch(en)"));
}

void TstAbfrageFenster::infoWaehrendDerAbfrage() {
    Gui g(Tiere, 0);
    Gui::taste(Qt::Key_Return);
    // The key goes to the query window itself, since the menu belongs to it and not to the answer
    // field that has the focus.
    QTest::keyClick(&g.w(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(g.o.AboutBox.isVisible());
    // The Info window must not block the query, which stays enabled and keeps its clock.
    QVERIFY(g.w().isEnabled());
    QVERIFY(g.w().Zeitgeber()->isActive());
    // Die Abfrage geht weiter, auch die Uhr (hier im Schnelldurchlauf).
    g.w().Zeitgeber()->setInterval(5);
    // At 5 ms per tick two counted seconds pass almost at once, without the test waiting for real
    // ones.
    QTRY_VERIFY(g.q().Sekunden >= 2);
    QVERIFY(g.q().Zeit.Caption().startsWith("0:"));
    // Zurueck zum Hauptfenster, waehrend das Info-Fenster offen ist: sichtbar, aber gesperrt.
    g.q().Back1Click();
    QVERIFY(g.o.Hauptseite.isVisible());
    // The main page would normally be free after the query closes. The Info window still open
    // keeps it locked until its OK button is clicked.
    QVERIFY(g.o.Hauptseite.Bindung().Gesperrt());
    g.p->AboutBox.OKButtonClick();
    QVERIFY(!g.o.Hauptseite.Bindung().Gesperrt());
}

void TstAbfrageFenster::texteWieGespeichert_data() {
    QTest::addColumn<QString>("text");
    // QLabel guesses rich text by default and would show this in bold and italics without the
    // tags.
    QTest::newRow("HTML") << "<b>fett</b> <i>x</i>";
    QTest::newRow("Entitaet") << "&lt; und &amp;";
    // In window titles Qt treats [*] as the place for the modified mark and removes it unless it
    // is escaped.
    QTest::newRow("Stern in Klammern") << "a [*] b";
    // In several kinds of text Qt takes an ampersand as the mark of an access key, so it could
    // vanish from display or spoken name.
    QTest::newRow("Und-Zeichen") << "Tom & Jerry";
    // The no-break space looks like an ordinary one and is easily lost when text is read back from
    // an editor.
    QTest::newRow("geschuetztes Leerzeichen") << QString("a") + QChar(0xA0) + "b";
    // Blanks at both ends show whether the text is trimmed anywhere between file, window and
    // comparison.
    QTest::newRow("Leerzeichen an den Raendern") << "  zwei  ";
}

void TstAbfrageFenster::texteWieGespeichert() {
    QFETCH(QString, text);
    // Die Lektion: Name, Bemerkung und erste Bedeutung enthalten den Text.
    TestSpalten quelle;
    // The eight columns are word, six meanings and remark, so the text stands in the first meaning
    // and in the remark.
    quelle.Anhaengen({"w", text, "", "", "", "", "", text});
    const QString pfad = QDir::temp().filePath("tst_texte.lek");
    LektionSchreiben(pfad, text, *quelle.spalten);
    // The bytes are read back and handed to Gui, which writes its own lesson file; the temporary
    // one can go right after.
    Gui g(LeseGanzeDatei(pfad), 1);
    QFile::remove(pfad);
    // The title is read from the platform window, after Qt has replaced its placeholders, and not
    // from windowTitle(), which returns the text as it was set.
    QCOMPARE(g.w().windowHandle()->title(), "Lektion abfragen - [ " + text + " ]");

    Gui::taste(Qt::Key_Return); // "&Start!": gefragt sind die Bedeutungen
    auto* bemerkung = g.w().findChild<QLabel*>("PanelBemerkung");
    // Plain text has to be set explicitly, because the automatic format decides by the content.
    QCOMPARE(bemerkung->textFormat(), Qt::PlainText);
    QCOMPARE(bemerkung->text(), text);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bemerkung);
    QCOMPARE(a->text(QAccessible::Name), text);

    // Genau so getippt: richtig; das Urteil hoert auch ein Bildschirmleser.
    QCOMPARE(Gui::fokus(), QStringLiteral("MemoBedeutungen"));
    Gui::tippe(text);
    // The line is checked before rating, so a change made while typing is told apart from one made
    // in the comparison.
    QCOMPARE(g.q().MemoBedeutungen.Zeile(0), text);
    for (int i = 0; i < 6; ++i)
        Gui::taste(Qt::Key_Return);
    QCOMPARE(g.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
    auto* korrektur = g.w().findChild<QLabel*>("PanelKorrektur");
    QCOMPARE(QAccessible::queryAccessibleInterface(korrektur)->text(QAccessible::Name),
             QStringLiteral("RICHTIG!"));
}

void TstAbfrageFenster::geschuetztesLeerzeichenZaehlt() {
    // Gespeichert "a b" mit gewoehnlichem Leerzeichen, getippt mit geschuetztem: falsch.
    Gui g("L\r\nw^a b^^^^^^\r\n", 1);
    Gui::taste(Qt::Key_Return);
    // QTextDocument::toPlainText() turns a no-break space into an ordinary one. Read that way the
    // answer would equal "a b" and wrongly count as right, so this guards how the field is read.
    Gui::tippe(QString("a") + QChar(0xA0) + "b");
    for (int i = 0; i < 6; ++i)
        Gui::taste(Qt::Key_Return);
    QCOMPARE(g.q().PanelKorrektur.Caption(), QStringLiteral("FALSCH!"));
}

void TstAbfrageFenster::farbenAuchUnterDunklemSchema() {
    // Ein dunkles Farbschema des Desktops: helle Schrift auf dunklem Grund.
    QPalette dunkel;
    dunkel.setColor(QPalette::Window, QColor(30, 30, 30));
    dunkel.setColor(QPalette::WindowText, Qt::white);
    dunkel.setColor(QPalette::Base, QColor(20, 20, 20));
    dunkel.setColor(QPalette::Text, Qt::white);
    dunkel.setColor(QPalette::Button, QColor(40, 40, 40));
    dunkel.setColor(QPalette::ButtonText, Qt::white);
    // The palette applies to the whole application and is set before Gui builds the windows, as it
    // would be on a dark desktop.
    QApplication::setPalette(dunkel);
    Gui g(Tiere, 0);
    const QColor gruen(0, 255, 0);
    for (const char* name : {"Label5", "LabelAnzahl", "Label6", "Zeit", "Label1", "PanelKorrektur"})
        QCOMPARE(g.w().findChild<QWidget*>(name)->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
    // A light ground needs the dark text checked above; with the white of the scheme the count
    // would be hard to read on green.
    QCOMPARE(g.w().findChild<QWidget*>("LabelAnzahl")->palette().color(QPalette::Window), gruen);
    auto* wort = g.w().findChild<QWidget*>("EditWort");
    // Text and ground are checked as a pair, since fixing only one of them could leave black on
    // nearly black.
    QCOMPARE(wort->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(wort->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(g.w().findChild<QWidget*>("Button1")->palette().color(QPalette::ButtonText),
             QColor(Qt::black));
    const int hell =
        g.w().findChild<QWidget*>("PanelKorrektur")->palette().color(QPalette::Window).lightness();
    // Lightness runs from 0 to 255 and the dark window colour has 30, so a ground above 150 cannot
    // come from the scheme and carries black text.
    QVERIFY2(hell > 150, qPrintable(QString::number(hell)));
}

// Frage, Urteil, richtige Antwort und Bemerkung stehen in Feldern ohne Fokus.
// Ein Bildschirmleser hoert sie: die Frage als Ansage und als Beschreibung des
// Antwortfelds, das Urteil als Beschreibung von "&Weiter", das danach den Fokus
// hat. Das schreibgeschuetzte Bedeutungsfeld hat eine Einfuegemarke, vorn.
void TstAbfrageFenster::frageUndUrteilHoerbar_data() {
    QTest::addColumn<int>("richtung");
    QTest::addColumn<QString>("antwortfeld");
    QTest::addColumn<QString>("frage");
    // Empty meanings are left out of the spoken question, so only "Katze" is read although the
    // field has six lines.
    QTest::newRow("nach dem Wort") << 0 << "EditWort"
                                   << "Bedeutungen: Katze. Bemerkung: Haustier";
    QTest::newRow("nach den Bedeutungen") << 1 << "MemoBedeutungen"
                                          << "Wort: cat. Bemerkung: Haustier";
}

void TstAbfrageFenster::frageUndUrteilHoerbar() {
    QFETCH(int, richtung);
    QFETCH(QString, antwortfeld);
    QFETCH(QString, frage);
    Gui g(Tiere, richtung);
    auto* weiter = g.w().findChild<QPushButton*>("Button1");
    auto* feld = g.w().findChild<QWidget*>(antwortfeld);
    // A lambda lets QTRY_COMPARE ask again on each try; a value read once would never change.
    auto ansage = [&] { return Angesagt(&g.w()); };
    Gui::taste(Qt::Key_Return); // "&Start!"
    QCOMPARE(feld->accessibleDescription(), frage);
    QTRY_COMPARE(ansage(), frage);
    // While a question is open the button must not carry a verdict.
    QCOMPARE(weiter->accessibleDescription(), QString());
    if (richtung == 0) {
        auto* memo = g.w().findChild<QPlainTextEdit*>("MemoBedeutungen");
        // A read-only editor shows a caret only with keyboard selection allowed; without it the
        // meanings could not be read line by line.
        QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(memo->textCursor().position(), 0);
        Gui::tippe("dog");
        Gui::taste(Qt::Key_Return);
        QCOMPARE(Gui::fokus(), QStringLiteral("Button1"));
        // After a wrong answer the verdict is followed by the solution, since the word field that
        // shows it no longer has the focus.
        QCOMPARE(weiter->accessibleDescription(),
                 QStringLiteral("FALSCH! Richtig ist: cat. Bemerkung: Haustier"));
        // The question is withdrawn from the answer field once it has been rated.
        QCOMPARE(feld->accessibleDescription(), QString());
        Gui::taste(Qt::Key_Return); // "&Weiter": die naechste Frage
        QCOMPARE(weiter->accessibleDescription(), QString());
        // The wrong entry is back in the queue, so the test does not assume which question follows
        // and picks the answer from the question it hears.
        const QString naechste = feld->accessibleDescription();
        QVERIFY(naechste.startsWith("Bedeutungen: "));
        QTRY_COMPARE(ansage(), naechste);
        Gui::tippe(naechste.contains("Katze") ? "cat" : "dog");
        Gui::taste(Qt::Key_Return);
        // A right answer goes from verdict to remark without repeating the solution.
        QVERIFY(weiter->accessibleDescription().startsWith("RICHTIG! Bemerkung: "));
    }
}

QTEST_MAIN(TstAbfrageFenster)
#include "tst_abfragefenster.moc"
