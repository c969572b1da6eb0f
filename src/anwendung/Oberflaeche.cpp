#include "Oberflaeche.h"

#include "plattform/QtBindung.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QLibraryInfo>
#include <QTranslator>

// Die Ressourcen liegen in einer statischen Bibliothek: ausdruecklich anmelden,
// bevor das erste Fenster sein Symbol laedt. (Q_INIT_RESOURCE gehoert in den
// globalen Namensraum.)
static bool ressourcenAnmelden() {
    Q_INIT_RESOURCE(paukaro);
    // Die Farben sind die des Programms, nicht die des Desktops: schwarze Schrift
    // auf hellem Grund, auch unter einem dunklen Farbschema, zu dem die festen
    // Hintergruende (Lindgruen, das Grau der Rollbalken) sonst nicht passten.
    QPalette p = QApplication::style()->standardPalette();
    for (QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, rolle, Qt::black);
        p.setColor(QPalette::Inactive, rolle, Qt::black);
    }
    p.setColor(QPalette::Base, Qt::white);
    QApplication::setPalette(p);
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
