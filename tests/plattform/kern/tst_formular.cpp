/*
 * Checks controls, the life cycle of forms and the error guard of Anwendung without a real window.
 * A form is built on an Anwendung, which in turn gets a SkriptDialoge, and that object records
 * reported errors so that the tests can read them back. Probe counts the calls of its handlers and
 * throws on demand. Keep the order of declaration, dialogs, application, form: locals are
 * destroyed in reverse, so what a form refers to outlives it.
 */
#include "hilfen/SkriptDialoge.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Fehler.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"

#include <QtTest>

namespace {
// Ein Formular, dessen Show- und Close-Behandlung scheitern kann.
struct Probe : Formular {
    using Formular::Formular;
    bool showScheitert = false;
    bool closeScheitert = false;
    int shows = 0;
    int closes = 0;
    // Starts as true so that the check for false in zeigen() also fails if FormShow never ran.
    bool sichtbarBeimShow = true;
    void FormShow() override {
        ++shows;
        sichtbarBeimShow = Visible();
        if (showScheitert) throw Fehler(QStringLiteral("Show gescheitert"));
    }
    void FormClose() override {
        // Counted before the throw, so a failed attempt counts too: schliessen() expects 2 after
        // one failure and one success.
        ++closes;
        if (closeScheitert) throw EAFehler(2);
    }
};
} // namespace

class TstFormular : public QObject {
    Q_OBJECT

private slots:
    void gleicherWertMeldetNichts();
    void auswahlKlemmt_data();
    void auswahlKlemmt();
    void memoZeilen();
    void zeigen();
    void schliessen();
    void schutz();
    void fehlertext_data();
    void fehlertext();
    void hauptformularBeendet();
};

// The text goes from empty to "a" (first change), stays "a" (nothing), then back to empty (second
// change), hence 2 for both callbacks. A null QString counts as empty.
void TstFormular::gleicherWertMeldetNichts() {
    Textfeld t(QStringLiteral("t"));
    int anzeigen = 0, aenderungen = 0;
    t.Anzeigen = [&] { ++anzeigen; };
    t.OnChange = [&] { ++aenderungen; };
    t.SetText(QStringLiteral("a"));
    t.SetText(QStringLiteral("a"));
    t.SetText(QString());
    QCOMPARE(aenderungen, 2);
    QCOMPARE(anzeigen, 2);

    Beschriftung b(QStringLiteral("b"), QStringLiteral("x"));
    int b_anzeigen = 0;
    b.Anzeigen = [&] { ++b_anzeigen; };
    b.SetCaption(QStringLiteral("x"));
    b.SetVisible(true);
    QCOMPARE(b_anzeigen, 0);
    b.SetCaption(QStringLiteral("y"));
    QCOMPARE(b_anzeigen, 1);
}

void TstFormular::auswahlKlemmt_data() {
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("index");
    QTest::newRow("unter -1") << -5 << -1;
    QTest::newRow("-1") << -1 << -1;
    QTest::newRow("mitten") << 1 << 1;
    QTest::newRow("letzter") << 2 << 2;
    QTest::newRow("drueber") << 3 << 2;
    // With three entries the valid range is -1 (nothing chosen) to 2. The largest int must end at
    // 2 as well, so the limit must not be computed in a way that overflows.
    QTest::newRow("weit drueber") << 2147483647 << 2;
}

void TstFormular::auswahlKlemmt() {
    QFETCH(int, wert);
    QFETCH(int, index);
    Auswahlgruppe a(QStringLiteral("a"), QString(), {"x", "y", "z"});
    a.SetItemIndex(wert);
    QCOMPARE(a.ItemIndex(), index);
}

void TstFormular::memoZeilen() {
    Memofeld m(QStringLiteral("m"));
    // Each call adds its text and one line break. Six calls give six breaks, so index 6 is the
    // empty rest after the last one. An index beyond that, such as 99, yields an empty string and
    // no error.
    for (const char* z : {"eins", "", "drei", "", "", ""})
        m.Anhaengen(QString::fromLatin1(z));
    QCOMPARE(m.Text(), QStringLiteral("eins\n\ndrei\n\n\n\n"));
    QCOMPARE(m.Zeile(0), QStringLiteral("eins"));
    QCOMPARE(m.Zeile(1), QString());
    QCOMPARE(m.Zeile(2), QStringLiteral("drei"));
    QCOMPARE(m.Zeile(6), QString());
    QCOMPARE(m.Zeile(99), QString());
    m.SetText(QStringLiteral("a\r\nb"));
    QCOMPARE(m.Zeile(0), QStringLiteral("a"));
    QCOMPARE(m.Zeile(1), QStringLiteral("b"));
    m.Leeren();
    QCOMPARE(m.Zeile(0), QString());
}

void TstFormular::zeigen() {
    SkriptDialoge d;
    Anwendung app(d);
    Probe p(app, QStringLiteral("Probe"));
    p.Show();
    QCOMPARE(p.shows, 1);
    QVERIFY(!p.sichtbarBeimShow); // FormShow laeuft, bevor das Fenster sichtbar wird
    QVERIFY(p.Visible());
    p.Show(); // schon sichtbar: nur nach vorn
    QCOMPARE(p.shows, 1);

    Probe q(app, QStringLiteral("Q"));
    q.showScheitert = true;
    // Show() deals with the exception itself: it is reported, and the window becomes visible all
    // the same.
    q.Show();
    QVERIFY(q.Visible());
    QCOMPARE(d.Fehler(), QStringList{"Show gescheitert."});
}

void TstFormular::schliessen() {
    SkriptDialoge d;
    Anwendung app(d);
    Probe p(app, QStringLiteral("Probe"));
    p.Show();
    p.closeScheitert = true;
    // Unlike Show(), Close() lets the exception out, so the guard around it reports the error and
    // returns false. The form stays open and can be closed again later.
    QVERIFY(!app.Schuetze([&] { p.Close(); }));
    QVERIFY(p.Visible());
    QCOMPARE(d.Fehler(), QStringList{"Datei nicht gefunden."});
    p.closeScheitert = false;
    p.Close();
    QVERIFY(!p.Visible());
    QCOMPARE(p.closes, 2);
    QVERIFY(!app.Beendet());
}

void TstFormular::schutz() {
    SkriptDialoge d;
    Anwendung app(d);
    int schritte = 0;
    QVERIFY(!app.Schuetze([&] {
        // The counter stops at 1 because the throw ends the step; the later successful call brings
        // it to 2.
        ++schritte;
        throw ListenFehler(0);
        ++schritte;
    }));
    QCOMPARE(schritte, 1);
    QCOMPARE(d.Protokoll,
             QStringList{"Fehler|Paukaro|Der Index der Liste überschreitet das Maximum (0)"});
    // The guard also has to catch exceptions of the standard library, with one more entry in the
    // log.
    QVERIFY(!app.Schuetze([] { throw std::bad_alloc(); }));
    QCOMPARE(d.Protokoll.size(), 2);
    QVERIFY(app.Schuetze([&] { ++schritte; }));
    QCOMPARE(schritte, 2);
}

// A full stop is added only after a letter or digit. Other endings and the empty text stay as they
// are. The umlaut row makes sure that letters outside ASCII count too.
void TstFormular::fehlertext_data() {
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("text");
    QTest::newRow("Buchstabe") << "Datei nicht gefunden"
                               << "Datei nicht gefunden.";
    QTest::newRow("Klammer") << "Maximum (3)"
                             << "Maximum (3)";
    QTest::newRow("Ausrufezeichen") << "Achtung!"
                                    << "Achtung!";
    QTest::newRow("Punkt") << "Fertig."
                           << "Fertig.";
    QTest::newRow("leer") << ""
                          << "";
    QTest::newRow("Ziffer") << "I/O-Fehler 27"
                            << "I/O-Fehler 27.";
    QTest::newRow("Bindestrich") << "a-"
                                 << "a-";
    QTest::newRow("Umlaut") << QString::fromUtf8("Bereichsüberschreitung ä")
                            << QString::fromUtf8("Bereichsüberschreitung ä.");
}

void TstFormular::fehlertext() {
    QFETCH(QString, meldung);
    QFETCH(QString, text);
    QCOMPARE(Anwendung::Fehlertext(meldung), text);
}

void TstFormular::hauptformularBeendet() {
    SkriptDialoge d;
    Anwendung app(d);
    Probe haupt(app, QStringLiteral("Paukaro"));
    // Closing this form ends the application; in schliessen() no main form is set and Beendet()
    // stays false.
    app.Hauptformular = &haupt;
    int beendet = 0;
    app.BeiBeenden = [&] { ++beendet; };
    haupt.Show();
    haupt.Close();
    QVERIFY(app.Beendet());
    QCOMPARE(beendet, 1);
    QVERIFY(!haupt.Visible());
}

QTEST_GUILESS_MAIN(TstFormular)
#include "tst_formular.moc"
