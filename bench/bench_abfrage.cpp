// Das Abfragefenster zeigen (Lektion laden und Reihenfolge ziehen) fuer grosse
// Lektionen, als Verhaeltnis zum blossen Lesen derselben Lektion, im selben Lauf.
#include "Messprogramm.h"

#include "Messhilfen.h"
#include "Messlektion.h"
#include "lektion/Spaltensatz.h"
#include <QApplication>
#include <QFileInfo>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
double bestes(int n, const std::function<void()>& f) {
    double b = 1e300;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}
} // namespace

// Der Speicher der Abfrage mit einer Lektion ueber dem Programm ohne Lektion (die
// Abfrage einmal mit einem einzigen Eintrag gezeigt), in einem frischen Prozess.
// Die Lektion legt der Elternprozess an: sie hier zu bauen, liesse den Heap
// vor der Messung wachsen.
int speicher(int anzahl, const QString& pfad) {
    Messprogramm m("[Glossel]\r\nAbfrage=0\r\nZufall=1\r\n");
    Programm& p = m.p;
    const QString klein = m.tmp.filePath(QStringLiteral("klein.lek"));
    MesslektionSchreiben(klein, 1);
    p.G.LektionDateiname = klein;
    p.LektionAbfragen.Show();
    QCoreApplication::processEvents();
    p.LektionAbfragen.Hide();
    QCoreApplication::processEvents();
    const double vorher = Speicher("VmRSS:");
    p.G.LektionDateiname = pfad;
    p.LektionAbfragen.Show();
    QCoreApplication::processEvents();
    if (p.LektionAbfragen.Spalten.Anzahl() != anzahl) return 1;
    SpeicherZeigen("Abfrage", anzahl, QFileInfo(pfad).size(), Speicher("VmRSS:") - vorher);
    return 0;
}

int main(int argc, char* argv[]) {
    RuhigOffscreen();
    QApplication qtApp(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == "speicher")
        return speicher(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    Messprogramm m("[Glossel]\r\nAbfrage=0\r\nZufall=1\r\n");
    Programm& p = m.p;
    const QTemporaryDir& tmp = m.tmp;

    // Mit einer Zahl als Argument: nur diese Groesse, einmal (etwa fuer callgrind).
    const int nur = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const int wiederholungen = nur > 0 ? 1 : 5;
    double zeit100k = 0;
    for (int anzahl : {10000, 100000, 1000000}) {
        if (nur > 0 && anzahl != nur) continue;
        const QString pfad = tmp.filePath(QStringLiteral("l%1.lek").arg(anzahl));
        MesslektionSchreiben(pfad, anzahl);
        // Wie das Fenster: die Spalten bleiben bestehen, werden geleert und neu gelesen.
        Spaltensatz ziel;
        const double lesen = bestes(wiederholungen, [&] {
            ziel.spalten->Leeren();
            LektionLesen(pfad, *ziel.spalten, [](const QString&) {});
        });
        ziel.spalten->Leeren();
        p.G.LektionDateiname = pfad;
        const double zeigen = bestes(wiederholungen, [&] {
            p.LektionAbfragen.Show();
            QCoreApplication::processEvents();
            p.LektionAbfragen.Hide();
        });
        // Eine falsche Antwort: bewerten, zurueck in die Warteschlange, neu zeichnen.
        TLektionAbfragen& q = p.LektionAbfragen;
        q.Show();
        QCoreApplication::processEvents();
        double falsch = 1e300;
        for (int runde = 0; runde < 5; ++runde) {
            q.Button1Click();
            q.EditWort.SetText(QStringLiteral("falsch"));
            falsch = std::min(falsch, ms([&] {
                                  q.Button2Click();
                                  QCoreApplication::processEvents();
                              }));
        }
        if (q.PanelKorrektur.Caption() != QStringLiteral("FALSCH!")) return 1;
        q.Hide();
        std::printf("%8d Eintraege: Lesen %9.2f ms | Abfragefenster zeigen %9.2f ms (%.2fx) | "
                    "falsche Antwort %6.3f ms\n",
                    anzahl, lesen, zeigen, zeigen / lesen, falsch);
        if (anzahl == 100000) zeit100k = zeigen;
        if (anzahl == 1000000 && zeit100k > 0)
            std::printf("Wachstum 100000 -> 1000000 Eintraege: %.1f-fach\n", zeigen / zeit100k);
    }
    std::fflush(stdout);
    if (nur == 0)
        for (int anzahl : {10000, 100000, 1000000})
            if (!ImFrischenProzess({QStringLiteral("speicher"), QString::number(anzahl),
                                    tmp.filePath(QStringLiteral("l%1.lek").arg(anzahl))}))
                return 1;
    return 0;
}
