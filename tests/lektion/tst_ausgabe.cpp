#include "lektion/Ausgabe.h"

#include <QtTest>
#include <atomic>
#include <random>
#include <stdexcept>

// Die Ausgabe des Speicherns, mit und ohne zweiten Faden: was ankommt, in
// welcher Reihenfolge, nie zwei Aufrufe zugleich, und nach einem Fehler nichts
// mehr.
class TstAusgabe : public QObject {
    Q_OBJECT

private slots:
    void allesInDerReihe_data();
    void allesInDerReihe();
    void fehlerBeimSchreiben_data();
    void fehlerBeimSchreiben();
    void abbruchOhneEnde();
};

namespace {
// Bytes, an denen jede Verschiebung und jede vertauschte Reihenfolge auffaellt.
QByteArray muster(qsizetype n, unsigned saat) {
    std::mt19937 zufall(saat);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(zufall());
    return b;
}

// Ein Schreiber, der sammelt, was ankommt, und prueft, dass nie zwei Aufrufe
// gleichzeitig laufen; wirft beim Aufruf wirftBei (ab 1; 0: nie).
struct Sammler {
    QByteArray erhalten;
    int aufrufe = 0;
    int wirftBei = 0;
    std::atomic<int> drin{0};
    bool zugleich = false;
    Ausgabe::Schreiber schreiber() {
        return [this](const char* daten, qsizetype n) {
            if (drin.fetch_add(1) != 0) zugleich = true;
            ++aufrufe;
            // Etwas Zeit, damit der Aufrufer die Puffer wirklich vorausfuellt.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            const bool werfen = aufrufe == wirftBei;
            if (!werfen) erhalten.append(daten, n);
            drin.fetch_sub(1);
            if (werfen) throw std::runtime_error("Platte voll");
        };
    }
};
} // namespace

void TstAusgabe::allesInDerReihe_data() {
    QTest::addColumn<bool>("nebenher");
    QTest::newRow("ohne Faden") << false;
    QTest::newRow("nebenher") << true;
}

// Kleine und grosse Stuecke, Platz und Gefuellt, ein Stueck groesser als ein
// Puffer (es gehoert dem Aufrufer nur bis zur Rueckkehr): alles kommt an, genau
// einmal und in der Reihenfolge.
void TstAusgabe::allesInDerReihe() {
    QFETCH(bool, nebenher);
    const QByteArray daten = muster(40 * Ausgabe::Groesse + 12345, 7);
    Sammler s;
    const Ausgabe::Schreiber schreiber = s.schreiber();
    {
        Ausgabe aus(schreiber, nebenher);
        std::mt19937 zufall(3);
        qsizetype ort = 0;
        int runde = 0;
        while (ort < daten.size()) {
            ++runde;
            qsizetype n = qsizetype(zufall() % 300);
            if (runde % 97 == 0) n = 3 * Ausgabe::Groesse + 5;
            n = std::min(n, daten.size() - ort);
            if (runde % 2 == 0 && n <= 300) {
                char* p = aus.Platz(300);
                std::memcpy(p, daten.constData() + ort, size_t(n));
                aus.Gefuellt(p + n);
            } else if (n > 300) {
                // Die Kopie stirbt nach dem Aufruf: danach muss sie geschrieben sein.
                QByteArray kopie = daten.mid(ort, n);
                aus.Anhaengen(kopie.constData(), n);
                kopie.fill('x');
            } else {
                aus.Anhaengen(daten.constData() + ort, n);
            }
            ort += n;
        }
        aus.Ende();
    }
    QVERIFY(!s.zugleich);
    QCOMPARE(s.erhalten.size(), daten.size());
    QVERIFY(s.erhalten == daten);
}

void TstAusgabe::fehlerBeimSchreiben_data() {
    QTest::addColumn<bool>("nebenher");
    QTest::addColumn<int>("wirftBei");
    QTest::newRow("ohne Faden, drittes Stueck") << false << 3;
    QTest::newRow("nebenher, erstes Stueck") << true << 1;
    QTest::newRow("nebenher, drittes Stueck") << true << 3;
    // Das letzte Stueck geht erst mit Ende hinaus: Ende wirft.
    QTest::newRow("nebenher, letztes Stueck") << true << 21;
}

// Was der Schreiber wirft, kommt beim Aufrufer an (spaetestens mit Ende), und
// danach wird nichts mehr geschrieben.
void TstAusgabe::fehlerBeimSchreiben() {
    QFETCH(bool, nebenher);
    QFETCH(int, wirftBei);
    const QByteArray daten = muster(20 * Ausgabe::Groesse + 100, 11);
    Sammler s;
    s.wirftBei = wirftBei;
    const Ausgabe::Schreiber schreiber = s.schreiber();
    QString meldung;
    qsizetype angekommen = 0;
    try {
        Ausgabe aus(schreiber, nebenher);
        // Stuecke, die einen Puffer genau fuellen.
        for (qsizetype ort = 0; ort < daten.size(); ort += 1024) {
            aus.Anhaengen(daten.constData() + ort, std::min<qsizetype>(1024, daten.size() - ort));
            angekommen = ort;
        }
        aus.Ende();
    } catch (const std::runtime_error& f) {
        meldung = QString::fromLatin1(f.what());
    }
    QCOMPARE(meldung, QStringLiteral("Platte voll"));
    QCOMPARE(s.aufrufe, wirftBei);
    QVERIFY(!s.zugleich);
    // Was vor dem Fehler ankam, ist der Anfang der Daten, in Puffergroesse.
    QCOMPARE(s.erhalten.size(), qsizetype(wirftBei - 1) * Ausgabe::Groesse);
    QVERIFY(s.erhalten == daten.left(s.erhalten.size()));
    // Der Aufrufer hoerte bald nach dem Fehler auf: hoechstens die Puffer
    // weiter, die schon unterwegs waren.
    QVERIFY(angekommen < qsizetype(wirftBei + 9) * Ausgabe::Groesse);
}

// Bricht das Erzeugen ab (eine Ausnahme vor Ende), endet der Faden ohne weiter
// zu schreiben, was noch wartet, und ohne zu haengen.
void TstAusgabe::abbruchOhneEnde() {
    const QByteArray daten = muster(6 * Ausgabe::Groesse, 5);
    Sammler s;
    const Ausgabe::Schreiber schreiber = s.schreiber();
    {
        Ausgabe aus(schreiber, true);
        for (qsizetype ort = 0; ort < daten.size(); ort += 1024)
            aus.Anhaengen(daten.constData() + ort, 1024);
    }
    QVERIFY(!s.zugleich);
    QVERIFY(s.erhalten.size() <= daten.size());
    QVERIFY(s.erhalten == daten.left(s.erhalten.size()));
}

QTEST_GUILESS_MAIN(TstAusgabe)
#include "tst_ausgabe.moc"
