#include "Unit3.h"

#include "einstellungen/Unit4.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Zufall.h"

#include <charconv>
#include <vector>

namespace {
const QString Start = QStringLiteral("&Start!");
const QString Weiter = QStringLiteral("&Weiter");
const QString RichtigText = QStringLiteral("RICHTIG!");
const QString Falsch = QStringLiteral("FALSCH!");
} // namespace

TLektionAbfragen::TLektionAbfragen(Gemeinsam& g)
    : Formular(g.App, QStringLiteral("LektionAbfragen")),
      Spalten({&ListAbfragGlosselWort, &ListAbfragGlosselBedeutung1, &ListAbfragGlosselBedeutung2,
               &ListAbfragGlosselBedeutung3, &ListAbfragGlosselBedeutung4,
               &ListAbfragGlosselBedeutung5, &ListAbfragGlosselBedeutung6,
               &ListAbfragGlosselBemerkung}),
      g_(g) {
    g_.LektionAbfragen = this;
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

std::uint8_t& TLektionAbfragen::richtung() {
    return g_.Einstellungen->Richtung;
}

void TLektionAbfragen::anzahlZeigen() {
    LabelAnzahl.SetCaption(QStringLiteral("%1 von %2").arg(Erledigt).arg(Anzahl()));
}

void TLektionAbfragen::FormShow() {
    if (!g_.LektionDateiname.isEmpty()) OpenLektion();
    Zeit.SetCaption(QString());
    SetFocus(Button1);
    EnterZaehler = 0;
}

void TLektionAbfragen::OpenLektion() {
    AllesLeeren();
    LektionLesen(g_.LektionDateiname, Spalten, [this](const QString& name) {
        SetCaption(QStringLiteral("Lektion abfragen - [ ") + name + QStringLiteral(" ]"));
    });
    g_.Zufall.Saeen();
    reihenfolgeBilden();
}

void TLektionAbfragen::reihenfolgeBilden() {
    // Ziehen ohne Zuruecklegen, jede Reihenfolge gleich wahrscheinlich, in
    // linearer Zeit: der noch freie Teil des Vorrats liegt hinten, der gezogene
    // Eintrag wird mit dem ersten freien getauscht.
    // In Dateireihenfolge braucht es keinen Vorrat (bei einer Million
    // Eintraegen 4 MB frischer Speicher mehr vor dem ersten Bild).
    const int n = Anzahl();
    const bool zufaellig = g_.Einstellungen->Reihenfolge == 1;
    std::vector<int> vorrat(zufaellig ? static_cast<std::size_t>(n) : 0);
    for (std::size_t i = 0; i < vorrat.size(); ++i)
        vorrat[i] = static_cast<int>(i);
    ListZufall.BeginUpdate();
    for (int i = 0; i < n; ++i) {
        int eintrag = i;
        if (zufaellig) {
            const int k = i + g_.Zufall.Unter(n - i);
            std::swap(vorrat[static_cast<std::size_t>(i)], vorrat[static_cast<std::size_t>(k)]);
            eintrag = vorrat[static_cast<std::size_t>(i)];
        }
        // Ziffern sind in Windows-1252 dieselben Bytes: ohne Umweg ueber QString.
        char ziffern[16];
        const auto [ende, fehler] = std::to_chars(ziffern, ziffern + sizeof ziffern, eintrag);
        ListZufall.AddWindows1252(ziffern, ende - ziffern);
    }
    ListZufall.EndUpdate();
}

void TLektionAbfragen::AllesLeeren() {
    Richtig = 0;
    Versuche = 0;
    Erledigt = 0;
    AktEintrag = 0;
    Spalten.Leeren();
    LabelAnzahl.SetCaption(QStringLiteral("0 von 0"));
    Button1.SetCaption(Start);
    EditWort.SetText(QString());
    MemoBedeutungen.Leeren();
    ListGlosselAnzahl.Clear();
    ListZufall.Clear();
    PanelBemerkung.SetCaption(QString());
    PanelKorrektur.SetCaption(QStringLiteral(" "));
}

void TLektionAbfragen::EingabeFelderLeeren() {
    EditWort.SetText(QString());
    MemoBedeutungen.Leeren();
    PanelBemerkung.SetCaption(QString());
    PanelKorrektur.SetCaption(QString());
}

void TLektionAbfragen::bedeutungenZeigen() {
    for (int k = 1; k <= 6; ++k)
        MemoBedeutungen.Anhaengen(Spalten.Spalte(k).Strings(AktEintrag));
}

void TLektionAbfragen::Button1Click() {
    // Nichts (mehr) zu fragen: der Knopf schliesst das Fenster. Das gilt am Ende
    // eines Durchgangs, ohne Eintraege, und nach einem abgebrochenen Laden, das
    // Eintraege, aber keine Reihenfolge hinterlassen hat.
    if (Anzahl() == Erledigt || ListZufall.Count() == 0) {
        Close();
        return;
    }
    if (PanelKorrektur.Caption().isEmpty()) return;
    // Der Durchgang beginnt, solange er noch nicht begonnen hat, auch wenn eine
    // Bewertung vor dem Start die Anzeige schon auf "0 von N" gesetzt hat.
    if (Button1.Caption() == Start) {
        Erledigt = 0;
        Button1.SetCaption(Weiter);
        Sekunden = 0;
        Minuten = 0;
        Timer1.SetEnabled(true);
        anzahlZeigen();
    }
    EingabeFelderLeeren();
    if (g_.Einstellungen->RichtungEinstellung == 2)
        richtung() = static_cast<std::uint8_t>(g_.Zufall.Unter(2));
    if (richtung() == 0) {
        SetFocus(EditWort);
        EditWort.SetReadOnly(false);
        MemoBedeutungen.SetReadOnly(true);
    } else if (richtung() == 1) {
        SetFocus(MemoBedeutungen);
        MemoBedeutungen.SetReadOnly(false);
        EditWort.SetReadOnly(true);
    }
    AktEintrag = ListZufall.Strings(0).toInt();
    if (richtung() == 0) {
        bedeutungenZeigen();
        PanelBemerkung.SetCaption(ListAbfragGlosselBemerkung.Strings(AktEintrag));
    } else if (richtung() == 1) {
        EditWort.SetText(ListAbfragGlosselWort.Strings(AktEintrag));
        PanelBemerkung.SetCaption(ListAbfragGlosselBemerkung.Strings(AktEintrag));
    }
}

void TLektionAbfragen::Button2Click() {
    if (PanelKorrektur.Caption().isEmpty()) {
        EnterZaehler = 0;
        bool bewertet = true;
        bool richtig = false;
        if (richtung() == 0) {
            richtig = EditWort.Text() == ListAbfragGlosselWort.Strings(AktEintrag);
        } else if (richtung() == 1) {
            // Bedeutung k gehoert in Zeile k; eine leere Bedeutung laesst jede Zeile zu.
            richtig = true;
            for (int k = 1; k <= 6; ++k) {
                const QString& soll = Spalten.Spalte(k).Strings(AktEintrag);
                if (!soll.isEmpty() && soll != MemoBedeutungen.Zeile(k - 1)) richtig = false;
            }
        } else {
            bewertet = false;
        }
        if (bewertet && richtig) {
            PanelKorrektur.SetCaption(RichtigText);
            ++Richtig;
            ++Erledigt;
            ListZufall.Delete(0);
        } else if (bewertet) {
            PanelKorrektur.SetCaption(Falsch);
            if (richtung() == 0) {
                EditWort.SetText(ListAbfragGlosselWort.Strings(AktEintrag));
            } else {
                MemoBedeutungen.Leeren();
                bedeutungenZeigen();
            }
            // Zurueck in die Warteschlange, an eine zufaellige Stelle vor dem
            // letzten noch wartenden Eintrag; ist keiner mehr da, sofort wieder.
            ListZufall.Delete(0);
            const int m = ListZufall.Count();
            ListZufall.Insert(g_.Zufall.Unter(m), QString::number(AktEintrag));
        }
        ++Versuche;
        SetFocus(Button1);
    }
    anzahlZeigen();
}

void TLektionAbfragen::EditWortKeyDown(int key) {
    if (key == Enter) Button2Click();
}

void TLektionAbfragen::MemoBedeutungenKeyDown(int key) {
    if (key == Enter) ++EnterZaehler;
    if (EnterZaehler == 6) Button2Click();
}

void TLektionAbfragen::Timer1Timer() {
    if (Button1.Caption() != Weiter) return;
    ++Sekunden;
    if (Sekunden == 60) {
        ++Minuten;
        Sekunden = 0;
    }
    Zeit.SetCaption(QStringLiteral("%1:%2").arg(Minuten).arg(Sekunden));
}

QString TLektionAbfragen::Prozent(std::int32_t richtig, std::int32_t versuche) {
    // Ganzzahlig gerechnet: Hundertstel Prozent, halb aufgerundet, ohne die
    // Rundungsfehler einer Gleitkommazahl an der Grenze.
    const std::int64_t r = richtig, v = versuche;
    if (v <= 0) return QString();
    const std::int64_t hundertstel = (r * 20000 + v) / (2 * v);
    return QStringLiteral("%1.%2")
        .arg(hundertstel / 100)
        .arg(hundertstel % 100, 2, 10, QLatin1Char('0'))
        .rightJustified(6, QLatin1Char(' '));
}

void TLektionAbfragen::FormClose() {
    Timer1.SetEnabled(false);
    QString meldung = QStringLiteral("Sie haben %1 von %2 Versuch(en) in %3m%4s richtig gelöst.")
                          .arg(Richtig)
                          .arg(Versuche)
                          .arg(Minuten)
                          .arg(Sekunden);
    if (Versuche != 0) {
        meldung += QStringLiteral("\n\r Das sind ") + Prozent(Richtig, Versuche) +
                   QStringLiteral(" Prozent.");
        App().Dialog().Information(QStringLiteral("Information"), meldung);
    }
    g_.Hauptseite->Show();
}

void TLektionAbfragen::Back1Click() {
    Close();
    g_.Hauptseite->Show();
}

void TLektionAbfragen::Beenden1Click() {
    Close();
    g_.Hauptseite->Close();
}

void TLektionAbfragen::Info1Click() {
    g_.InfoAnzeigen();
}
