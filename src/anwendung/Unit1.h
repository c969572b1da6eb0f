#pragma once

#include "gemeinsam/Gemeinsam.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"

enum class Maustaste { Links, Rechts, Mitte };

// Das Hauptfenster: Titelflaeche, Hinweiszeile und das Menue, von dem aus
// alles beginnt.
class THauptseite : public Formular {
public:
    explicit THauptseite(Gemeinsam& g);

    Beschriftung Panel1{QStringLiteral("Panel1"), QStringLiteral("Der Paukaro")};
    // Die Hinweiszeile: sichtbar, solange die rechte Maustaste gehalten wird.
    Beschriftung Label1{QStringLiteral("Label1"),
                        QStringLiteral("Wer jeden Tag ein wenig paukt, kann bald sehr viel."),
                        false};
    Dateidialog OpenDialog1;

    void NeueLektion1Click();
    void Lektionbearbeiten1Click();
    void Lektionabfragen1Click();
    void Beenden1Click();
    void Einstellungen1Click();
    void Info1Click();

    void Panel1MouseDown(Maustaste taste);
    void Panel1MouseUp(Maustaste taste);
    void Label1MouseDown(Maustaste taste);
    void Label1MouseUp(Maustaste taste);

private:
    // Oeffnen-Dialog im gemerkten Ordner; bei einer Wahl Pfad setzen. Ergebnis: gewaehlt.
    bool lektionWaehlen();
    Gemeinsam& g_;
};
