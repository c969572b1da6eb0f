/*
 * Checks how a query ends: what the clock has counted, what the summary says and which ways of
 * closing lead to it. Ticks are sent by hand, so times are exact, and the summary's counters are
 * either earned by answering or set directly. The callback WaehrendOffen looks at the program
 * while the message is open, which shows the order of message, window change and program end.
 */
#include "Abfragefixture.h"

#include <QtTest>

// Das Ende einer Abfrage: die Uhr, die Zusammenfassung und die Wege dorthin.
class TstZusammenfassung : public QObject {
    Q_OBJECT

private slots:
    void uhr();
    void zusammenfassung_data();
    void zusammenfassung();
    void schliessenWegeZeigenZusammenfassung();
    void beendenNachZusammenfassung();
};

void TstZusammenfassung::uhr() {
    Abfrage a;
    a.tue("tick");
    // Opening the lesson does not start the clock: a tick before the first question changes
    // nothing.
    QCOMPARE(a.q().Zeit.Caption(), QString());
    a.tue("start");
    QCOMPARE(a.q().Zeit.Caption(), QString());
    a.tue("tick");
    QCOMPARE(a.q().Zeit.Caption(), QStringLiteral("0:1"));
    // One tick has already counted, so 58 more give 59, the last value before the carry.
    for (int i = 0; i < 58; ++i)
        a.tue("tick");
    QCOMPARE(a.q().Zeit.Caption(), QStringLiteral("0:59"));
    a.tue("tick");
    // Seconds are shown without a leading zero: 60 ticks read "1:0", not "1:00".
    QCOMPARE(a.q().Zeit.Caption(), QStringLiteral("1:0"));
    for (int i = 0; i < 5; ++i)
        a.tue("tick");
    QCOMPARE(a.q().Zeit.Caption(), QStringLiteral("1:5"));
    a.tue("wort:cat");
    a.tue("fertig");
    a.p->App.Schuetze([&] { a.q().Close(); });
    QVERIFY(!a.q().Timer1.Enabled());
    QCOMPARE(a.dialoge.Protokoll.last(),
             QStringLiteral("Information|Information|Sie haben 1 von 1 Versuch(en) in 1m5s richtig "
                            "gelöst.\n\r Das sind 100.00 Prozent."));

    // Ein neuer Durchgang setzt die Uhr zurueck.
    a.dialoge.Dateiwahl << std::optional(a.Lektion("l.lek"));
    a.p->Hauptseite.Lektionabfragen1Click();
    a.tue("start");
    QVERIFY(a.q().Timer1.Enabled());
    // The old 1:5 has to be gone, or the next summary would add both rounds together.
    QCOMPARE(a.q().Minuten, 0);
    QCOMPARE(a.q().Sekunden, 0);
}

void TstZusammenfassung::zusammenfassung_data() {
    QTest::addColumn<int>("richtig");
    QTest::addColumn<int>("versuche");
    // The number is padded to six characters: "100.00" fills them, " 50.00" needs one blank and "
    // 0.13" two.
    QTest::addColumn<QString>("prozent"); // leer: keine Meldung
    QTest::newRow("alles richtig") << 1 << 1 << "100.00";
    QTest::newRow("die Haelfte") << 1 << 2 << " 50.00";
    QTest::newRow("zwei Drittel") << 2 << 3 << " 66.67";
    QTest::newRow("ein Drittel") << 1 << 3 << " 33.33";
    QTest::newRow("ein Achtel") << 1 << 8 << " 12.50";
    // 1 of 800 is exactly 0.125 percent and has to become 0.13; rounding half to even would give
    // 0.12.
    QTest::newRow("halb aufgerundet") << 1 << 800 << "  0.13";
    QTest::newRow("keins richtig") << 0 << 5 << "  0.00";
    // Without attempts there is no share to compute, so closing stays silent instead of dividing
    // by 0.
    QTest::newRow("nichts bewertet") << 0 << 0 << "";
}

void TstZusammenfassung::zusammenfassung() {
    QFETCH(int, richtig);
    QFETCH(int, versuche);
    QFETCH(QString, prozent);
    Abfrage a;
    // The summary depends on these four counters alone, so they are set directly; 800 attempts
    // need not be played.
    a.q().Richtig = richtig;
    a.q().Versuche = versuche;
    a.q().Minuten = 2;
    a.q().Sekunden = 7;
    a.p->App.Schuetze([&] { a.q().Close(); });
    if (prozent.isEmpty()) {
        QCOMPARE(a.dialoge.Protokoll, QStringList());
    } else {
        QCOMPARE(
            a.dialoge.Protokoll,
            QStringList{QStringLiteral("Information|Information|Sie haben %1 von %2 Versuch(en) "
                                       "in 2m7s richtig gelöst.\n\r Das sind %3 Prozent.")
                            .arg(richtig)
                            .arg(versuche)
                            .arg(prozent)});
    }
    QVERIFY(a.p->Hauptseite.Visible());
}

void TstZusammenfassung::schliessenWegeZeigenZusammenfassung() {
    Abfrage a;
    a.tue("start");
    a.tue("wort:cat");
    a.tue("fertig");
    QStringList waehrend;
    a.dialoge.WaehrendOffen = [&](const QString&) { waehrend << a.Zustand(); };
    // Back1Click() is the menu's way out and has to show the same summary as Close().
    a.p->App.Schuetze([&] { a.q().Back1Click(); });
    // Die Meldung kommt, solange das Abfragefenster noch sichtbar ist.
    QCOMPARE(waehrend, QStringList{"-a -a Sa -a -a"});
    QCOMPARE(a.Zustand(), QStringLiteral("Sa -a -a -a -a"));
    QCOMPARE(a.dialoge.Protokoll.size(), 1);

    // Vor jeder Bewertung: keine Meldung.
    a.dialoge.Dateiwahl << std::optional(a.Lektion("l.lek"));
    a.p->Hauptseite.Lektionabfragen1Click();
    a.tue("start");
    a.p->App.Schuetze([&] { a.q().Close(); });
    // The count is still 1 from the first round. The question was opened but never rated, so this
    // close adds no message.
    QCOMPARE(a.dialoge.Protokoll.size(), 1);
    QCOMPARE(a.Zustand(), QStringLiteral("Sa -a -a -a -a"));
}

void TstZusammenfassung::beendenNachZusammenfassung() {
    Abfrage a;
    a.tue("start");
    a.tue("wort:x");
    a.tue("fertig");
    // Starting with true makes the check below fail if the message never opens.
    bool beendetBeiMeldung = true;
    a.dialoge.WaehrendOffen = [&](const QString&) { beendetBeiMeldung = a.p->App.Beendet(); };
    a.p->App.Schuetze([&] { a.q().Beenden1Click(); });
    // The program may end only after the message, or the user would never see the result.
    QVERIFY(!beendetBeiMeldung);
    QVERIFY(a.p->App.Beendet());
    QCOMPARE(a.dialoge.Protokoll.size(), 1);
}

QTEST_GUILESS_MAIN(TstZusammenfassung)
#include "tst_zusammenfassung.moc"
