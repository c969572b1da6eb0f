/*
 * Holds the captions and handlers of the info form without any widgets; a window class binds to
 * them.
 */
#pragma once

#include "gemeinsam/Gemeinsam.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"

// Das Info-Fenster: Symbol, Produktname, Version, eine Hinweiszeile.
class TAboutBox : public Formular {
public:
    explicit TAboutBox(Gemeinsam& g);

    Beschriftung ProductName{QStringLiteral("ProductName"), QStringLiteral("Produktname: Paukaro")};
    // Only the start value: FormShow replaces it with the text that includes the version.
    Beschriftung VersionLabel{QStringLiteral("VersionLabel"), QStringLiteral("Version:")};
    Beschriftung Hinweis{QStringLiteral("Hinweis"),
                         QStringLiteral("Vokabeln lernen, jeden Tag ein Stück.")};
    Beschriftung OKButton{QStringLiteral("OKButton"), QStringLiteral("OK")};

    void FormShow() override;
    void OKButtonClick();
    void FormClose() override;

private:
    // Held by reference, so it must outlive the form.
    Gemeinsam& g_;
};
