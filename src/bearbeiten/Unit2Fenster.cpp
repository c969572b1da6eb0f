#include "Unit2Fenster.h"

#include "plattform/kern/Anwendung.h"
#include "plattform/qt/Bausteine.h"
#include "plattform/qt/Feldbindung.h"
#include "plattform/qt/Fensterbindung.h"
#include "plattform/qt/Listenbindung.h"
#include "plattform/qt/Listenmodell.h"
#include "plattform/qt/Schriften.h"
#include "plattform/qt/Tastenrollen.h"
#include "plattform/qt/Zugang.h"
#include "plattform/qt/widgets/Eingabezeile.h"
#include "plattform/qt/widgets/Listenansicht.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QSessionManager>

LektionBearbeitenFenster::LektionBearbeitenFenster(TLektionBearbeiten& form)
    : bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Maximiert)) {
    setObjectName(QStringLiteral("LektionBearbeiten"));
    auto* flaeche = new QWidget(this);
    setCentralWidget(flaeche);
    Fensterbindung& b = *bindung_;
    b.SchriftSetzen(flaeche, Schrift(QStringLiteral("System"), 13));

    const QFont beschriftung = Schrift(QStringLiteral("Times New Roman"), 16, true);
    const QFont schreibmaschine = Schrift(QStringLiteral("Courier New"), 13);
    QLabel* label1 = Label(b, form.Label1, flaeche, 56, 54, beschriftung);
    QLabel* label5 = Label(b, form.Label5, flaeche, 55, 94, beschriftung);
    QLabel* label2 = Label(b, form.Label2, flaeche, 215, 94, beschriftung);
    Label(b, form.Label3, flaeche, 215, 142, beschriftung);
    QLabel* label4 = Label(b, form.Label4, flaeche, 215, 318, beschriftung);
    Label(b, form.LabelAnzahl, flaeche, 55, 366, beschriftung);

    auto feld = [&](Textfeld& t, const QRect& ort, bool allesMarkieren, const QFont* schrift) {
        auto* e = new Eingabezeile(flaeche, allesMarkieren);
        e->setGeometry(ort);
        if (schrift) b.SchriftSetzen(e, *schrift);
        Binde(b, t, e);
        return e;
    };
    QLineEdit* name = feld(form.Lektionsname, QRect(160, 54, 256, 24), false, &schreibmaschine);
    QLineEdit* wort = feld(form.GlosselWort, QRect(216, 112, 201, 24), true, nullptr);
    Textfeld* bedeutungen[] = {&form.GlosselBedeutung1, &form.GlosselBedeutung2,
                               &form.GlosselBedeutung3, &form.GlosselBedeutung4,
                               &form.GlosselBedeutung5, &form.GlosselBedeutung6};
    QList<QLineEdit*> bedeutungsfelder;
    for (int k = 0; k < 6; ++k) {
        QLineEdit* e =
            feld(*bedeutungen[k], QRect(215, 158 + 24 * k, 201, 24), false, &schreibmaschine);
        e->setAccessibleName(QStringLiteral("Bedeutung %1").arg(k + 1));
        bedeutungsfelder << e;
    }
    QLineEdit* bemerkung =
        feld(form.GlosselBemerkung, QRect(215, 334, 201, 24), false, &schreibmaschine);

    auto* liste = new Listenansicht(flaeche);
    liste->setGeometry(56, 112, 152, 249);
    b.SchriftSetzen(liste, schreibmaschine);
    wortmodell_ = Binde(b, form.GlosselWortliste, liste, [&form] { form.GlosselWortlisteClick(); });
    wortmodell_->SetZeilenhoehe(16);

    label1->setBuddy(name);
    label5->setBuddy(liste);
    // Anders als ein Eingabefeld bekommt eine Liste ihren Namen nicht vom Label.
    liste->setAccessibleName(form.Label5.Caption());
    label2->setBuddy(wort);
    // "Bedeutungen:" steht ueber allen sechs Feldern; als Beschriftung des ersten
    // hiesse nur dieses fuer einen Bildschirmleser so, die anderen "Bedeutung 2"
    // bis "Bedeutung 6". Jedes traegt darum nur seinen eigenen Namen.
    label4->setBuddy(bemerkung);

    // Hinzufuegen und Loeschen aendern nur die Liste, nicht den Fokus: ein
    // Bildschirmleser hoert sie als Ansage (Enter und Esc tun es ohne Blick).
    auto mitAnsage = [this, &form](void (TLektionBearbeiten::*klick)(), bool loescht) {
        return [this, &form, klick, loescht] {
            const int vorher = form.GlosselWortliste.Count();
            const int gewaehlt = form.GlosselWortliste.ItemIndex();
            const QString wort =
                loescht ? (gewaehlt >= 0 ? form.GlosselWortliste.Strings(gewaehlt) : QString())
                        : form.GlosselWort.Text();
            (form.*klick)();
            if (form.GlosselWortliste.Count() == vorher) return;
            Zugang::Ansagen(this, (loescht ? QStringLiteral("%1 gelöscht. %2")
                                           : QStringLiteral("%1 hinzugefügt. %2"))
                                      .arg(wort, form.LabelAnzahl.Caption()));
        };
    };
    QPushButton* loeschen =
        Bildknopf(b, form.BitBtn1, flaeche, QRect(432, 56, 177, 57), Symbol::Kreuz,
                  mitAnsage(&TLektionBearbeiten::BitBtn1Click, true));
    QPushButton* leeren = Bildknopf(b, form.BitBtn2, flaeche, QRect(432, 216, 177, 65),
                                    Symbol::Verbot, [&form] { form.BitBtn2Click(); });
    QPushButton* hinzu =
        Bildknopf(b, form.BitBtn3, flaeche, QRect(432, 304, 177, 57), Symbol::Haken,
                  mitAnsage(&TLektionBearbeiten::BitBtn3Click, false));
    QPushButton* aendern = Bildknopf(b, form.BitBtn4, flaeche, QRect(432, 136, 177, 57),
                                     Symbol::Stift, [&form] { form.BitBtn4Click(); });

    // Tab-Reihenfolge: Name, Bedeutungen, Bemerkung, Wortliste, die Knoepfe, das Wort zuletzt.
    QList<QWidget*> reihe{name};
    for (QLineEdit* e : bedeutungsfelder)
        reihe << e;
    reihe << bemerkung << liste << loeschen << leeren << hinzu << aendern << wort;
    for (qsizetype i = 0; i + 1 < reihe.size(); ++i)
        setTabOrder(reihe[i], reihe[i + 1]);
    // Beim ersten Aktivieren hat der Name den Fokus, danach das zuletzt fokussierte Feld.
    name->setFocus();

    DateiMenue(
        b, menuBar(), [&form] { form.Back1Click(); }, [&form] { form.Beenden1Click(); });
    b.Befehl(menuBar(), QStringLiteral("Speichern1"), QStringLiteral("&Speichern"),
             [&form] { form.Speichern1Click(); });
    b.Befehl(menuBar(), QStringLiteral("Info1"), QStringLiteral("&Info"),
             [&form] { form.Info1Click(); });

    // Enter drueckt "&Wort hinzufuegen", Esc den ersten Abbruchknopf in der
    // Reihenfolge des Aufbaus: "Wort loeschen".
    auto* rollen = new Tastenrollen(this);
    rollen->Standardknopf(hinzu);
    rollen->Abbruchknopf(loeschen);
    rollen->Abbruchknopf(leeren);

    // Endet die Sitzung des Desktops, fragt der Editor wie beim Schliessen nach
    // ungesicherter Arbeit; scheitert das Speichern, haelt er das Ende auf.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [&form](QSessionManager& sitzung) {
        if (!form.Visible() || form.Gespeichert || !sitzung.allowsInteraction()) return;
        const bool gut = form.App().Schuetze([&form] { form.SitzungsendeFragen(); });
        sitzung.release();
        if (!gut) sitzung.cancel();
    });
    resize(640, 450);
}
