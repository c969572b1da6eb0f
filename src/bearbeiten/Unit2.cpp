/*
 * Edits one lesson, held as eight parallel lists, by copying rows between them and eight input
 * fields. Spalten and eingabefelder() use the same order, so index k means the same field on both
 * sides and row i of each list belongs to one entry. Changes to the name or the rows clear
 * Gespeichert, which closing and the end of the session consult before they ask. Speichern1Click
 * settles the file name, then LektionSpeichern writes and sets Gespeichert again.
 */
#include "Unit2.h"

#include "plattform/kern/Anwendung.h"

const QString TLektionBearbeiten::Frage =
    QStringLiteral("Lektion nicht gespeichert!\n\r\n\rSpeichern?");

TLektionBearbeiten::TLektionBearbeiten(Gemeinsam& g)
    : Formular(g.App, QStringLiteral("LektionBearbeiten")),
      Spalten({&GlosselWortliste, &ListGlosselBedeutung1, &ListGlosselBedeutung2,
               &ListGlosselBedeutung3, &ListGlosselBedeutung4, &ListGlosselBedeutung5,
               &ListGlosselBedeutung6, &ListGlosselBemerkung}),
      g_(g) {
    SaveDialog1.art = Dateidialog::Art::Speichern;
    SaveDialog1.DefaultExt = QStringLiteral("lek");
    SaveDialog1.Filter = {{QStringLiteral("Lektionen (*.lek)"), QStringLiteral("*.lek")}};
    Lektionsname.OnChange = [this] { LektionsnameChange(); };
    g_.LektionBearbeiten = this;
    g_.SaveDialog1 = &SaveDialog1;
}

std::array<Textfeld*, Eintrag::FelderAnzahl> TLektionBearbeiten::eingabefelder() {
    return {&GlosselWort,       &GlosselBedeutung1, &GlosselBedeutung2, &GlosselBedeutung3,
            &GlosselBedeutung4, &GlosselBedeutung5, &GlosselBedeutung6, &GlosselBemerkung};
}

void TLektionBearbeiten::anzahlZeigen() {
    LabelAnzahl.SetCaption(QStringLiteral("Anzahl: ") + QString::number(Anzahl()));
}

void TLektionBearbeiten::FormShow() {
    AllesLeeren();
    // Set only after AllesLeeren, so that a change notice from emptying the name cannot leave the
    // form marked as unsaved.
    Gespeichert = true;
    nurTeilGelesen_ = false;
    if (!g_.LektionDateiname.isEmpty()) LektionOpen();
}

void TLektionBearbeiten::AllesLeeren() {
    Lektionsname.SetText(QString());
    for (Textfeld* f : eingabefelder())
        f->SetText(QString());
    Spalten.Leeren();
    // No number here, while deleting the last entry gives "Anzahl: 0" through anzahlZeigen.
    LabelAnzahl.SetCaption(QStringLiteral("Anzahl:"));
}

void TLektionBearbeiten::LektionOpen() {
    bool geoeffnet = false;
    try {
        LektionLesen(
            g_.LektionDateiname, Spalten,
            [this](const QString& name) { Lektionsname.SetText(name); },
            [&geoeffnet] { geoeffnet = true; });
    } catch (...) {
        // Eine Datei, die sich nicht oeffnen liess, legt das erste Speichern an.
        // Eine nur zum Teil gelesene darf es nicht ungefragt mit dem Teil ersetzen.
        if (geoeffnet) nurTeilGelesen_ = true;
        // The caller still gets the error. After FormShow the label then keeps its bare "Anzahl:",
        // as anzahlZeigen is skipped.
        throw;
    }
    anzahlZeigen();
}

void TLektionBearbeiten::GlosselWortlisteClick() {
    const int i = GlosselWortliste.ItemIndex();
    if (i < 0) return;
    WortIndex = i;
    const auto felder = eingabefelder();
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        felder[k]->SetText(Spalten.Spalte(k).Strings(i));
}

void TLektionBearbeiten::BitBtn3Click() {
    Eintrag e;
    const auto felder = eingabefelder();
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        e.Felder[k] = felder[k]->Text();
    Spalten.Anhaengen(e);
    EingabeFelderLeeren();
    anzahlZeigen();
    Gespeichert = false;
    SetFocus(GlosselWort);
}

void TLektionBearbeiten::BitBtn4Click() {
    const int i = GlosselWortliste.ItemIndex();
    if (i >= 0 && !GlosselWort.Text().isEmpty()) {
        // Die Eingabe tritt an die Stelle von Eintrag i. Das Ergebnis ist das von
        // "die Eingabe bei i einfuegen, den alten Eintrag (nun i + 1) loeschen",
        // auch fuer WortIndex und die Auswahl, die mit dem alten Eintrag geht;
        // an Ort und Stelle ersetzt, kostet es aber in jeder Laenge gleich wenig.
        WortIndex = i;
        const auto felder = eingabefelder();
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
            Spalten.Spalte(k).Put(i, felder[k]->Text());
        // After a change to row 2, WortIndex is 3 and nothing is selected, so another click
        // replaces no entry until a row is chosen again.
        WortIndex = i + 1;
        GlosselWortliste.SetItemIndex(-1);
        Gespeichert = false;
        anzahlZeigen();
    }
    EingabeFelderLeeren();
    SetFocus(GlosselWort);
}

void TLektionBearbeiten::BitBtn1Click() {
    const int i = GlosselWortliste.ItemIndex();
    if (i >= 0) {
        WortIndex = i;
        // The same row leaves all eight columns; skipping one would pair later words with the
        // wrong meanings.
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
            Spalten.Spalte(k).Delete(i);
        Gespeichert = false;
        anzahlZeigen();
    }
    EingabeFelderLeeren();
    SetFocus(GlosselWort);
}

void TLektionBearbeiten::BitBtn2Click() {
    EingabeFelderLeeren();
}

void TLektionBearbeiten::EingabeFelderLeeren() {
    for (Textfeld* f : eingabefelder())
        f->SetText(QString());
}

void TLektionBearbeiten::LektionsnameChange() {
    Gespeichert = false;
}

void TLektionBearbeiten::Speichern1Click() {
    if (g_.LektionDateiname.isEmpty() || nurTeilGelesen_) {
        g_.PfadLaden(2);
        // The old name is offered as a suggestion. Cancelling returns before the name or the flag
        // changes, so the next save asks again.
        if (nurTeilGelesen_) SaveDialog1.FileName = g_.LektionDateiname;
        if (!App().Dialog().DateiWaehlen(SaveDialog1)) return;
        g_.LektionDateiname = SaveDialog1.FileName;
        nurTeilGelesen_ = false;
        g_.PfadSpeichern();
    }
    LektionSpeichern();
}

void TLektionBearbeiten::LektionSpeichern() {
    LektionSchreiben(g_.LektionDateiname, Lektionsname.Text(), Spalten);
    // Reached only if LektionSchreiben did not throw: after a failed write the lesson still counts
    // as unsaved.
    Gespeichert = true;
    g_.PfadSpeichern();
}

void TLektionBearbeiten::FormClose() {
    // Answering no, or cancelling the file dialog, does not stop the way back to the main form.
    if (!Gespeichert && App().Dialog().Frage(QStringLiteral("Bestätigen"), Frage))
        Speichern1Click();
    g_.Hauptseite->Show();
}

void TLektionBearbeiten::SitzungsendeFragen() {
    // Gespeichert alone is not enough: it is false before the first FormShow and stays false after
    // a declined save, when the hidden editor has nothing left to ask about.
    if (!Visible() || Gespeichert) return;
    if (App().Dialog().Frage(QStringLiteral("Bestätigen"), Frage)) Speichern1Click();
}

void TLektionBearbeiten::Back1Click() {
    Close();
}

void TLektionBearbeiten::Beenden1Click() {
    // The editor goes first, so its question about unsaved changes comes before the main form
    // closes.
    Close();
    g_.Hauptseite->Close();
}

void TLektionBearbeiten::Info1Click() {
    g_.InfoAnzeigen();
}
