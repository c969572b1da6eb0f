#pragma once

#include "plattform/kern/Dialoge.h"

#include <QString>
#include <cstdint>

class Anwendung;
class Formular;
class TEinstellungen;
class Zufallsquelle;

// Was alle Fenster teilen: der Lektionspfad, die fuenf Fenster und die Routinen
// fuer den Lektionsordner und das Info-Fenster.
class Gemeinsam {
public:
    Gemeinsam(Anwendung& app, QString programmordner, Zufallsquelle& zufall)
        : App(app), Programmordner(std::move(programmordner)), Zufall(zufall) {}

    Anwendung& App;
    // Ordner des Programms, mit "/" am Ende: Ort von glossel.ini.
    const QString Programmordner;
    Zufallsquelle& Zufall;

    // Voller Pfad der aktuellen Lektion; leer: keine (neue Lektion).
    QString LektionDateiname;

    // Die fuenf Fenster; jedes traegt sich beim Anlegen ein.
    Formular* Hauptseite = nullptr;
    Formular* LektionBearbeiten = nullptr;
    Formular* LektionAbfragen = nullptr;
    TEinstellungen* Einstellungen = nullptr;
    Formular* AboutBox = nullptr;

    // Der Oeffnen-Dialog des Hauptfensters und der Speichern-Dialog des Editors.
    Dateidialog* OpenDialog1 = nullptr;
    Dateidialog* SaveDialog1 = nullptr;

    // Setzt den Startordner des Dialogs: 1 Oeffnen-Dialog, 2 Speichern-Dialog.
    void PfadLaden(std::uint8_t modus);
    // Merkt den Ordner von LektionDateiname als "Path".
    void PfadSpeichern();
    // Zeigt das Info-Fenster; das Hauptfenster ist derweil gesperrt.
    void InfoAnzeigen();
};
