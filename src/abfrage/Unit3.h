#pragma once

#include "gemeinsam/Gemeinsam.h"
#include "lektion/Lektion.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"

#include <cstdint>

// Das Abfragefenster: fragt die Eintraege einer Lektion nacheinander ab, bewertet
// genau, stellt falsch beantwortete zufaellig wieder ein und misst die Zeit.
// Der Zustand eines Durchgangs steht in den Texten von LabelAnzahl,
// PanelKorrektur und Button1; jede Operation entscheidet an ihnen.
class TLektionAbfragen : public Formular {
public:
    explicit TLektionAbfragen(Gemeinsam& g);

    // Die Lektion, in Dateireihenfolge, und die Reihenfolge der Abfrage.
    Stringliste ListAbfragGlosselWort{QStringLiteral("ListAbfragGlosselWort")};
    Stringliste ListAbfragGlosselBedeutung1{QStringLiteral("ListAbfragGlosselBedeutung1")};
    Stringliste ListAbfragGlosselBedeutung2{QStringLiteral("ListAbfragGlosselBedeutung2")};
    Stringliste ListAbfragGlosselBedeutung3{QStringLiteral("ListAbfragGlosselBedeutung3")};
    Stringliste ListAbfragGlosselBedeutung4{QStringLiteral("ListAbfragGlosselBedeutung4")};
    Stringliste ListAbfragGlosselBedeutung5{QStringLiteral("ListAbfragGlosselBedeutung5")};
    Stringliste ListAbfragGlosselBedeutung6{QStringLiteral("ListAbfragGlosselBedeutung6")};
    Stringliste ListAbfragGlosselBemerkung{QStringLiteral("ListAbfragGlosselBemerkung")};
    // Der Vorrat, aus dem das Laden die Reihenfolge zieht. Das Laden zieht aus
    // einem eigenen Vektor (bei einer Million Eintraegen viel schneller); diese
    // Liste bleibt darum immer leer, wie sie nach dem Laden sein soll.
    Stringliste ListGlosselAnzahl{QStringLiteral("ListGlosselAnzahl")};
    // Die noch richtig zu beantwortenden Eintraege; vorn der gefragte.
    Stringliste ListZufall{QStringLiteral("ListZufall")};
    Lektionsspalten Spalten;

    Textfeld EditWort{QStringLiteral("EditWort")};
    Memofeld MemoBedeutungen{QStringLiteral("MemoBedeutungen")};
    Beschriftung PanelBemerkung{QStringLiteral("PanelBemerkung"), QString()};
    Beschriftung PanelKorrektur{QStringLiteral("PanelKorrektur"), QStringLiteral(" ")};
    Beschriftung LabelAnzahl{QStringLiteral("LabelAnzahl"), QStringLiteral("0 von 0")};
    Beschriftung Zeit{QStringLiteral("Zeit"), QStringLiteral("      ")};
    Beschriftung Button1{QStringLiteral("Button1"), QStringLiteral("&Start!")};
    Beschriftung Button2{QStringLiteral("Button2"), QStringLiteral("&Fertig")};
    Beschriftung Label1{QStringLiteral("Label1"), QStringLiteral("Wort:")};
    Beschriftung Label2{QStringLiteral("Label2"), QStringLiteral("Bedeutungen:")};
    Beschriftung Label3{QStringLiteral("Label3"), QStringLiteral("Bemerkung:")};
    Beschriftung Label4{QStringLiteral("Label4"), QStringLiteral("Korrektur:")};
    Beschriftung Label5{QStringLiteral("Label5"), QStringLiteral("Erledigt:")};
    Beschriftung Label6{QStringLiteral("Label6"), QStringLiteral("Zeit:")};
    Zeitgeber Timer1{QStringLiteral("Timer1"), 1000, true};

    // Die Zaehler eines Durchgangs.
    std::int32_t Erledigt = 0;
    std::int32_t AktEintrag = 0;
    std::int32_t Richtig = 0;
    std::int32_t Versuche = 0;
    std::int32_t EnterZaehler = 0;
    std::int32_t Sekunden = 0;
    std::int32_t Minuten = 0;

    void FormShow() override;
    void OpenLektion();
    void AllesLeeren();
    void EingabeFelderLeeren();
    void Button1Click();
    void Button2Click();
    void EditWortKeyDown(int key);
    void MemoBedeutungenKeyDown(int key);
    void Timer1Timer();
    void FormClose() override;
    void Back1Click();
    void Beenden1Click();
    void Info1Click();

    // Zahl der Eintraege N: die Laenge der Wortspalte.
    int Anzahl() const { return ListAbfragGlosselWort.Count(); }

    // Der Prozentsatz fuer die Zusammenfassung: zwei Nachkommastellen, halb
    // aufgerundet, links mit Leerzeichen auf sechs Zeichen.
    static QString Prozent(std::int32_t richtig, std::int32_t versuche);

    static constexpr int Enter = 13;

private:
    void reihenfolgeBilden();
    void bedeutungenZeigen();
    void anzahlZeigen();
    std::uint8_t& richtung();
    Gemeinsam& g_;
};
