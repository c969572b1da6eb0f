#include "plattform/kern/Fehler.h"
#include "plattform/kern/Stringliste.h"
#include "plattform/kern/Windows1252.h"

#include <QtTest>
#include <random>

class TstStringliste : public QObject {
    Q_OBJECT

private slots:
    void listenfehler();
    void stringlisteWieEineListe_data();
    void stringlisteWieEineListe();
    void grosseEndenBleibenGanz_data();
    void grosseEndenBleibenGanz();
    void grosseTexteTeilenBloecke();
};

void TstStringliste::listenfehler() {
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

void TstStringliste::stringlisteWieEineListe_data() {
    QTest::addColumn<bool>("gemischt");
    QTest::addColumn<bool>("geladen");
    QTest::newRow("Ziffern") << false << false;
    // Zeichen, die Windows-1252 kennt und nicht kennt (ein Block wechselt dann auf
    // UTF-16), einzelne Surrogate, leere Texte, Texte ueber 64 KiB (32-Bit-Enden,
    // Bloecke teilen sich nach Bytes) und Bytes wie aus einer Datei.
    QTest::newRow("gemischt") << true << false;
    // Erst wie beim Laden einer grossen Lektion gut 9 MiB am Stueck angehaengt
    // (die Bloecke dahinter liegen im Lager der Liste, ueber ein Stueck hinaus,
    // dazu ein Text groesser als ein Stueck und ein Ende der Aktualisierung
    // mitten im Laden), dann geaendert wie jede Liste.
    QTest::newRow("geladen") << true << true;
}

void TstStringliste::stringlisteWieEineListe() {
    // Zufaellige Folgen von Operationen, verglichen mit einer einfachen Liste;
    // genug Eintraege, dass Bloecke sich teilen und leeren.
    QFETCH(bool, gemischt);
    QFETCH(bool, geladen);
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
        if (art == 0 && geladen) {
            // Kurze Felder wie in jeder Lektion und lange ueber Stuecke hinweg.
            const int laenge = schritt == 1500 ? 10 << 20 : unter(2) ? unter(21) : unter(6000);
            QByteArray bytes(laenge, Qt::Uninitialized);
            const int versatz = unter(256);
            for (qsizetype k = 0; k < bytes.size(); ++k)
                bytes[k] = char(k < 64 ? unter(256) : k * 7 + versatz);
            if (schritt == 1000) l.BeginUpdate();
            l.AddWindows1252(bytes.constData(), bytes.size());
            if (schritt == 1000) l.EndUpdate();
            soll.append(Windows1252::Dekodiere(bytes));
        } else if (art == 0 && gemischt && unter(2) == 0) {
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

void TstStringliste::grosseEndenBleibenGanz_data() {
    QTest::addColumn<QList<int>>("laengen"); // die Texte eines Blocks
    QTest::addColumn<bool>("verbreitern");   // dann ein Zeichen ausserhalb von Windows-1252
    // Die Enden eines Blocks sind 16 Bit breit bis 65.535, danach 32.
    QTest::newRow("Block von genau 65.536 Bytes") << QList<int>{65526, 10} << false;
    QTest::newRow("Block von 65.535 Bytes") << QList<int>{65525, 10} << false;
    // Beim Verbreitern auf UTF-16 verdoppeln sich die Enden: Platz dafuer vorher.
    QTest::newRow("verbreitert: Enden zwischen 32.768 und 65.535")
        << QList<int>{40000, 3000, 10, 0, 7} << true;
}

void TstStringliste::grosseEndenBleibenGanz() {
    QFETCH(QList<int>, laengen);
    QFETCH(bool, verbreitern);
    Stringliste l{QString()};
    QStringList soll;
    for (int i = 0; i < laengen.size(); ++i) {
        soll << QString(laengen[i], QLatin1Char(char('a' + i)));
        l.Add(soll.last());
    }
    if (verbreitern) {
        soll[2] = QString::fromUtf8("ł");
        l.Put(2, soll[2]);
    }
    QCOMPARE(l.Laeufe(), 1);
    for (int i = 0; i < soll.size(); ++i)
        QCOMPARE(l.Strings(i), soll[i]);
}

// Bloecke teilen sich auch nach ihrer Groesse, nicht nur nach der Zahl ihrer
// Eintraege: sonst bewegte jedes Einfuegen vorn alle grossen Texte dahinter.
void TstStringliste::grosseTexteTeilenBloecke() {
    Stringliste l{QString()};
    const QString gross(200 * 1024, QLatin1Char('g'));
    for (int i = 0; i < 50; ++i)
        l.Insert(0, gross);
    QVERIFY2(l.Laeufe() >= 5, qPrintable(QString::number(l.Laeufe())));
    l.Insert(0, QStringLiteral("vorn"));
    QCOMPARE(l.Strings(0), QStringLiteral("vorn"));
    QCOMPARE(l.Strings(50), gross);
}

QTEST_GUILESS_MAIN(TstStringliste)
#include "tst_stringliste.moc"
