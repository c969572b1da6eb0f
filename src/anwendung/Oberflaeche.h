#pragma once

#include "Programm.h"
#include "Unit1Fenster.h"
#include "Unit5Fenster.h"
#include "abfrage/Unit3Fenster.h"
#include "bearbeiten/Unit2Fenster.h"
#include "einstellungen/Unit4Fenster.h"

// Was vor dem ersten Fenster bereitstehen muss: die Ressourcen des Programms
// (seine Bilder) und seine Farben. Als Basisklasse der Oberflaeche entsteht es
// vor allen ihren Fenstern.
struct Vorbereitung {
    Vorbereitung();
};

// Die fuenf Qt-Fenster des Programms, in der Reihenfolge seiner Formulare.
// Keines ist Kind eines anderen: ein gesperrtes Hauptfenster sperrt so nicht
// die Einstellungen oder das Info-Fenster mit.
class Oberflaeche : private Vorbereitung {
public:
    explicit Oberflaeche(Programm& p);

    HauptseiteFenster Hauptseite;
    LektionBearbeitenFenster LektionBearbeiten;
    LektionAbfragenFenster LektionAbfragen;
    EinstellungenFenster Einstellungen;
    AboutBoxFenster AboutBox;
};

// Laedt Qt's deutsche Uebersetzung, damit auch Qt's eigene Dialoge Deutsch sprechen.
void DeutschLaden();
