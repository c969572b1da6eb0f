/*
 * Keeps the window state and passes changes on to the Beobachter, if one is set; without one the
 * state still changes.
 */
#include "Formular.h"

#include "Anwendung.h"

Formular::Formular(Anwendung& app, QString caption) : app_(app), caption_(std::move(caption)) {
    app_.Angemeldet(this);
}

void Formular::melde() {
    if (Beobachter) Beobachter->ZustandGeaendert();
}

void Formular::SetCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    melde();
}

void Formular::SetEnabled(bool e) {
    if (e == aktiviert_) return;
    aktiviert_ = e;
    melde();
}

void Formular::Show() {
    if (sichtbar_) {
        if (Beobachter) Beobachter->NachVorn();
        return;
    }
    // FormShow runs while Visible() is still false, and the observer hears of the form only after
    // it has finished.
    app_.Schuetze([this] { FormShow(); });
    sichtbar_ = true;
    melde();
}

void Formular::Close() {
    FormClose();
    // Hidden before Beenden(), so the observer learns of it before the event loop is told to stop.
    Hide();
    if (app_.Hauptformular == this) app_.Beenden();
}

void Formular::Hide() {
    if (!sichtbar_) return;
    sichtbar_ = false;
    melde();
}

void Formular::SetFocus(Komponente& ziel) {
    // Only the address is kept, so the component must outlive its time as focus target.
    fokus_ = &ziel;
    if (Beobachter) Beobachter->FokusSetzen(&ziel);
}
