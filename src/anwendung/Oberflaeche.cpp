#include "Oberflaeche.h"

#include "plattform/qt/Fensterbindung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>

// Die Farben des Programms: eine vollstaendige helle Palette aus festen Farben,
// schwarze Schrift auf hellem Grund, auch unter einem dunklen Farbschema des
// Desktops. Mehrere Felder haben feste Hintergruende (Lindgruen, das Grau der
// Rollbalken) mit schwarzer Schrift; zu einer dunklen Umgebung passten sie
// nicht. Nichts davon kommt vom Stil oder von der Plattform: deren Palette ist
// unter einem dunklen Schema dunkel.
static void FarbenSetzen() {
    QPalette p;
    auto setze = [&p](QPalette::ColorRole rolle, QColor aktiv, QColor gesperrt = QColor()) {
        p.setColor(QPalette::Active, rolle, aktiv);
        p.setColor(QPalette::Inactive, rolle, aktiv);
        p.setColor(QPalette::Disabled, rolle, gesperrt.isValid() ? gesperrt : aktiv);
    };
    const QColor grund(239, 239, 239);
    const QColor grau(120, 120, 120);
    setze(QPalette::Window, grund);
    setze(QPalette::WindowText, Qt::black, grau);
    setze(QPalette::Base, Qt::white, grund);
    setze(QPalette::AlternateBase, QColor(247, 247, 247));
    setze(QPalette::ToolTipBase, QColor(255, 255, 220));
    setze(QPalette::ToolTipText, Qt::black);
    setze(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    setze(QPalette::Text, Qt::black, grau);
    setze(QPalette::Button, grund);
    setze(QPalette::ButtonText, Qt::black, grau);
    setze(QPalette::BrightText, Qt::white);
    setze(QPalette::Light, Qt::white);
    setze(QPalette::Midlight, QColor(202, 202, 202));
    setze(QPalette::Mid, QColor(184, 184, 184));
    setze(QPalette::Dark, QColor(159, 159, 159));
    setze(QPalette::Shadow, QColor(118, 118, 118));
    // Dunkel genug fuer weisse Schrift (Kontrast ueber 7).
    setze(QPalette::Highlight, QColor(29, 79, 145), QColor(145, 145, 145));
    setze(QPalette::HighlightedText, Qt::white);
    setze(QPalette::Link, QColor(0, 0, 255));
    setze(QPalette::LinkVisited, QColor(255, 0, 255));
    QApplication::setPalette(p);
    // Eine Plattform kann einzelnen Widget-Klassen eigene Paletten geben.
    for (const char* klasse :
         {"QAbstractButton", "QCheckBox", "QRadioButton", "QAbstractItemView", "QLabel",
          "QGroupBox", "QMenu", "QMenuBar", "QTextEdit", "QLineEdit", "QHeaderView", "QTabBar",
          "QToolButton", "QMessageBoxLabel", "QComboBox"})
        QApplication::setPalette(p, klasse);
}

// Die Ressourcen liegen in einer statischen Bibliothek und werden ausdruecklich
// angemeldet (Q_INIT_RESOURCE gehoert in den globalen Namensraum); die Farben
// gelten von Anfang an.
static void ressourcenAnmelden() {
    Q_INIT_RESOURCE(paukaro);
}

Vorbereitung::Vorbereitung() {
    ressourcenAnmelden();
    FarbenSetzen();
}

Oberflaeche::Oberflaeche(Programm& p)
    : Hauptseite(p.Hauptseite), LektionBearbeiten(p.LektionBearbeiten),
      LektionAbfragen(p.LektionAbfragen), Einstellungen(p.Einstellungen), AboutBox(p.AboutBox) {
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
