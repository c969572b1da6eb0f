#include "hilfen/Niemand.h"
#include "hilfen/SkriptDialoge.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Fehler.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"
#include "plattform/kern/Ordnerliste.h"
#include "plattform/kern/Windows1252.h"

#include <QTemporaryDir>
#include <QtTest>
#include <random>

namespace {
// Ein Formular, dessen Show- und Close-Behandlung scheitern kann.
struct Probe : Formular {
    using Formular::Formular;
    bool showScheitert = false;
    bool closeScheitert = false;
    int shows = 0;
    int closes = 0;
    bool sichtbarBeimShow = true;
    void FormShow() override {
        ++shows;
        sichtbarBeimShow = Visible();
        if (showScheitert) throw Fehler(QStringLiteral("Show gescheitert"));
    }
    void FormClose() override {
        ++closes;
        if (closeScheitert) throw EAFehler(2);
    }
};
} // namespace

class TstFormular : public QObject {
    Q_OBJECT

private slots:
    void gleicherWertMeldetNichts();
    void listenfehler();
    void stringlisteWieEineListe_data();
    void stringlisteWieEineListe();
    void ordnerzeilen();
    void ordnerHervorhebenUndOeffnen();
    void ordnerOhneSuchrecht();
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

void TstFormular::listenfehler() {
    Stringliste l(QStringLiteral("l"));
    l.Add(QStringLiteral("0"));
    try {
        (void)l.Strings(1);
        QFAIL("kein Fehler");
    } catch (const Fehler& f) {
        QCOMPARE(f.Meldung(), QStringLiteral("Der Index der Liste überschreitet das Maximum (1)"));
    }
    QVERIFY_THROWS_EXCEPTION(ListenFehler, l.Delete(-1));
    QVERIFY_THROWS_EXCEPTION(ListenFehler, l.Insert(2, QString()));
    l.Insert(1, QStringLiteral("1"));
    l.Insert(0, QStringLiteral("a"));
    QCOMPARE(l.Alle(), (QStringList{"a", "0", "1"}));
}

void TstFormular::stringlisteWieEineListe_data() {
    QTest::addColumn<bool>("gemischt");
    QTest::newRow("Ziffern") << false;
    // Zeichen, die Windows-1252 kennt und nicht kennt (ein Block wechselt dann auf
    // UTF-16), einzelne Surrogate, leere Texte, Texte ueber 64 KiB (32-Bit-Enden,
    // Bloecke teilen sich nach Bytes) und Bytes wie aus einer Datei.
    QTest::newRow("gemischt") << true;
}

void TstFormular::stringlisteWieEineListe() {
    // Zufaellige Folgen von Operationen, verglichen mit einer einfachen Liste;
    // genug Eintraege, dass Bloecke sich teilen und leeren.
    QFETCH(bool, gemischt);
    std::mt19937 zufall(4711);
    Stringliste l{QString()};
    QStringList soll;
    int sollAuswahl = -1;
    auto unter = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
    auto textFuer = [&](int schritt) {
        const QString zahl = QString::number(schritt);
        if (!gemischt) return zahl;
        switch (unter(8)) {
        case 0:
            return QString::fromUtf8("Ümlaut € ") + zahl;
        case 1:
            return QString::fromUtf8("中文 ") + zahl;
        case 2:
            return QString(QChar(0xD800)) + zahl + QString::fromUtf8("\U0001F600");
        case 3:
            return QString();
        case 4:
            if (unter(300) == 0)
                return QString(70000 + unter(3), unter(2) ? QChar('x') : QChar(0x4E2D));
            return zahl;
        default:
            return zahl;
        }
    };
    for (int schritt = 0; schritt < 40000; ++schritt) {
        const int art = schritt < 3000 ? 0 : unter(schritt < 25000 ? 5 : 7);
        const QString text = textFuer(schritt);
        if (art == 0 && gemischt && unter(2) == 0) {
            QByteArray bytes;
            for (int k = unter(12); k > 0; --k)
                bytes.append(char(unter(256)));
            l.AddWindows1252(bytes.constData(), bytes.size());
            soll.append(Windows1252::Dekodiere(bytes));
        } else if (art == 0) {
            l.Add(text);
            soll.append(text);
        } else if (art == 1 || art == 2) {
            const int i = unter(int(soll.size()) + 1);
            l.Insert(i, text);
            soll.insert(i, text);
            if (sollAuswahl >= i) ++sollAuswahl;
        } else if (art == 3) {
            const int i = unter(int(soll.size()));
            l.Put(i, text);
            soll[i] = text;
        } else if (!soll.isEmpty()) {
            const int i = unter(int(soll.size()));
            l.Delete(i);
            soll.removeAt(i);
            if (sollAuswahl == i)
                sollAuswahl = -1;
            else if (sollAuswahl > i)
                --sollAuswahl;
        }
        if (schritt % 997 == 0 && !soll.isEmpty()) {
            sollAuswahl = unter(int(soll.size()));
            l.SetItemIndex(sollAuswahl);
        }
        QCOMPARE(l.Count(), int(soll.size()));
        if (!soll.isEmpty()) {
            const int i = unter(int(soll.size()));
            QCOMPARE(l.Strings(i), soll[i]);
            QCOMPARE(l.Anfang(i, 3), soll[i].left(3));
        }
        QCOMPARE(l.ItemIndex(), sollAuswahl);
    }
    QCOMPARE(l.Alle(), soll);
    for (int i = 0; i < soll.size(); ++i)
        QCOMPARE(l.Strings(i), soll[i]);
    // Bis zum letzten loeschen: jeder Block leert sich einmal.
    while (!soll.isEmpty()) {
        const int i = unter(int(soll.size()));
        l.Delete(i);
        soll.removeAt(i);
        QCOMPARE(l.Count(), int(soll.size()));
        if (!soll.isEmpty()) {
            const int k = unter(int(soll.size()));
            QCOMPARE(l.Strings(k), soll[k]);
        }
    }
    l.Add("neu");
    QCOMPARE(l.Alle(), QStringList{"neu"});
}

namespace {
// Die Zeilen einer Ordnerliste unterhalb von basis, als "Tiefe Name", die
// hervorgehobene mit "*".
QStringList zeilenUnter(const Ordnerliste& o, const QString& basis) {
    QStringList r;
    const int basisTiefe = int(basis.count('/'));
    for (int i = 0; i < int(o.Zeilen().size()); ++i) {
        const auto& z = o.Zeilen()[std::size_t(i)];
        if (z.Tiefe < basisTiefe) continue;
        r << QString::number(z.Tiefe - basisTiefe) + " " + o.Namen.Strings(i) +
                 (i == o.Namen.ItemIndex() ? "*" : "");
    }
    return r;
}
} // namespace

void TstFormular::ordnerzeilen() {
    QTemporaryDir tmp;
    QDir d(tmp.path());
    for (const char* pfad : {"a/b/x10", "a/b/x2", "a/b/X1", "a/b/.versteckt", "a/b/Zeta",
                             "a/b/äpfel", "a/b/zu", "a/anders"})
        QVERIFY(d.mkpath(QString::fromUtf8(pfad)));
    QFile(tmp.filePath("a/b/datei.lek")).open(QIODevice::WriteOnly);
    // Verweise zaehlen, wenn sie auf einen Ordner zeigen.
    QVERIFY(QFile::link(tmp.filePath("a/anders"), tmp.filePath("a/b/verweis")));
    QVERIFY(QFile::link(tmp.filePath("a/b/datei.lek"), tmp.filePath("a/b/dateiverweis")));
    QVERIFY(QFile::link(tmp.filePath("a/fehlt"), tmp.filePath("a/b/toter")));
    Ordnerliste o("DirectoryListBox1", tmp.filePath("a/b"));

    // Wurzel und Weg: jeder Ordner eine Tiefe tiefer.
    QCOMPARE(o.Zeilen().front().Pfad, QStringLiteral("/"));
    QCOMPARE(o.Namen.Strings(0), QStringLiteral("/"));
    for (int i = 0; i <= o.OffeneZeile(); ++i)
        QCOMPARE(o.Zeilen()[std::size_t(i)].Tiefe, i);
    QCOMPARE(o.Zeilen()[std::size_t(o.OffeneZeile())].Pfad, tmp.filePath("a/b"));
    QCOMPARE(zeilenUnter(o, tmp.path()),
             (QStringList{"0 " + QFileInfo(tmp.path()).fileName(), "1 a", "2 b*", "3 äpfel",
                          "3 verweis", "3 X1", "3 x2", "3 x10", "3 Zeta", "3 zu"}));

    // Ein Ordner, der sich betreten, aber nicht lesen laesst: keine Unterordner.
    // (root liest jeden Ordner; dort bleibt nur der erste Teil.)
    QFile::setPermissions(tmp.filePath("a/b/zu"), QFile::ExeOwner | QFile::ExeGroup);
    o.Oeffne("zu");
    QCOMPARE(o.Directory(), tmp.filePath("a/b/zu"));
    QCOMPARE(zeilenUnter(o, tmp.path()).mid(0, 4),
             (QStringList{"0 " + QFileInfo(tmp.path()).fileName(), "1 a", "2 b", "3 zu*"}));
    QFile::setPermissions(tmp.filePath("a/b/zu"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Die Wurzel selbst: eine Zeile "/", dann ihre Unterordner eine Tiefe tiefer.
    o.Oeffne("/");
    QCOMPARE(o.OffeneZeile(), 0);
    QCOMPARE(o.Namen.ItemIndex(), 0);
    QVERIFY(o.Zeilen().size() > 1);
    QCOMPARE(o.Zeilen()[1].Tiefe, 1);
    QCOMPARE(o.Zeilen()[1].Pfad, "/" + o.Namen.Strings(1));

    // Ein Ordner, den es nicht gibt: der Fehler, und alles bleibt.
    o.Oeffne(tmp.filePath("a/b"));
    const QStringList vorher = zeilenUnter(o, tmp.path());
    try {
        o.Oeffne("fehlt");
        QFAIL("kein Fehler");
    } catch (const EAFehler& e) {
        QCOMPARE(e.Meldung(), QStringLiteral("Datei nicht gefunden"));
    }
    QCOMPARE(o.Directory(), tmp.filePath("a/b"));
    QCOMPARE(zeilenUnter(o, tmp.path()), vorher);
}

// Ein Ordner, den man lesen, aber nicht betreten darf (ohne Suchrecht), laesst
// sich nicht oeffnen. root darf jeden Ordner betreten: als "nobody" pruefen.
void TstFormular::ordnerOhneSuchrecht() {
    QTemporaryDir tmp;
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7711));
    QVERIFY(QDir(tmp.path()).mkpath("a/ohne"));
    QFile::setPermissions(tmp.filePath("a"), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(tmp.filePath("a/ohne"), QFileDevice::Permissions(0x6644));
    const QString start = tmp.filePath("a");
    const int ergebnis = AlsNiemand([&] {
        Ordnerliste o("DirectoryListBox1", start);
        try {
            o.Oeffne("ohne");
            return 1;
        } catch (const EAFehler& e) {
            if (e.Meldung() != QStringLiteral("Dateizugriff verweigert")) return 2;
        }
        return o.Directory() == start ? 0 : 3;
    });
    QFile::setPermissions(tmp.filePath("a/ohne"), QFileDevice::Permissions(0x7700));
    QCOMPARE(ergebnis, 0);
}

void TstFormular::ordnerHervorhebenUndOeffnen() {
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkpath("a/b"));
    QVERIFY(QDir(tmp.path()).mkpath("a/c"));
    Ordnerliste o("DirectoryListBox1", tmp.filePath("a"));
    int gemeldet = 0;
    o.Anzeigen = [&] { ++gemeldet; };
    // Hervorheben oeffnet nichts.
    const int b = o.OffeneZeile() + 1;
    o.Namen.SetItemIndex(b);
    QCOMPARE(o.Directory(), tmp.filePath("a"));
    QCOMPARE(gemeldet, 0);
    // Oeffnen einer Zeile: sie ist dann der offene Ordner und hervorgehoben.
    o.ZeileOeffnen(b);
    QCOMPARE(o.Directory(), tmp.filePath("a/b"));
    QCOMPARE(o.Namen.ItemIndex(), o.OffeneZeile());
    QCOMPARE(o.Namen.Strings(o.OffeneZeile()), QStringLiteral("b"));
    QCOMPARE(gemeldet, 1);
    // Eine Zeile auf dem Weg nach oben.
    o.ZeileOeffnen(o.OffeneZeile() - 1);
    QCOMPARE(o.Directory(), tmp.filePath("a"));
    QCOMPARE(zeilenUnter(o, tmp.path()).mid(1), (QStringList{"1 a*", "2 b", "2 c"}));
}

void TstFormular::auswahlKlemmt_data() {
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("index");
    QTest::newRow("unter -1") << -5 << -1;
    QTest::newRow("-1") << -1 << -1;
    QTest::newRow("mitten") << 1 << 1;
    QTest::newRow("letzter") << 2 << 2;
    QTest::newRow("drueber") << 3 << 2;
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
        ++schritte;
        throw ListenFehler(0);
        ++schritte;
    }));
    QCOMPARE(schritte, 1);
    QCOMPARE(d.Protokoll,
             QStringList{"Fehler|Paukaro|Der Index der Liste überschreitet das Maximum (0)"});
    QVERIFY(!app.Schuetze([] { throw std::bad_alloc(); }));
    QCOMPARE(d.Protokoll.size(), 2);
    QVERIFY(app.Schuetze([&] { ++schritte; }));
    QCOMPARE(schritte, 2);
}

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
