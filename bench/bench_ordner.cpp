// Die Ordnerliste mit vielen Unterordnern: Oeffnen im Datensatz und im echten
// Einstellungsfenster bis zur gemalten Liste, als Verhaeltnis zum blossen
// Auflisten desselben Ordners mit QDir, im selben Prozess abwechselnd gemessen.
// Jede Groesse laeuft in einem frischen Prozess.
#include "Messhilfen.h"
#include "Messprogramm.h"
#include "anwendung/Oberflaeche.h"
#include "einstellungen/Einstellungsdatei.h"
#include "plattform/kern/Zufall.h"
#include "plattform/qt/QtDialoge.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
// Runs in the child process. Each round times the bare QDir listing, the record and the window in
// turn and keeps the smallest time of each, so a single slow round does not distort the ratios.
int eineGroesse(const QString& ordner, int anzahl) {
    Messprogramm m;
    Programm& p = m.p;
    Oberflaeche& o = m.o;
    // Must be written before the first Show below; the check after the loop expects the window's
    // list to stand on this folder.
    Einstellungsdatei(m.Ordner()).SchreibeText(QStringLiteral("Path"), ordner);
    auto* liste = o.Einstellungen.findChild<QListView*>(QStringLiteral("DirectoryListBox1"));

    double qdir = 1e300, datensatz = 1e300, fenster = 1e300;
    qsizetype gelistet = 0;
    for (int runde = 0; runde < 5; ++runde) {
        qdir = std::min(qdir, ms([&] {
                            gelistet =
                                QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
                        }));
        // A new object each round, built outside the timed part, so that no round finds the rows
        // of an earlier one.
        Ordnerliste zeilen(QStringLiteral("x"), m.tmp.path());
        datensatz = std::min(datensatz, ms([&] {
                                 zeilen.Oeffne(ordner);
                                 zeilen.Auflisten();
                             }));
        // repaint() draws at once, so the time includes a painted list even if the event pass did
        // not paint it.
        fenster = std::min(fenster, ms([&] {
                               p.Einstellungen.Show();
                               QCoreApplication::processEvents();
                               liste->viewport()->repaint();
                           }));
        // Closed outside the timing, so that the next round's Show opens the window again.
        p.Einstellungen.Close();
    }
    // Times count only if QDir found all subfolders and the window really opened this folder;
    // otherwise the exit code 1 makes the parent stop.
    if (gelistet != anzahl || p.Einstellungen.DirectoryListBox1.Directory() != ordner) return 1;
    std::printf(
        "%6d Unterordner: QDir %7.2f ms | Ordnerliste oeffnen und listen %7.2f ms (%.2fx) | "
        "Einstellungen zeigen bis gemalt %7.2f ms (%.2fx)\n",
        anzahl, qdir, datensatz, datensatz / qdir, fenster, fenster / qdir);
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    RuhigOffscreen();
    QApplication qtApp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2) return eineGroesse(args[1], args[2].toInt());

    QTemporaryDir tmp;
    for (int anzahl : {1000, 10000}) {
        const QString ordner = tmp.filePath(QString::number(anzahl));
        // mkpath also creates the missing parent, so the first pass makes the folder itself along
        // with "Ordner 0".
        for (int i = 0; i < anzahl; ++i)
            QDir(ordner).mkpath(QStringLiteral("Ordner %1").arg(i));
        if (!ImFrischenProzess({ordner, QString::number(anzahl)})) return 1;
    }
    return 0;
}
