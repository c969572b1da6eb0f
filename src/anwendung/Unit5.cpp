/*
 * Fills in the version whenever FormShow runs and, on closing, enables the main form again and
 * disables itself.
 */
#include "Unit5.h"

#include "einstellungen/Version.h"

TAboutBox::TAboutBox(Gemeinsam& g) : Formular(g.App, QStringLiteral("Infos")), g_(g) {
    g_.AboutBox = this;
}

void TAboutBox::FormShow() {
    VersionLabel.SetCaption(QStringLiteral("Version: ") + Versionskennung());
}

void TAboutBox::OKButtonClick() {
    Close();
}

void TAboutBox::FormClose() {
    g_.Hauptseite->SetEnabled(true);
    SetEnabled(false);
}
