// Bausteine im Stil des Hauses, die mehrere Fenster brauchen.
#include "Bausteine.h"

#include "Ereignisfilter.h"
#include "Feldbindung.h"
#include "Fensterbindung.h"
#include "plattform/kern/Komponenten.h"
#include "plattform/qt/widgets/Randknopf.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
void passen(QLabel* l, const QFont& schrift, int raum) {
    QFont f = schrift;
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(l->text()) > raum)
        f.setPixelSize(f.pixelSize() - 1);
    if (l->font() != f) l->setFont(f);
    l->adjustSize();
}
} // namespace

QLabel* Label(Fensterbindung& f, Beschriftung& b, QWidget* eltern, int x, int y,
              const QFont& schrift, int raum) {
    auto* l = new QLabel(eltern);
    f.SchriftSetzen(l, schrift);
    l->move(x, y);
    // Seine Groesse misst das Label erst, wenn es zu sehen ist (Binde passt sie
    // dann an): sonst mass Qt es schon beim Sichtbarmachen im verborgenen Fenster
    // und lud dafuer beim Start Schriften, die noch niemand braucht.
    l->setAttribute(Qt::WA_Resized);
    Binde(f, b, l, true);
    if (raum > 0 && schrift.pixelSize() > 0) {
        // Gemessen wird erst beim Zeigen, wie beim Anpassen der Groesse.
        new Ereignisfilter(l, [l, schrift, raum](QEvent* e) {
            if (e->type() == QEvent::Show) passen(l, schrift, raum);
            return false;
        });
        f.Beobachte({&b}, [l, schrift, raum] {
            if (l->isVisible()) passen(l, schrift, raum);
        });
    }
    return l;
}

QPushButton* Bildknopf(Fensterbindung& f, Beschriftung& b, QWidget* eltern, const QRect& ort,
                       Symbol bild, std::function<void()> klick, int bildrand) {
    QPushButton* k = bildrand >= 0 ? new Randknopf(eltern, bildrand) : new QPushButton(eltern);
    k->setGeometry(ort);
    k->setIcon(SymbolBild(bild));
    k->setIconSize(QSize(18, 18));
    // Enter drueckt ihn ueber die Tastenrollen, nicht von selbst.
    k->setAutoDefault(false);
    Binde(f, b, k);
    f.BeiKlick(k, std::move(klick));
    return k;
}

QMenu* DateiMenue(Fensterbindung& f, QMenuBar* leiste, std::function<void()> zurueck,
                  std::function<void()> beenden) {
    QMenu* datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("DateiMenu"));
    f.Befehl(datei, QStringLiteral("Back1"), QStringLiteral("&Zurück"), std::move(zurueck));
    datei->addSeparator()->setObjectName(QStringLiteral("N1"));
    f.Befehl(datei, QStringLiteral("Beenden1"), QStringLiteral("&Beenden"), std::move(beenden));
    return datei;
}
