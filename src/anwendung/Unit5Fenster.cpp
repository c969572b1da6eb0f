#include "Unit5Fenster.h"

#include "plattform/QtBindung.h"
#include "plattform/Schriften.h"
#include "plattform/Tastenrollen.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

AboutBoxFenster::AboutBoxFenster(TAboutBox& form)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Zentriert)) {
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(298, 213);
    const QFont schrift = Schrift(QStringLiteral("MS Sans Serif"), 11, true);

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(8, 8, 281, 161);
    panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1->setLineWidth(2);

    auto* panel2 = new QFrame(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setGeometry(18, 16, 47, 41);
    panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel2->setLineWidth(2);
    auto* bild = new QLabel(panel2);
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setGeometry(panel2->contentsRect());
    bild->setAlignment(Qt::AlignCenter);
    bild->setPixmap(QPixmap(QStringLiteral(":/paukaro.xpm")));

    auto beschriftung = [&](Beschriftung& b, int x, int y) {
        auto* l = new QLabel(panel1);
        l->setFont(schrift);
        l->move(x, y);
        bindung_->Binde(b, l, true);
        l->adjustSize();
    };
    beschriftung(form.ProductName, 88, 24);
    beschriftung(form.VersionLabel, 88, 72);
    beschriftung(form.Hinweis, 32, 136);

    auto* ok = new QPushButton(this);
    ok->setFont(schrift);
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok->setAutoDefault(false);
    ok->setGeometry(111, 178, 77, 27);
    bindung_->Binde(form.OKButton, ok);
    bindung_->BeiKlick(ok, [&form] { form.OKButtonClick(); });
    bindung_->Startfokus(ok);

    auto* rollen = new Tastenrollen(this);
    rollen->Standardknopf(ok);
}
