#pragma once

class QStyle;

// Der Stil der Radioknoepfe einer Auswahlgruppe: etwas weniger Abstand zwischen
// Kreis und Text, so passt die laengste Wahl in die festgelegte Breite ihrer
// Gruppe. Lebt bis zum Ende des Programms, laenger als jeder Knopf.
QStyle* Radiostil();
