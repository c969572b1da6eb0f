/*
 * Builds the info window and binds the captions of the TAboutBox form to its labels and its OK
 * button. A click runs the form's OKButtonClick, which closes the form, so the window decides
 * nothing itself. Frames and labels are nested, and each position counts from the corner of its
 * own parent.
 */
#include "Unit5Fenster.h"

#include "plattform/qt/Bausteine.h"
#include "plattform/qt/Fensterbindung.h"
#include "plattform/qt/Schriften.h"
#include "plattform/qt/Tastenrollen.h"
#include "plattform/qt/widgets/Pixelbild.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

AboutBoxFenster::AboutBoxFenster(TAboutBox& form)
    : QWidget(nullptr, FesterDialog),
      bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Zentriert)) {
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(298, 213);
    const QFont schrift = Schrift(QStringLiteral("MS Sans Serif"), 11, true);

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(8, 8, 281, 161);
    // Zweilinige Kanten: aussen vertieft, innen erhaben; Panel2 umgekehrt.
    panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel1->setLineWidth(1);
    panel1->setMidLineWidth(0);

    auto* panel2 = new QFrame(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setGeometry(18, 16, 47, 41);
    panel2->setFrameStyle(QFrame::Box | QFrame::Raised);
    panel2->setLineWidth(1);
    panel2->setMidLineWidth(0);
    auto* bild = new Pixelbild(QPixmap(QStringLiteral(":/paukaro.xpm")), panel2);
    bild->setObjectName(QStringLiteral("Image1"));
    // Read only after frame style and line widths are set, since they shrink the contents: two
    // pixels a side leave 43 x 37 of 47 x 41 in Qt's common style.
    bild->setGeometry(panel2->contentsRect());

    Label(*bindung_, form.ProductName, panel1, 88, 24, schrift);
    Label(*bindung_, form.VersionLabel, panel1, 88, 72, schrift);
    Label(*bindung_, form.Hinweis, panel1, 32, 136, schrift);

    QPushButton* ok = Bildknopf(
        *bindung_, form.OKButton, this, QRect(111, 178, 77, 27), Symbol::Haken,
        [&form] { form.OKButtonClick(); }, 2);
    bindung_->SchriftSetzen(ok, schrift);
    bindung_->Startfokus(ok);
    // Ein Bildschirmleser liest beim Oeffnen nur laengere Texte eines Dialogs von
    // selbst; Name und Version hoert er mit dem Knopf, der den Fokus hat.
    bindung_->Beobachte({&form.ProductName, &form.VersionLabel}, [&form, ok] {
        // Both captions are read at each call, so the description can carry the version that
        // FormShow fills in later, not just the bare "Version:".
        ok->setAccessibleDescription(form.ProductName.Caption() + QStringLiteral(". ") +
                                     form.VersionLabel.Caption());
    });

    auto* rollen = new Tastenrollen(this);
    rollen->Standardknopf(ok);
}
