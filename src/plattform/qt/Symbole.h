#pragma once

#include <QIcon>

// Die Bilder der Bildknoepfe, als Vektorzeichnung: scharf bei jeder Groesse und
// jedem Skalierungsfaktor, grau, solange ihr Knopf gesperrt ist.
enum class Symbol {
    Haken,  // ein gruener Haken: Hinzufuegen, OK
    Kreuz,  // ein rotes Kreuz: Loeschen, Abbrechen
    Verbot, // ein roter Kreis mit schraegem Balken: Felder leeren
    Stift,  // ein Stift in Gruen und Blau: Aendern
};

QIcon SymbolBild(Symbol s);
