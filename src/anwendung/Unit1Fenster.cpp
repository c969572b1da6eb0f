/*
 * Turns the mouse, resize and menu events of the main window into calls on the THauptseite form.
 * The title surface fills the centre and carries the hint line as a child label at its lower edge,
 * so one widget decides which of the two gets a press or release. Mouse calls run inside Schuetze
 * of the Fensterbindung that window and surface share, and menu entries are registered through its
 * Befehl. That binding must exist before the surface, whose constructor already binds both labels.
 */
#include "Unit1Fenster.h"

#include "plattform/qt/Feldbindung.h"
#include "plattform/qt/Fensterbindung.h"
#include "plattform/qt/Schriften.h"
#include "plattform/qt/Tastenrollen.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace {
// A button that is neither right nor middle counts as Links, the side buttons of a mouse included.
Maustaste taste(Qt::MouseButton b) {
    if (b == Qt::RightButton) return Maustaste::Rechts;
    if (b == Qt::MiddleButton) return Maustaste::Mitte;
    return Maustaste::Links;
}
} // namespace

Titelflaeche::Titelflaeche(THauptseite& form, Fensterbindung& bindung, QWidget* eltern)
    : QLabel(eltern), form_(form), bindung_(bindung), hinweis_(new QLabel(this)) {
    setAlignment(Qt::AlignCenter);
    setFont(Schrift(QStringLiteral("Arial Black"), 37));
    Binde(bindung_, form_.Panel1, this);
    hinweis_->setAlignment(Qt::AlignCenter);
    hinweis_->setFont(Schrift(QStringLiteral("Times New Roman"), 29, false, true));
    Binde(bindung_, form_.Label1, hinweis_);
}

void Titelflaeche::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // The hint keeps the lowest 34 pixels in full width: in a surface 400 high it starts at y =
    // 366.
    hinweis_->setGeometry(0, height() - 34, width(), 34);
}

void Titelflaeche::mousePressEvent(QMouseEvent* e) {
    const Maustaste t = taste(e->button());
    const QPoint p = e->position().toPoint();
    // The hint lies inside the surface, so it is tested first. Its geometry stays in place while
    // it is hidden, hence the question about visibility.
    if (hinweis_->isVisible() && hinweis_->geometry().contains(p))
        bindung_.Schuetze([&] { form_.Label1MouseDown(t); });
    else
        bindung_.Schuetze([&] { form_.Panel1MouseDown(t); });
}

void Titelflaeche::mouseReleaseEvent(QMouseEvent* e) {
    // Qt liefert das Loslassen an das Widget des Drueckens, auch ausserhalb;
    // die Flaeche haelt die Maus aber nicht fest.
    const Maustaste t = taste(e->button());
    const QPoint p = e->position().toPoint();
    // Visibility is asked afresh: if the press made the hint appear, a release over it goes to
    // Label1MouseUp although the press went to Panel1MouseDown.
    if (hinweis_->isVisible() && hinweis_->geometry().contains(p))
        bindung_.Schuetze([&] { form_.Label1MouseUp(t); });
    else if (rect().contains(p))
        bindung_.Schuetze([&] { form_.Panel1MouseUp(t); });
}

HauptseiteFenster::HauptseiteFenster(THauptseite& form)
    : form_(form),
      bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Maximiert)) {
    setObjectName(QStringLiteral("Hauptseite"));
    // Mit Eltern angelegt: ohne sie wuerde die Flaeche beim Binden kurz ein eigenes Fenster.
    setCentralWidget(new Titelflaeche(form_, *bindung_, this));

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("DateiMenu"));
    Fensterbindung& b = *bindung_;
    b.Befehl(datei, QStringLiteral("NeueLektion1"), QStringLiteral("&Neue Lektion"),
             [&form] { form.NeueLektion1Click(); });
    b.Befehl(datei, QStringLiteral("Lektionbearbeiten1"), QStringLiteral("Lektion &bearbeiten"),
             [&form] { form.Lektionbearbeiten1Click(); });
    datei->addSeparator()->setObjectName(QStringLiteral("N1"));
    b.Befehl(datei, QStringLiteral("Lektionabfragen1"), QStringLiteral("Lektion &abfragen"),
             [&form] { form.Lektionabfragen1Click(); });
    datei->addSeparator()->setObjectName(QStringLiteral("N2"));
    b.Befehl(datei, QStringLiteral("Beenden1"), QStringLiteral("&Beenden"),
             [&form] { form.Beenden1Click(); });
    b.Befehl(menuBar(), QStringLiteral("Einstellungen1"), QStringLiteral("&Einstellungen"),
             [&form] { form.Einstellungen1Click(); });
    b.Befehl(menuBar(), QStringLiteral("Info1"), QStringLiteral("&Info"),
             [&form] { form.Info1Click(); });
    new Tastenrollen(this);
    resize(640, 450);
}
