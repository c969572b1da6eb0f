// Der Start des Programms bis zum ersten Malen des Hauptfensters, als
// Verhaeltnis zu einem leeren QMainWindow mit Menueleiste, im selben Lauf; jeder
// Start ein frischer Prozess. Gemessen werden Wanduhr und Rechenzeit (CPU) des
// Kindprozesses, offscreen und, wo ein Bildschirm da ist, unter X11.
#include "Messprogramm.h"
#include "anwendung/Oberflaeche.h"
#include "plattform/kern/Zufall.h"
#include "plattform/qt/QtDialoge.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Beendet das Programm, sobald das beobachtete Fenster zum ersten Mal gemalt ist.
class ErstesMalen : public QObject {
public:
    explicit ErstesMalen(QWidget* w) { w->installEventFilter(this); }

protected:
    // The filter sees the paint event before the widget does. Returning false lets the painting go
    // ahead, and the zero timer delays the exit until control is back in the event loop.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    }
};

// The baseline: only what Qt itself needs for a window with a menu bar. The filter is installed
// before the window is shown, so the first paint cannot be missed.
int leer(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
    w.menuBar()->addAction(QStringLiteral("&Info"));
    ErstesMalen malen(&w);
    w.showMaximized();
    return QApplication::exec();
}

// Mit ordner: Path in glossel.ini zeigt auf ihn.
int programm(int argc, char* argv[], const char* ordner) {
    QApplication app(argc, argv);
    DeutschLaden();
    // Without a folder the array is empty, and Messprogramm then writes no ini at all.
    Messprogramm m(ordner ? QByteArray("[Glossel]\r\nPath=") + ordner + "\r\n" : QByteArray());
    ErstesMalen malen(&m.o.Hauptseite);
    m.p.Starten();
    return QApplication::exec();
}

struct Messung {
    double wand;
    double cpu;
};

// Starts the program at the given path once and waits for its end. execl does not search PATH, so
// the path must be usable as it stands. A null ordner ends the argument list early: the child then
// sees argc 2 and passes nullptr on to programm.
Messung einmal(const char* programm, const char* art, const char* plattform,
               const char* ordner = nullptr) {
    QElapsedTimer t;
    t.start();
    const pid_t kind = ::fork();
    // The child sets the platform before exec because Qt reads it when QApplication is built. If
    // exec fails, _exit leaves without flushing the output buffers copied from the parent.
    if (kind == 0) {
        ::setenv("QT_QPA_PLATFORM", plattform, 1);
        ::execl(programm, programm, art, ordner, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage r{};
    ::wait4(kind, &status, 0, &r);
    // User and system time in milliseconds: 120000 us user and 30000 us system, with 0 full
    // seconds, give 150 ms. wait4 reports the usage of this child, not a sum over earlier ones.
    const double cpu = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
                       (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    // Wall time runs from before the fork until the child has ended, so it includes loading and
    // shutdown.
    return {t.nsecsElapsed() / 1e6, cpu};
}

// Takes a copy because sorting changes the order. With 15 values this is index 7, the true middle;
// with an even number it is the upper of the two. The vector must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

// The same executable is parent and child. The two child modes are handled first; otherwise each
// child would start the whole series of measurements again.
int main(int argc, char* argv[]) {
    if (argc > 1 && std::string(argv[1]) == "leer") return leer(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "programm")
        return programm(argc, argv, argc > 2 ? argv[2] : nullptr);
    ::setenv("QT_LOGGING_RULES", "*.warning=false", 1);

    std::vector<const char*> plattformen{"offscreen"};
    if (::getenv("DISPLAY")) plattformen.push_back("xcb");
    for (const char* plattform : plattformen) {
        std::vector<double> wl, cl, wp, cp;
        for (int i = 0; i < 15; ++i) {
            // Abwechselnd, damit beide dieselbe Lage der Maschine treffen.
            const Messung l = einmal(argv[0], "leer", plattform);
            const Messung p = einmal(argv[0], "programm", plattform);
            wl.push_back(l.wand);
            cl.push_back(l.cpu);
            wp.push_back(p.wand);
            cp.push_back(p.cpu);
        }
        std::printf(
            "%-9s leeres Fenster: %6.1f ms (CPU %6.1f ms) | Paukaro: %6.1f ms (CPU %6.1f ms)"
            " | Verhaeltnis Wanduhr %.2fx, CPU %.2fx (Median von 15)\n",
            plattform, median(wl), median(cl), median(wp), median(cp), median(wp) / median(wl),
            median(cp) / median(cl));
    }
    // Path auf einem Ordner mit 10.000 Unterordnern gegen einen leeren Ordner.
    QTemporaryDir tmp;
    QDir(tmp.path()).mkdir(QStringLiteral("leer"));
    QDir(tmp.path()).mkdir(QStringLiteral("viele"));
    for (int i = 0; i < 10000; ++i)
        QDir(tmp.filePath(QStringLiteral("viele"))).mkdir(QStringLiteral("Ordner %1").arg(i));
    // Named arrays keep the path bytes alive while einmal uses their constData(). From here on
    // leer means this path and hides the function of the same name.
    const QByteArray leer = QFile::encodeName(tmp.filePath(QStringLiteral("leer")));
    const QByteArray viele = QFile::encodeName(tmp.filePath(QStringLiteral("viele")));
    std::vector<double> wl, cl, wv, cv;
    // Both sides run the full program with a Path entry, so the ratio shows what the 10000
    // subfolders add to the start.
    for (int i = 0; i < 15; ++i) {
        const Messung l = einmal(argv[0], "programm", "offscreen", leer.constData());
        const Messung v = einmal(argv[0], "programm", "offscreen", viele.constData());
        wl.push_back(l.wand);
        cl.push_back(l.cpu);
        wv.push_back(v.wand);
        cv.push_back(v.cpu);
    }
    std::printf("offscreen Path auf leerem Ordner: %6.1f ms (CPU %6.1f ms) | auf 10000 "
                "Unterordnern: %6.1f ms (CPU %6.1f ms) | Verhaeltnis Wanduhr %.2fx, CPU %.2fx\n",
                median(wl), median(cl), median(wv), median(cv), median(wv) / median(wl),
                median(cv) / median(cl));
    return 0;
}
