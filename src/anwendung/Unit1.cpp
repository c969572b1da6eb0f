/*
 * Runs the main form, from which the other forms are opened. To edit or query a lesson, the user
 * picks a file, its name goes into the shared object, and this form hides before the next one
 * shows. The name must be stored before Show, because the query form loads the lesson from it
 * while being shown.
 */
#include "Unit1.h"

#include "einstellungen/Unit4.h"
#include "plattform/kern/Anwendung.h"

THauptseite::THauptseite(Gemeinsam& g) : Formular(g.App, QStringLiteral("Paukaro")), g_(g) {
    OpenDialog1.art = Dateidialog::Art::Oeffnen;
    OpenDialog1.FileName = QStringLiteral(" ");
    OpenDialog1.DefaultExt = QStringLiteral("lek");
    // "Alle Dateien" mit "*": unter Linux traegt nicht jede Datei einen Punkt.
    OpenDialog1.Filter = {{QStringLiteral("Lektionen (*.lek)"), QStringLiteral("*.lek")},
                          {QStringLiteral("Alle Dateien (*)"), QStringLiteral("*")}};
    OpenDialog1.FilterIndex = 1;
    g_.Hauptseite = this;
    g_.OpenDialog1 = &OpenDialog1;
}

void THauptseite::NeueLektion1Click() {
    g_.LektionBearbeiten->SetCaption(QStringLiteral("Neue Lektion"));
    // Otherwise the file chosen last would still count as the current lesson.
    g_.LektionDateiname.clear();
    Hide();
    g_.LektionBearbeiten->Show();
}

// On cancel the previous file name stays, and the callers return with this form still visible.
bool THauptseite::lektionWaehlen() {
    g_.PfadLaden(1);
    if (!App().Dialog().DateiWaehlen(OpenDialog1)) return false;
    g_.LektionDateiname = OpenDialog1.FileName;
    return true;
}

void THauptseite::Lektionbearbeiten1Click() {
    if (!lektionWaehlen()) return;
    g_.LektionBearbeiten->SetCaption(QStringLiteral("Lektion bearbeiten"));
    g_.PfadSpeichern();
    Hide();
    g_.LektionBearbeiten->Show();
}

void THauptseite::Lektionabfragen1Click() {
    if (!lektionWaehlen()) return;
    g_.PfadSpeichern();
    Hide();
    g_.LektionAbfragen->Show();
}

void THauptseite::Beenden1Click() {
    Close();
}

void THauptseite::Einstellungen1Click() {
    // Locked first, so no other command can start from here while the settings are open.
    SetEnabled(false);
    g_.Einstellungen->Show();
}

void THauptseite::Info1Click() {
    g_.InfoAnzeigen();
}

void THauptseite::Panel1MouseDown(Maustaste taste) {
    if (taste == Maustaste::Rechts) Label1.SetVisible(true);
}

void THauptseite::Panel1MouseUp(Maustaste taste) {
    if (taste == Maustaste::Rechts) Label1.SetVisible(false);
}

void THauptseite::Label1MouseDown(Maustaste taste) {
    // Once visible, the label can receive the mouse itself; without forwarding, a release over it
    // would not hide it.
    Panel1MouseDown(taste);
}

void THauptseite::Label1MouseUp(Maustaste taste) {
    Panel1MouseUp(taste);
}
