#include "Oberflaeche.h"
#include "plattform/kern/Zufall.h"
#include "plattform/qt/QtDialoge.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <csignal>

int main(int argc, char* argv[]) {
    // Eine zu grosse Datei soll als Schreibfehler gemeldet werden, nicht das
    // Programm beenden.
    std::signal(SIGXFSZ, SIG_IGN);
    // Eine GTK-Plattformschnittstelle (wie auf einem GNOME-Desktop) laedt mit GTK
    // dessen eigene Bruecke zum Barrierefreiheitsbus, und die verdeckt dort Qt's
    // Baum: ein Bildschirmleser faende das Programm nicht. Es hat keine
    // GTK-Widgets, braucht die Bruecke also nie.
    qputenv("NO_AT_BRIDGE", "1");
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paukaro"));
    QApplication::setDesktopFileName(QStringLiteral("paukaro"));
    // Fenster werden nur verborgen, nie geschlossen: das Programm endet mit dem Hauptfenster.
    QApplication::setQuitOnLastWindowClosed(false);
    DeutschLaden();

    QtDialoge dialoge;
    Systemzufall zufall;
    Programm programm(dialoge, QCoreApplication::applicationDirPath() + QLatin1Char('/'),
                      QDir::currentPath(), zufall);
    Oberflaeche oberflaeche(programm);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/paukaro.xpm")));
    programm.Starten();
    return programm.App.Beendet() ? 0 : QApplication::exec();
}
