#pragma once

#include "Unit1.h"
#include "Unit5.h"
#include "abfrage/Unit3.h"
#include "bearbeiten/Unit2.h"
#include "einstellungen/Unit4.h"
#include "gemeinsam/Gemeinsam.h"
#include "plattform/kern/Anwendung.h"

// Das ganze Programm ohne Oberflaeche: das Anwendungsobjekt und die fuenf
// Fenster, einmal und in dieser Reihenfolge angelegt. Nur das
// Einstellungsfenster tut dabei etwas: es laedt die Einstellungen.
class Programm {
public:
    Programm(Dialoge& dialoge, const QString& programmordner, const QString& startordner,
             Zufallsquelle& zufall);

    Anwendung App;
    Gemeinsam G;
    THauptseite Hauptseite;
    TLektionBearbeiten LektionBearbeiten;
    TLektionAbfragen LektionAbfragen;
    TEinstellungen Einstellungen;
    TAboutBox AboutBox;

    // Zeigt das Hauptfenster; danach laeuft die Ereignisschleife bis zu seinem Schliessen.
    void Starten();
};
