/*
 * Builds the five forms around one shared object, links them and shows the main one.
 */
#include "Programm.h"

Programm::Programm(Dialoge& dialoge, const QString& programmordner, const QString& startordner,
                   Zufallsquelle& zufall)
    : App(dialoge), G(App, programmordner, zufall), Hauptseite(G), LektionBearbeiten(G),
      LektionAbfragen(G), Einstellungen(App, programmordner, startordner), AboutBox(G) {
    // Einstellungen is built without G, so it is entered here.
    G.Einstellungen = &Einstellungen;
    Einstellungen.Hauptseite = &Hauptseite;
    App.Hauptformular = &Hauptseite;
}

void Programm::Starten() {
    Hauptseite.Show();
}
