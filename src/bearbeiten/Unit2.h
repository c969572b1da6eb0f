#pragma once

#include "gemeinsam/Gemeinsam.h"
#include "lektion/Lektion.h"
#include "plattform/kern/Dialoge.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"

#include <array>
#include <cstdint>

// Der Lektionseditor: Name und Eintraege einer Lektion schreiben, aendern,
// loeschen und speichern. Gespeichert ist an, solange die Lektion keine
// ungesicherten Aenderungen hat.
class TLektionBearbeiten : public Formular {
public:
    explicit TLektionBearbeiten(Gemeinsam& g);

    Textfeld Lektionsname{QStringLiteral("Lektionsname")};
    Textfeld GlosselWort{QStringLiteral("GlosselWort")};
    Textfeld GlosselBedeutung1{QStringLiteral("GlosselBedeutung1")};
    Textfeld GlosselBedeutung2{QStringLiteral("GlosselBedeutung2")};
    Textfeld GlosselBedeutung3{QStringLiteral("GlosselBedeutung3")};
    Textfeld GlosselBedeutung4{QStringLiteral("GlosselBedeutung4")};
    Textfeld GlosselBedeutung5{QStringLiteral("GlosselBedeutung5")};
    Textfeld GlosselBedeutung6{QStringLiteral("GlosselBedeutung6")};
    Textfeld GlosselBemerkung{QStringLiteral("GlosselBemerkung")};

    // Die Lektion: die Wortliste ist sichtbar, die sieben anderen Spalten nicht.
    Stringliste GlosselWortliste{QStringLiteral("GlosselWortliste")};
    Stringliste ListGlosselBedeutung1{QStringLiteral("ListGlosselBedeutung1")};
    Stringliste ListGlosselBedeutung2{QStringLiteral("ListGlosselBedeutung2")};
    Stringliste ListGlosselBedeutung3{QStringLiteral("ListGlosselBedeutung3")};
    Stringliste ListGlosselBedeutung4{QStringLiteral("ListGlosselBedeutung4")};
    Stringliste ListGlosselBedeutung5{QStringLiteral("ListGlosselBedeutung5")};
    Stringliste ListGlosselBedeutung6{QStringLiteral("ListGlosselBedeutung6")};
    Stringliste ListGlosselBemerkung{QStringLiteral("ListGlosselBemerkung")};
    Lektionsspalten Spalten;

    Beschriftung Label1{QStringLiteral("Label1"), QStringLiteral("Lektionsname:")};
    Beschriftung Label5{QStringLiteral("Label5"), QStringLiteral("Wortliste:")};
    Beschriftung Label2{QStringLiteral("Label2"), QStringLiteral("Wort:")};
    Beschriftung Label3{QStringLiteral("Label3"), QStringLiteral("Bedeutungen:")};
    Beschriftung Label4{QStringLiteral("Label4"), QStringLiteral("Bemerkung:")};
    Beschriftung LabelAnzahl{QStringLiteral("LabelAnzahl"), QStringLiteral("Anzahl:")};
    Beschriftung BitBtn1{QStringLiteral("BitBtn1"), QStringLiteral("Wort löschen")};
    Beschriftung BitBtn4{QStringLiteral("BitBtn4"), QStringLiteral("Wort ändern")};
    Beschriftung BitBtn2{QStringLiteral("BitBtn2"), QStringLiteral("Eingabefelder &leeren")};
    Beschriftung BitBtn3{QStringLiteral("BitBtn3"), QStringLiteral("&Wort hinzufügen")};

    Dateidialog SaveDialog1;

    std::int32_t WortIndex = 0;
    bool Gespeichert = false;

    void FormShow() override;
    void AllesLeeren();
    void LektionOpen();
    void GlosselWortlisteClick();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void EingabeFelderLeeren();
    void LektionsnameChange();
    void Speichern1Click();
    void LektionSpeichern();
    void FormClose() override;
    void Back1Click();
    void Beenden1Click();
    void Info1Click();

    // Das Ende der Sitzung des Desktops: fragt wie beim Schliessen nach
    // ungesicherten Aenderungen und speichert auf Wunsch. Scheitert das
    // Speichern, geht der Fehler an den Aufrufer, der das Ende dann aufhaelt.
    void SitzungsendeFragen();

    // Die Datei wurde geoeffnet, aber nur zum Teil gelesen: der Editor haelt nicht
    // die ganze Lektion, und das naechste Speichern fragt nach dem Namen.
    bool NurTeilGelesen() const { return nurTeilGelesen_; }

    // Zahl der Eintraege: die Laenge der Wortliste.
    int Anzahl() const { return GlosselWortliste.Count(); }

    static const QString Frage;

private:
    std::array<Textfeld*, Eintrag::FelderAnzahl> eingabefelder();
    void anzahlZeigen();
    Gemeinsam& g_;
    bool nurTeilGelesen_ = false;
};
