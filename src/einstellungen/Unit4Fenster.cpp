#include "Unit4Fenster.h"

#include "plattform/qt/Auswahlbindung.h"
#include "plattform/qt/Bausteine.h"
#include "plattform/qt/Fensterbindung.h"
#include "plattform/qt/Ordnerbindung.h"
#include "plattform/qt/Schriften.h"
#include "plattform/qt/Tastenrollen.h"
#include "plattform/qt/widgets/Listenansicht.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

EinstellungenFenster::EinstellungenFenster(TEinstellungen& form)
    : QWidget(nullptr, FesterDialog),
      bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Zentriert)) {
    setObjectName(QStringLiteral("Einstellungen"));
    setFixedSize(494, 368);
    Fensterbindung& b = *bindung_;
    const QFont schrift = Schrift(QStringLiteral("Times New Roman"), 16, true);
    b.SchriftSetzen(this, schrift);

    // In der Reihenfolge des Aufbaus: spaetere liegen ueber frueheren.
    Label(b, form.Label1, this, 123, 9, Schrift(QStringLiteral("Times New Roman"), 27, true));

    // Nur ein Rahmen um die Ordnerliste; sie ist nicht sein Kind.
    auto* rahmen = new QGroupBox(form.GroupBox1.Caption(), this);
    rahmen->setObjectName(form.GroupBox1.Name());
    rahmen->setGeometry(272, 48, 169, 249);
    rahmen->setFocusPolicy(Qt::NoFocus);

    auto gruppe = [&](Auswahlgruppe& g, const QRect& ort) {
        auto* box = new QGroupBox(this);
        box->setGeometry(ort);
        return Binde(b, g, box);
    };
    const QList<QAbstractButton*> richtung = gruppe(form.RadioAbfrage2, QRect(57, 152, 192, 145));
    const QList<QAbstractButton*> reihenfolge = gruppe(form.RadioAbfrage1, QRect(57, 48, 192, 89));

    QPushButton* ok = Bildknopf(b, form.BitBtn1, this, QRect(57, 316, 161, 41), Symbol::Haken,
                                [&form] { form.BitBtn1Click(); });
    QPushButton* abbrechen = Bildknopf(b, form.BitBtn2, this, QRect(281, 316, 161, 41),
                                       Symbol::Kreuz, [&form] { form.BitBtn2Click(); });

    auto* ordner = new Listenansicht(this);
    ordner->setGeometry(280, 80, 153, 209);
    Binde(b, form.DirectoryListBox1, ordner, 19);
    rahmen->setAccessibleName(form.GroupBox1.Caption());
    ordner->setAccessibleName(form.GroupBox1.Caption());

    // Tab-Reihenfolge: die gewaehlte Richtung, die gewaehlte Reihenfolge, OK,
    // Abbrechen, die Ordnerliste. Nur gewaehlte Knoepfe nehmen den Tab-Fokus an.
    QList<QWidget*> reihe;
    for (QAbstractButton* k : richtung)
        reihe << k;
    for (QAbstractButton* k : reihenfolge)
        reihe << k;
    reihe << ok << abbrechen << ordner;
    for (qsizetype i = 0; i + 1 < reihe.size(); ++i)
        setTabOrder(reihe[i], reihe[i + 1]);

    // Beim ersten Aktivieren: das erste Feld der Tab-Reihenfolge, also die
    // gewaehlte Richtung, ohne Wahl die gewaehlte Reihenfolge, sonst OK.
    b.ErsterFokus([&form, richtung, reihenfolge, ok]() -> QWidget* {
        if (const int i = form.RadioAbfrage2.ItemIndex(); i >= 0) return richtung[i];
        if (const int i = form.RadioAbfrage1.ItemIndex(); i >= 0) return reihenfolge[i];
        return ok;
    });

    auto* rollen = new Tastenrollen(this);
    rollen->Standardknopf(ok);
    rollen->Abbruchknopf(abbrechen);
}
