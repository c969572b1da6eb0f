#include "anwendung/Oberflaeche.h"
#include "plattform/QtDialoge.h"
#include "plattform/Zufall.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <csignal>

int main(int argc, char* argv[]) {
    // Eine zu grosse Datei soll als Schreibfehler gemeldet werden, nicht das
    // Programm beenden.
    std::signal(SIGXFSZ, SIG_IGN);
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
