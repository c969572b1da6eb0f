/*
 * Stores and reloads the lesson folder under the INI key the settings form also writes, so the
 * last writer decides where a dialog starts; also opens the info window.
 */
#include "Gemeinsam.h"

#include "einstellungen/Einstellungsdatei.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/datei/Dateien.h"

void Gemeinsam::PfadLaden(std::uint8_t modus) {
    const Einstellungsdatei datei(Programmordner);
    Dateidialog* dialog = modus == 1 ? OpenDialog1 : modus == 2 ? SaveDialog1 : nullptr;
    // Other modus values or an unset dialog change nothing.
    if (!dialog) return;
    dialog->InitialDir = datei.LeseText(Einstellungsdatei::Path, Programmordner);
}

void Gemeinsam::PfadSpeichern() {
    const Einstellungsdatei datei(Programmordner);
    datei.SchreibeText(Einstellungsdatei::Path, Ordnerteil(LektionDateiname));
}

void Gemeinsam::InfoAnzeigen() {
    Hauptseite->SetEnabled(false);
    AboutBox->SetEnabled(true);
    AboutBox->Show();
}
