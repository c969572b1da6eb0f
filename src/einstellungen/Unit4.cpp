/*
 * Moves the quiz settings between the INI file, the form's controls and the byte cache. Loading
 * fills the controls from the file, then the cache from the controls. OK writes the controls to
 * the file before it renews the cache and closes; Cancel only closes, so file and cache stay as
 * they were.
 */
#include "Unit4.h"

#include "Einstellungsdatei.h"
#include "Version.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Fehler.h"

namespace {
// Speichern in ein Byte: erst den Bereich pruefen.
std::uint8_t alsByte(int wert) {
    // An index of -1, no choice made, would wrap to 255 in a byte; here it throws instead.
    if (wert < 0 || wert > 255) throw BereichsFehler();
    return static_cast<std::uint8_t>(wert);
}
} // namespace

TEinstellungen::TEinstellungen(Anwendung& app, QString programmordner, const QString& startordner)
    : Formular(app, QStringLiteral("Abfrageeinstellungen")),
      DirectoryListBox1(QStringLiteral("DirectoryListBox1"), startordner),
      programmordner_(std::move(programmordner)) {
    app.Schuetze([this] { FormCreate(); });
}

void TEinstellungen::FormCreate() {
    FormShow();
}

void TEinstellungen::FormShow() {
    const Einstellungsdatei datei(programmordner_);
    // Without a stored value, 2 and 1 select random direction and random order.
    RadioAbfrage2.SetItemIndex(datei.LeseGanzzahl(Einstellungsdatei::Abfrage, 2));
    RadioAbfrage1.SetItemIndex(datei.LeseGanzzahl(Einstellungsdatei::Zufall, 1));
    DirectoryListBox1.Oeffne(datei.LeseText(Einstellungsdatei::Path, programmordner_));
    zwischenspeicherSetzen();
}

void TEinstellungen::BitBtn1Click() {
    const Einstellungsdatei datei(programmordner_);
    // A failed write throws, so the cache keeps its old values and the window stays open.
    datei.SchreibeText(Einstellungsdatei::Version, Versionskennung());
    datei.SchreibeGanzzahl(Einstellungsdatei::Abfrage, RadioAbfrage2.ItemIndex());
    datei.SchreibeGanzzahl(Einstellungsdatei::Zufall, RadioAbfrage1.ItemIndex());
    datei.SchreibeText(Einstellungsdatei::Path, DirectoryListBox1.Directory());
    zwischenspeicherSetzen();
    Close();
}

void TEinstellungen::BitBtn2Click() {
    Close();
}

void TEinstellungen::FormClose() {
    if (Hauptseite) Hauptseite->SetEnabled(true);
}

void TEinstellungen::zwischenspeicherSetzen() {
    Richtung = alsByte(RadioAbfrage2.ItemIndex());
    Reihenfolge = alsByte(RadioAbfrage1.ItemIndex());
    RichtungEinstellung = Richtung;
}
