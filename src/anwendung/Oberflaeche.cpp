#include "Oberflaeche.h"

#include "plattform/QtBindung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Die Ressourcen liegen in einer statischen Bibliothek: ausdruecklich anmelden,
// bevor das erste Fenster sein Symbol laedt. (Q_INIT_RESOURCE gehoert in den
// globalen Namensraum.)
static bool ressourcenAnmelden() {
    Q_INIT_RESOURCE(paukaro);
    return true;
}

Oberflaeche::Oberflaeche(Programm& p)
    : ressourcen_(ressourcenAnmelden()), Hauptseite(p.Hauptseite),
      LektionBearbeiten(p.LektionBearbeiten), LektionAbfragen(p.LektionAbfragen),
      Einstellungen(p.Einstellungen), AboutBox(p.AboutBox) {
    // Beide sperren das Hauptfenster, solange sie offen sind: sie bleiben vor ihm.
    Einstellungen.Bindung().Ueber(&Hauptseite);
    AboutBox.Bindung().Ueber(&Hauptseite);
    // Das Ende der Ereignisschleife, sobald die laufende Behandlung fertig ist.
    p.App.BeiBeenden = [] { QCoreApplication::exit(0); };
}

void DeutschLaden() {
    auto* uebersetzer = new QTranslator(qApp);
    if (uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzer);
}
