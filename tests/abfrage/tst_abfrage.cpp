/*
 * Plays the query without real windows and checks its rules through captions, counters, focus and
 * the queue of entries. Each test opens a lesson with Abfrage, sends steps through tue() and,
 * where chance matters, lays out the draws in zufall.Werte beforehand; zufall.Gefragt then shows
 * the limit of each draw. The queue ListZufall ties the tests together: loading fills it in sorted
 * or drawn order, the question comes from its front, and a wrong answer puts the entry back inside
 * it.
 */
#include "Abfragefixture.h"

#include <QtTest>
#include <map>

// Die Abfrage: Laden, Fragen, Bewerten, Reihenfolge und Tasten.
class TstAbfrage : public QObject {
    Q_OBJECT

private slots:
    void laden();
    void zustaende_data();
    void zustaende();
    void bewertung_data();
    void bewertung();
    void wiedereinstellen();
    void wiedereinstellenOhneRest();
    void reihenfolge_data();
    void reihenfolge();
    void zufallsreihenfolgeGleichverteilt();
    void richtungJeFrage();
    void unbekannteRichtung();
    void sechsMalEnter();
    void enterUebertrag();
    void sechsOhneRuecksetzen();
    void ladefehler();
    void abgebrochenesLadenStartetNicht();
};

void TstAbfrage::laden() {
    Abfrage a;
    QCOMPARE(a.q().Caption(), QStringLiteral("Lektion abfragen - [ Tiere ]"));
    QCOMPARE(a.Zustand(), QStringLiteral("-a -a Sa -a -a"));
    // Loading leaves "0 von 0" in place although two entries are there; the total of 2 appears
    // with the first start or Fertig. The verdict is a single blank here and becomes empty once a
    // question opens, which tells the two states apart in the markers below.
    QCOMPARE(a.Marker(), QStringLiteral("0 von 0| |&Start!|0|0|S"));
    QCOMPARE(a.q().Anzahl(), 2);
    QCOMPARE(a.Reihenfolge(), (QStringList{"0", "1"}));
    QVERIFY(a.q().ListGlosselAnzahl.Alle().isEmpty());
    QCOMPARE(a.q().Zeit.Caption(), QString());
    QCOMPARE(a.Fokus(), QStringLiteral("Button1"));
    // By the time the lesson is open the random source has been seeded exactly once, even though
    // this lesson is loaded in sorted order.
    QCOMPARE(a.zufall.Gesaet, 1);
    QVERIFY(a.q().Timer1.Enabled());
}

void TstAbfrage::zustaende_data() {
    QTest::addColumn<QByteArray>("lektion");
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QStringList>("meldungen");

    const QStringList keine;
    // Both words are answered correctly in sorted order, so the queue is empty afterwards and the
    // next start has nothing left to ask.
    const QStringList bis2{"start", "wort:cat", "fertig", "start", "wort:dog", "fertig"};
    QTest::newRow("Start") << Tiere << QStringList{"start"} << "0 von 2||&Weiter|0|0|S" << keine;
    // Without an open question Fertig must not count an attempt; it only refreshes the label from
    // "0 von 0" to "0 von 2".
    QTest::newRow("Fertig vor dem Start")
        << Tiere << QStringList{"fertig"} << "0 von 2| |&Start!|0|0|S" << keine;
    QTest::newRow("Fertig vor dem Start, dann Start: der Durchgang beginnt doch")
        << Tiere << QStringList{"fertig", "start"} << "0 von 2||&Weiter|0|0|S" << keine;
    // The second start must not skip the open question or count it, otherwise a user could pass
    // over hard words.
    QTest::newRow("Start bei offener Frage: nichts")
        << Tiere << QStringList{"start", "start"} << "0 von 2||&Weiter|0|0|S" << keine;
    QTest::newRow("richtig") << Tiere << QStringList{"start", "wort:cat", "fertig"}
                             << "1 von 2|RICHTIG!|&Weiter|1|1|S" << keine;
    // The comparison is case-sensitive: "Cat" against "cat" raises the attempts to 1 but leaves
    // the finished entries at 0.
    QTest::newRow("falsch") << Tiere << QStringList{"start", "wort:Cat", "fertig"}
                            << "0 von 2|FALSCH!|&Weiter|1|0|S" << keine;
    // The first Fertig closes the question, so the second finds none open and attempts stay at 1
    // instead of rising to 2.
    QTest::newRow("zweimal Fertig: nur die Anzeige")
        << Tiere << QStringList{"start", "wort:cat", "fertig", "fertig"}
        << "1 von 2|RICHTIG!|&Weiter|1|1|S" << keine;
    QTest::newRow("naechste Frage") << Tiere << QStringList{"start", "wort:cat", "fertig", "start"}
                                    << "1 von 2||&Weiter|1|1|S" << keine;
    QTest::newRow("alle erledigt") << Tiere << bis2 << "2 von 2|RICHTIG!|&Weiter|2|2|S" << keine;
    // The fifth action after two answered questions finds the queue empty and closes the window;
    // the marker keeps its last values and only the visibility turns to "-".
    QTest::newRow("erledigt, Start schliesst")
        << Tiere << bis2 + QStringList{"start"} << "2 von 2|RICHTIG!|&Weiter|2|2|-"
        << QStringList{"Information|Information|Sie haben 2 von 2 Versuch(en) in 0m0s richtig "
                       "gelöst.\n\r Das sind 100.00 Prozent."};
    // The one message comes from the failed loading. With no attempts made, closing adds no
    // summary to it.
    QTest::newRow("ohne Eintraege schliesst Start ohne Meldung")
        << QByteArray("<fehlt>") << QStringList{"start"} << "0 von 0| |&Start!|0|0|-"
        << QStringList{"Fehler|Paukaro|Datei nicht gefunden."};
}

void TstAbfrage::zustaende() {
    QFETCH(QByteArray, lektion);
    QFETCH(QStringList, schritte);
    QFETCH(QString, marker);
    QFETCH(QStringList, meldungen);
    Abfrage a(lektion);
    for (const QString& s : schritte)
        a.tue(s);
    QCOMPARE(a.Marker(), marker);
    QCOMPARE(a.dialoge.Protokoll, meldungen);
    // Exactly one of the two windows is visible after every row: closing the query has to bring
    // the main page back.
    QCOMPARE(a.p->Hauptseite.Visible(), !a.q().Visible());
}

// Direction 0 asks for the word, direction 1 for the meanings. All rows use the entry from
// bewertung(), whose meanings are "a" in place 1 and "c" in place 3, the other four being empty.
void TstAbfrage::bewertung_data() {
    QTest::addColumn<int>("richtung");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("urteil");
    QTest::addColumn<QString>("danach"); // Wortfeld oder Bedeutungen nach dem Urteil

    QTest::newRow("Wort genau") << 0 << "cat"
                                << "RICHTIG!"
                                << "cat";
    QTest::newRow("Wort gross") << 0 << "Cat"
                                << "FALSCH!"
                                << "cat";
    QTest::newRow("Leerzeichen davor") << 0 << " cat"
                                       << "FALSCH!"
                                       << "cat";
    QTest::newRow("Leerzeichen danach") << 0 << "cat "
                                        << "FALSCH!"
                                        << "cat";
    QTest::newRow("leer") << 0 << ""
                          << "FALSCH!"
                          << "cat";
    // A line is compared only where a meaning is stored. Place 2 is empty, so "x" there does no
    // harm, and a right answer stays as typed.
    QTest::newRow("Bedeutungen an ihrem Platz") << 1 << "a\nx\nc"
                                                << "RICHTIG!"
                                                << "a\nx\nc";
    // Lines four to six face empty meanings and the seventh has no counterpart, so only "a" and
    // "c" decide.
    QTest::newRow("Zeilen nach der sechsten zaehlen nicht")
        << 1 << "a\n\nc\nvier\nfuenf\nsechs\nsieben"
        << "RICHTIG!"
        << "a\n\nc\nvier\nfuenf\nsechs\nsieben";
    QTest::newRow("Bedeutung 3 in Zeile 2") << 1 << "a\nc"
                                            << "FALSCH!"
                                            << "a\n\nc\n\n\n\n";
    QTest::newRow("nichts getippt") << 1 << ""
                                    << "FALSCH!"
                                    << "a\n\nc\n\n\n\n";
    QTest::newRow("Bedeutung gross") << 1 << "A\n\nc"
                                     << "FALSCH!"
                                     << "a\n\nc\n\n\n\n";
    // Carriage returns at the line ends do not belong to the answer: "a\r" must still equal "a".
    // The text itself keeps its CR LF because a right answer is not rewritten.
    QTest::newRow("Zeilenende aus CR LF") << 1 << "a\r\n\r\nc\r\n"
                                          << "RICHTIG!"
                                          << "a\r\n\r\nc\r\n";
}

void TstAbfrage::bewertung() {
    QFETCH(int, richtung);
    QFETCH(QString, antwort);
    QFETCH(QString, urteil);
    QFETCH(QString, danach);
    // The fields between the carets are the word, six meanings and the remark: "cat", "a", empty,
    // "c", three empty ones, "Bem".
    Abfrage a("L\r\ncat^a^^c^^^^Bem\r\n", richtung);
    a.tue("start");
    // The remark is already shown with the question, before any answer is given.
    QCOMPARE(a.q().PanelBemerkung.Caption(), QStringLiteral("Bem"));
    if (richtung == 0) {
        QCOMPARE(a.Fokus(), QStringLiteral("EditWort"));
        QVERIFY(!a.q().EditWort.ReadOnly());
        QVERIFY(a.q().MemoBedeutungen.ReadOnly());
        // The field that holds the question lists all six places, empty ones included, so that the
        // position of each meaning stays visible.
        QCOMPARE(a.q().MemoBedeutungen.Text(), QStringLiteral("a\n\nc\n\n\n\n"));
        a.tue("wort:" + antwort);
    } else {
        QCOMPARE(a.Fokus(), QStringLiteral("MemoBedeutungen"));
        QVERIFY(a.q().EditWort.ReadOnly());
        QVERIFY(!a.q().MemoBedeutungen.ReadOnly());
        QCOMPARE(a.q().EditWort.Text(), QStringLiteral("cat"));
        a.tue("memo:" + antwort);
    }
    a.tue("fertig");
    QCOMPARE(a.q().PanelKorrektur.Caption(), urteil);
    // Only the field that was answered is compared. It shows the solution after a wrong answer and
    // the untouched input after a right one.
    QCOMPARE(richtung == 0 ? a.q().EditWort.Text() : a.q().MemoBedeutungen.Text(), danach);
    QCOMPARE(a.Fokus(), QStringLiteral("Button1"));
    QCOMPARE(a.q().Versuche, 1);
    QCOMPARE(a.q().Richtig, urteil == "RICHTIG!" ? 1 : 0);
}

void TstAbfrage::wiedereinstellen() {
    // Five entries with words only. The word field stays empty in this test, so each Fertig counts
    // as wrong and sends the entry back into the queue.
    Abfrage a("L\r\na^\r\nb^\r\nc^\r\nd^\r\ne^\r\n");
    a.tue("start");
    // Falsch, und die groesste erlaubte Stelle: hinter den vorletzten, nie ans Ende.
    a.zufall.Werte << -1;
    a.tue("fertig");
    // Entry 0 has left the queue, so 1, 2, 3 and 4 remain and the limit is 4. The value -1 stands
    // for the largest draw, 3, which puts entry 0 in front of 4.
    QCOMPARE(a.zufall.Gefragt.last(), 4);
    QCOMPARE(a.Reihenfolge(), (QStringList{"1", "2", "3", "0", "4"}));

    // Viele Fehlversuche: die Stelle liegt immer zwischen 0 und m-1, und jeder
    // Eintrag bleibt genau einmal in der Warteschlange.
    for (int i = 0; i < 60; ++i) {
        a.tue("start");
        const QString gefragt = a.Reihenfolge().first();
        // The draw is taken modulo the limit 4, so i * 7 gives the positions 0, 3, 2, 1 in turn.
        // At position 0 the same entry is asked again at once.
        a.zufall.Werte << i * 7;
        a.tue("fertig");
        const int m = a.zufall.Gefragt.last();
        QCOMPARE(m, 4);
        QCOMPARE(a.Reihenfolge().indexOf(gefragt), (i * 7) % m);
        // Sorting removes the order and leaves the content: a lost or doubled entry would show up
        // here.
        QStringList sortiert = a.Reihenfolge();
        sortiert.sort();
        QCOMPARE(sortiert, (QStringList{"0", "1", "2", "3", "4"}));
    }
}

void TstAbfrage::wiedereinstellenOhneRest() {
    Abfrage a("L\r\nx^y^^^^^^\r\n");
    a.tue("start");
    a.tue("wort:falsch");
    a.tue("fertig");
    // With a single entry nothing remains after it is taken out, so the limit is 0. That must be
    // handled without a division by it, and the entry simply becomes the whole queue again.
    QCOMPARE(a.Reihenfolge(), QStringList{"0"});
    QCOMPARE(a.zufall.Gefragt.last(), 0);
    a.tue("start");
    QCOMPARE(a.q().AktEintrag, 0);
    a.tue("wort:x");
    a.tue("fertig");
    a.tue("start");
    QVERIFY(!a.q().Visible());
    // One of two attempts was right, which makes 50.00; the number is padded to six characters,
    // hence the two blanks before it.
    QCOMPARE(a.dialoge.Protokoll.last(),
             QStringLiteral("Information|Information|Sie haben 1 von 2 Versuch(en) in 0m0s richtig "
                            "gelöst.\n\r Das sind  50.00 Prozent."));
}

void TstAbfrage::reihenfolge_data() {
    QTest::addColumn<int>("reihenfolge");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("sortiert") << 0 << QStringList{"0", "1", "2", "3"};
    // Only the value 1 shuffles; other values such as 7 fall back to the sorted order.
    QTest::newRow("anderer Wert: sortiert") << 7 << QStringList{"0", "1", "2", "3"};
    // Ziehen: 2 aus {0,1,2,3}, dann die letzte freie, dann 0, dann der Rest.
    QTest::newRow("zufaellig") << 1 << QStringList{"2", "3", "0", "1"};
}

void TstAbfrage::reihenfolge() {
    QFETCH(int, reihenfolge);
    QFETCH(QStringList, erwartet);
    Abfrage a("L\r\na\r\nb\r\nc\r\nd\r\n");
    // The setting is changed after the fixture has already loaded the lesson, so OpenLektion() has
    // to run again to build a new queue.
    a.p->Einstellungen.Reihenfolge = static_cast<std::uint8_t>(reihenfolge);
    a.zufall.Werte = {2, -1, 0, 0};
    // Clearing the record makes the count below cover this one load.
    a.zufall.Gefragt.clear();
    a.p->App.Schuetze([&] { a.q().OpenLektion(); });
    QCOMPARE(a.Reihenfolge(), erwartet);
    // Shuffling four entries takes four draws, the last one from a single remaining entry. Sorted
    // loading must draw nothing.
    QCOMPARE(a.zufall.Gefragt.size(), reihenfolge == 1 ? 4 : 0);
}

void TstAbfrage::zufallsreihenfolgeGleichverteilt() {
    // Drei Eintraege, 6000 Ladevorgaenge aus festem Startwert: jede der sechs
    // Reihenfolgen kommt etwa 1000-mal (Standardabweichung etwa 29).
    Abfrage a("L\r\na\r\nb\r\nc\r\n", 0, 1);
    // The fixed seed makes the counts repeatable, so this statistical check does not fail by
    // chance from run to run.
    a.zufall.Erzeuger.emplace(12345u);
    std::map<QString, int> zaehler;
    for (int i = 0; i < 6000; ++i) {
        a.q().OpenLektion();
        ++zaehler[a.Reihenfolge().join(',')];
    }
    // Three entries have 3! = 6 orders, and each of them has to occur.
    QCOMPARE(zaehler.size(), std::size_t(6));
    // The bounds lie 150 away from the expected 1000, a little over five standard deviations. A
    // biased shuffle would move some orders far outside.
    for (const auto& [folge, n] : zaehler)
        QVERIFY2(n > 850 && n < 1150, qPrintable(folge));
}

// Setting 2 draws a new direction for each question. The setting itself stays 2, while Richtung
// holds the direction of the current question.
void TstAbfrage::richtungJeFrage() {
    Abfrage a(Tiere, 2);
    QCOMPARE(a.p->Einstellungen.RichtungEinstellung, 2);
    // The lesson is sorted and loaded before this line, so the two values go to the questions: 1
    // for "cat", then 0 for "dog".
    a.zufall.Werte = {1, 0};
    a.tue("start");
    QCOMPARE(a.p->Einstellungen.Richtung, 1);
    QCOMPARE(a.q().EditWort.Text(), QStringLiteral("cat"));
    a.tue("memo:Katze");
    a.tue("fertig");
    QCOMPARE(a.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
    a.tue("start");
    QCOMPARE(a.p->Einstellungen.Richtung, 0);
    QCOMPARE(a.q().MemoBedeutungen.Text(), QStringLiteral("Hund\n\n\n\n\n\n"));
    a.tue("wort:dog");
    a.tue("fertig");
    QCOMPARE(a.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
}

void TstAbfrage::unbekannteRichtung() {
    Abfrage a;
    a.p->Einstellungen.Richtung = 2;
    // A setting other than 2 keeps start from drawing a direction, so the unknown value 2 in
    // Richtung survives until the question is opened.
    a.p->Einstellungen.RichtungEinstellung = 0;
    a.tue("start");
    QCOMPARE(a.q().EditWort.Text(), QString());
    QCOMPARE(a.q().MemoBedeutungen.Text(), QString());
    QVERIFY(!a.q().EditWort.ReadOnly());
    QVERIFY(!a.q().MemoBedeutungen.ReadOnly());
    QCOMPARE(a.Fokus(), QStringLiteral("Button1"));
    a.tue("fertig");
    // The attempt is counted, but without a known direction nothing is compared: the verdict stays
    // empty and no entry is finished.
    QCOMPARE(a.Marker(), QStringLiteral("0 von 2||&Weiter|1|0|S"));
    QCOMPARE(a.Fokus(), QStringLiteral("Button1"));
}

// Enter belongs to the text in the meanings field, so a single one cannot rate. The sixth does,
// matching the six meanings, and rating sets the counter back to 0.
void TstAbfrage::sechsMalEnter() {
    Abfrage a("L\r\nw^a^b^c^d^e^f^r\r\n", 1);
    a.tue("start");
    a.tue("memo:a\nb\nc\nd\ne\nf");
    for (int i = 0; i < 5; ++i)
        a.tue("enter");
    QCOMPARE(a.q().PanelKorrektur.Caption(), QString());
    QCOMPARE(a.q().EnterZaehler, 5);
    a.tue("enter");
    QCOMPARE(a.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
    QCOMPARE(a.q().EnterZaehler, 0);

    // Auch im schreibgeschuetzten Feld (Richtung 0) bewertet das sechste Enter.
    Abfrage b(Tiere, 0);
    // Nothing is typed into the word field here, so the rating that the sixth Enter brings must be
    // "FALSCH!".
    b.tue("start");
    QVERIFY(b.q().MemoBedeutungen.ReadOnly());
    for (int i = 0; i < 6; ++i)
        b.tue("enter");
    QCOMPARE(b.q().PanelKorrektur.Caption(), QStringLiteral("FALSCH!"));
}

void TstAbfrage::enterUebertrag() {
    Abfrage a("L\r\nw^a^^^^^^\r\nv^b^^^^^^\r\n", 1);
    a.tue("start");
    a.tue("memo:a");
    a.tue("fertig");
    // Drei Enter, waehrend die Antwort gezeigt wird, zaehlen fuer die naechste Frage.
    for (int i = 0; i < 3; ++i)
        a.tue("enter");
    a.tue("start");
    // Opening a question does not reset the counter. The three presses carry over, so three more
    // make six and rate the second answer.
    QCOMPARE(a.q().EnterZaehler, 3);
    a.tue("memo:b");
    a.tue("enter");
    a.tue("enter");
    QCOMPARE(a.q().PanelKorrektur.Caption(), QString());
    a.tue("enter");
    QCOMPARE(a.q().PanelKorrektur.Caption(), QStringLiteral("RICHTIG!"));
}

void TstAbfrage::sechsOhneRuecksetzen() {
    Abfrage a(Tiere, 1);
    for (int i = 0; i < 6; ++i)
        a.tue("enter"); // keine Frage offen
    // The sixth Enter finds no question open, so no rating takes place and nothing resets the
    // counter.
    QCOMPARE(a.q().EnterZaehler, 6);
    // The picture is the same as for Fertig before the start: the label has its total, but no
    // attempt is counted.
    QCOMPARE(a.Marker(), QStringLiteral("0 von 2| |&Start!|0|0|S"));
    a.tue("start");
    QCOMPARE(a.Marker(), QStringLiteral("0 von 2||&Weiter|0|0|S"));
    // Bei genau 6 fordert jede weitere Taste eine Bewertung an.
    a.p->App.Schuetze([&] { a.q().MemoBedeutungenKeyDown('K'); });
    // The check is for exactly 6, whatever the key, so a plain letter rates the still empty
    // answer.
    QCOMPARE(a.q().PanelKorrektur.Caption(), QStringLiteral("FALSCH!"));
    QCOMPARE(a.q().EnterZaehler, 0);

    // Ab 7 nicht mehr, bis zum Zuruecksetzen.
    Abfrage b(Tiere, 1);
    for (int i = 0; i < 7; ++i)
        b.tue("enter");
    b.tue("start");
    b.p->App.Schuetze([&] { b.q().MemoBedeutungenKeyDown(13); });
    // The counter went from 7 to 8 and has passed the only value that triggers a rating. From here
    // Enter no longer rates; a rating by another way is needed to bring it back to 0.
    QCOMPARE(b.q().EnterZaehler, 8);
    QCOMPARE(b.q().PanelKorrektur.Caption(), QString());
}

void TstAbfrage::ladefehler() {
    Abfrage a("<fehlt>");
    QCOMPARE(a.dialoge.Fehler(), QStringList{"Datei nicht gefunden."});
    QVERIFY(a.q().Visible());
    // The caption keeps its initial text because the lesson name is never reached; after a
    // successful load it would contain the name in brackets.
    QCOMPARE(a.q().Caption(), QStringLiteral("LektionAbfragen"));
    QCOMPARE(a.q().Anzahl(), 0);
    QCOMPARE(a.q().Zeit.Caption(), QStringLiteral("      ")); // FormShow endete beim Fehler
    a.tue("start");
    QVERIFY(!a.q().Visible());
    // Closing an empty query shows neither a summary nor a second error, so the loading error
    // remains the single entry.
    QCOMPARE(a.dialoge.Protokoll.size(), 1);
}

void TstAbfrage::abgebrochenesLadenStartetNicht() {
    // Ein Laden, das nach dem Namen scheitert, laesst Eintraege, aber keine
    // Reihenfolge zurueck: "&Start!" schliesst dann, statt in einen Fehler zu laufen.
    Abfrage a;
    // Emptying the queue by hand recreates that state: two entries are loaded, but none is waiting
    // to be asked.
    a.q().ListZufall.Clear();
    a.tue("start");
    QCOMPARE(a.dialoge.Fehler(), QStringList());
    QVERIFY(!a.q().Visible());
    QVERIFY(a.p->Hauptseite.Visible());
}

QTEST_GUILESS_MAIN(TstAbfrage)
#include "tst_abfrage.moc"
