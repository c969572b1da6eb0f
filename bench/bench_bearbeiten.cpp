// Der Lektionseditor mit grossen Lektionen: Oeffnen bis zur gemalten Wortliste
// als Verhaeltnis zum blossen Lesen derselben Datei, Waehlen, Hinzufuegen,
// Aendern und Loeschen am Anfang, in der Mitte und am Ende, Speichern als
// Verhaeltnis zum blossen Schreiben, und der Speicher. Jede Groesse laeuft in
// einem frischen Prozess, damit kein warmer Heap die naechste beguenstigt.
#include "Messhilfen.h"
#include "Messlektion.h"
#include "Messprogramm.h"
#include "anwendung/Oberflaeche.h"
#include "lektion/Spaltensatz.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
// Zaehlt die Ereignisse einer Art an einem Objekt.
class Ereigniszaehler : public QObject {
public:
    Ereigniszaehler(QObject* ziel, QEvent::Type art, int& zahl) : art_(art), zahl_(zahl) {
        ziel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == art_) ++zahl_;
        return false;
    }

private:
    QEvent::Type art_;
    int& zahl_;
};

QString lektionErzeugen(const QTemporaryDir& tmp, int anzahl) {
    const QString pfad = tmp.filePath(QStringLiteral("l%1.lek").arg(anzahl));
    MesslektionSchreiben(pfad, anzahl);
    return pfad;
}

int eineGroesse(int anzahl, const QString& pfad, bool nurSpeicher) {
    Messprogramm m;
    Programm& p = m.p;
    Oberflaeche& o = m.o;
    const QTemporaryDir& tmp = m.tmp;
    TLektionBearbeiten& e = p.LektionBearbeiten;
    LektionBearbeitenFenster& w = o.LektionBearbeiten;
    auto* liste = w.findChild<QListView*>(QStringLiteral("GlosselWortliste"));
    // Bis die Wortliste gemalt ist: die Ereignisse abarbeiten, die das Fenster
    // zeigen und zeichnen, und nur wenn die Liste dabei nicht gemalt wurde, sie malen.
    int gemalt = 0;
    Ereigniszaehler zaehler(liste->viewport(), QEvent::Paint, gemalt);
    auto malen = [&] {
        const int vorher = gemalt;
        QCoreApplication::processEvents();
        if (gemalt == vorher) liste->viewport()->repaint();
    };
    p.G.LektionDateiname = pfad;

    if (nurSpeicher) {
        // Das Programm ohne Lektion: der Editor einmal mit einem einzigen Eintrag
        // gezeigt und geschlossen (Fenster, Schriften, Stile sind dann geladen).
        const QString klein = tmp.filePath(QStringLiteral("klein.lek"));
        MesslektionSchreiben(klein, 1);
        p.G.LektionDateiname = klein;
        e.Show();
        malen();
        e.Hide();
        const double vorher = Speicher("VmRSS:");
        p.G.LektionDateiname = pfad;
        e.Show();
        malen();
        if (e.LabelAnzahl.Caption() != QStringLiteral("Anzahl: %1").arg(anzahl)) return 1;
        SpeicherZeigen("Editor", anzahl, QFileInfo(pfad).size(), Speicher("VmRSS:") - vorher);
        return 0;
    }

    // Wie nach dem Start des Programms: das Hauptfenster ist da, der Benutzer
    // braucht einen Augenblick bis zum Menue. Dann das erste Oeffnen im frischen
    // Prozess gegen das erste Lesen derselben Datei.
    p.Starten();
    QElapsedTimer start;
    start.start();
    while (start.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const double erstesLesen = ms([&] {
        Spaltensatz ziel;
        LektionLesen(pfad, *ziel.spalten, [](const QString&) {});
    });
    const double erstesOeffnen = ms([&] {
        e.Show();
        malen();
    });
    e.Hide();

    // Grundlinie: dieselbe Datei in bestehende Spalten lesen. Abwechselnd mit dem
    // Editor gemessen, damit beide denselben Zustand des Heaps vorfinden.
    double lesen = 1e300, oeffnen = 1e300;
    {
        Spaltensatz ziel;
        for (int runde = 0; runde < 3; ++runde) {
            lesen = std::min(lesen, ms([&] {
                                 ziel.spalten->Leeren();
                                 LektionLesen(pfad, *ziel.spalten, [](const QString&) {});
                             }));
            oeffnen = std::min(oeffnen, ms([&] {
                                   e.Hide();
                                   e.Show();
                                   malen();
                               }));
        }
    }
    if (e.LabelAnzahl.Caption() != QStringLiteral("Anzahl: %1").arg(anzahl)) return 1;
    std::printf("%8d Eintraege: Lesen %8.2f ms | Editor oeffnen bis gemalt %8.2f ms (%.2fx) | "
                "erstes Mal im Prozess: %8.2f ms gegen %8.2f ms (%.2fx)\n",
                anzahl, lesen, oeffnen, oeffnen / lesen, erstesOeffnen, erstesLesen,
                erstesOeffnen / erstesLesen);

    // Operationen an drei Stellen, jede mit dem Neuzeichnen der Ansicht.
    const QList<QPair<const char*, int>> stellen{
        {"Anfang", 0}, {"Mitte", anzahl / 2}, {"Ende", anzahl - 1}};
    auto waehlen = [&](int i) { liste->setCurrentIndex(liste->model()->index(i, 0)); };
    for (const auto& [name, i] : stellen) {
        const double wahl = ms([&] {
            waehlen(i);
            malen();
        });
        if (e.GlosselWort.Text() != e.GlosselWortliste.Strings(i)) return 1;
        e.GlosselWort.SetText(QStringLiteral("Neu%1").arg(i));
        const double aendern = ms([&] {
            e.BitBtn4Click();
            malen();
        });
        waehlen(i);
        const double loeschen = ms([&] {
            e.BitBtn1Click();
            malen();
        });
        e.GlosselWort.SetText(QStringLiteral("Wort%1").arg(i));
        const double hinzu = ms([&] {
            e.BitBtn3Click();
            malen();
        });
        std::printf("          %-6s: waehlen %6.2f ms | aendern %6.2f ms | loeschen %6.2f ms | "
                    "hinzufuegen %6.2f ms\n",
                    name, wahl, aendern, loeschen, hinzu);
    }

    // Speichern aus dem Editor gegen das blosse Schreiben derselben Spalten.
    const QString ziel = tmp.filePath(QStringLiteral("gespeichert.lek"));
    p.G.LektionDateiname = ziel;
    // Abwechselnd gemessen: das Sichern auf die Platte schwankt von Lauf zu Lauf.
    double schreiben = 1e300, speichern = 1e300;
    for (int runde = 0; runde < 4; ++runde) {
        schreiben = std::min(schreiben,
                             ms([&] { LektionSchreiben(ziel, e.Lektionsname.Text(), e.Spalten); }));
        speichern = std::min(speichern, ms([&] { e.Speichern1Click(); }));
    }
    if (!e.Gespeichert) return 1;
    std::printf("          Schreiben %8.2f ms | aus dem Editor speichern %8.2f ms (%.2fx)\n",
                schreiben, speichern, speichern / schreiben);
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    RuhigOffscreen();
    QApplication qtApp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2)
        return eineGroesse(args[1].toInt(), args[2],
                           args.size() > 3 && args[3] == QLatin1String("speicher"));

    // Ohne Argument: die Dateien hier erzeugen, jede Groesse in einem eigenen Prozess.
    QTemporaryDir tmp;
    const QList<int> groessen{10000, 100000, 1000000};
    QStringList dateien;
    for (int anzahl : groessen)
        dateien << lektionErzeugen(tmp, anzahl);
    for (const char* art : {"", "speicher"}) {
        for (qsizetype g = 0; g < groessen.size(); ++g) {
            const int anzahl = groessen[g];
            QStringList a{QString::number(anzahl), dateien[g]};
            if (*art) a << QString::fromLatin1(art);
            if (!ImFrischenProzess(a)) return 1;
        }
    }
    return 0;
}
