// Eine Lektion, deren Wort, Bedeutung oder Bemerkung 100 MB gross ist: den
// Editor oeffnen bis zur gemalten Wortliste und die Abfrage zeigen, jeweils bis
// das Programm wieder untaetig ist, dann aus dem Editor speichern und Byte fuer
// Byte vergleichen. Jedes Feld in einem frischen Prozess; Grundlinie ist das
// blosse Lesen derselben Datei in die Spalten.
#include "Messhilfen.h"
#include "Messprogramm.h"
#include "anwendung/Oberflaeche.h"
#include "lektion/Spaltensatz.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr qsizetype Gross = 100 * 1000 * 1000;

QByteArray lektion(int feld) {
    QByteArray riesig(Gross, 'x');
    for (qsizetype i = 97; i < Gross; i += 97)
        riesig[i] = ' ';
    QByteArray zeile;
    for (int k = 0; k < 8; ++k) {
        if (k > 0) zeile += '^';
        zeile += k == feld ? riesig : QByteArray("f") + QByteArray::number(k);
    }
    return "Riesenfeld\r\nerstes^a^^^^^^\r\n" + zeile + "\r\nletztes^b^^^^^^\r\n";
}

int einFeld(int feld) {
    Messprogramm m("[Glossel]\r\nAbfrage=0\r\nZufall=0\r\n");
    Programm& p = m.p;
    const QString pfad = m.tmp.filePath(QStringLiteral("riesig.lek"));
    const QByteArray bytes = lektion(feld);
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    }
    const double lesen = ms([&] {
        Spaltensatz s;
        LektionLesen(pfad, *s.spalten, [](const QString&) {});
    });
    auto* liste = m.o.LektionBearbeiten.findChild<QListView*>(QStringLiteral("GlosselWortliste"));
    p.G.LektionDateiname = pfad;
    const double editor = ms([&] {
        p.LektionBearbeiten.Show();
        QCoreApplication::processEvents();
        liste->viewport()->repaint();
        QCoreApplication::processEvents();
    });
    const QString ziel = m.tmp.filePath(QStringLiteral("zurueck.lek"));
    p.G.LektionDateiname = ziel;
    const double speichern = ms([&] { p.LektionBearbeiten.Speichern1Click(); });
    QFile zurueck(ziel);
    const bool gleich = zurueck.open(QIODevice::ReadOnly) && zurueck.readAll() == bytes;
    p.LektionBearbeiten.Hide();
    p.G.LektionDateiname = pfad;
    const double abfrage = ms([&] {
        p.LektionAbfragen.Show();
        QCoreApplication::processEvents();
    });
    const char* namen[] = {"Wort", "Bedeutung 1", "", "", "", "", "", "Bemerkung"};
    std::printf("100-MB-%-11s: Lesen %7.1f ms | Editor bis gemalt %7.1f ms (%.2fx) | Speichern "
                "%7.1f ms, %s | Abfrage gezeigt %7.1f ms (%.2fx) | Spitze %6.1f MiB\n",
                namen[feld], lesen, editor, editor / lesen, speichern,
                gleich ? "Byte fuer Byte gleich" : "ANDERS", abfrage, abfrage / lesen,
                Speicher("VmHWM:"));
    return gleich ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[]) {
    RuhigOffscreen();
    QApplication app(argc, argv);
    if (argc > 1) return einFeld(QByteArray(argv[1]).toInt());
    for (int feld : {0, 1, 7})
        if (!ImFrischenProzess({QString::number(feld)})) return 1;
    return 0;
}
