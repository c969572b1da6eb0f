#include "Auswahlbindung.h"

#include "Ereignisfilter.h"
#include "Fensterbindung.h"
#include "plattform/kern/Komponenten.h"
#include "plattform/qt/widgets/Radiostil.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>

QList<QAbstractButton*> Binde(Fensterbindung& f, Auswahlgruppe& g, QGroupBox* w) {
    f.Merke(g, w);
    w->setTitle(g.Caption());
    QList<QAbstractButton*> knoepfe;
    const int n = static_cast<int>(g.Items().size());
    // Die Knoepfe gleichmaessig unter der Ueberschrift verteilt, in einer Spalte.
    // Feste Masse statt der Masse der Schrift: die laedt ein verborgenes Fenster
    // so erst beim Zeigen.
    constexpr int oben = 20;
    constexpr int knopfhoehe = 22;
    // Innenabstand links und rechts: knapp innerhalb des Rahmens, damit die
    // laengste Wahl ("Bedeutung(en) abfragen") in die Gruppe passt.
    constexpr int rand = 2;
    const int zeile = n > 0 ? (w->height() - oben - 4) / n : 0;
    // Die Knoepfe liegen auf einer Flaeche im Rahmen, nicht direkt in ihm: sonst
    // meldet Qt den Rahmen als ihre Beschriftung, und ein Bildschirmleser spricht
    // den Namen der Gruppe zweimal ("Abfragerichtung panel. Abfragerichtung.").
    auto* flaeche = new QWidget(w);
    flaeche->setObjectName(QStringLiteral("paukaroGruppe"));
    flaeche->setAccessibleName(g.Caption());
    flaeche->setGeometry(0, 0, w->width(), w->height());
    for (int i = 0; i < n; ++i) {
        auto* k = new QRadioButton(g.Items()[i], flaeche);
        k->setObjectName(QStringLiteral("%1_%2").arg(g.Name()).arg(i));
        // Auto-exklusiv: so meldet Qt die Knoepfe Hilfstechniken als Radioknoepfe
        // (einer von n), nicht als Ankreuzfelder.
        k->setAutoExclusive(true);
        k->setStyle(Radiostil());
        k->setGeometry(rand, oben + i * zeile + (zeile - knopfhoehe) / 2, w->width() - 2 * rand,
                       knopfhoehe);
        knoepfe << k;
        // Ein Klick auf den gewaehlten Knopf laesst ihn gewaehlt (auto-exklusiv).
        QObject::connect(k, &QAbstractButton::clicked, &f,
                         [&f, &g, i] { f.Schuetze([&] { g.SetItemIndex(i); }); });
        // Pfeiltasten: reihum zum naechsten oder vorigen Knopf, der dabei gewaehlt wird.
        new Ereignisfilter(k, [&f, &g, i, n, w, k](QEvent* e) {
            if (e->type() == QEvent::FocusIn) {
                // Die Gruppe wird bei ihrer Wahl betreten: bekommt ein anderer Knopf
                // den Fokus, ohne dass der Benutzer ihn anklickt (das Fenster gibt
                // ihn beim Aktivieren dem Knopf zurueck, der ihn zuletzt hatte, und
                // die Wahl hat sich inzwischen geaendert), geht er weiter zur Wahl.
                const auto grund = static_cast<QFocusEvent*>(e)->reason();
                const int wahl = g.ItemIndex();
                if (wahl >= 0 && wahl != i && grund != Qt::MouseFocusReason) {
                    const QString name = QStringLiteral("%1_%2").arg(g.Name()).arg(wahl);
                    if (auto* gewaehlt = w->findChild<QAbstractButton*>(name))
                        QTimer::singleShot(0, gewaehlt, [gewaehlt, k] {
                            if (k->hasFocus()) gewaehlt->setFocus(Qt::OtherFocusReason);
                        });
                }
                return false;
            }
            if (e->type() != QEvent::KeyPress) return false;
            auto* taste = static_cast<QKeyEvent*>(e);
            if ((taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
            int schritt = 0;
            if (taste->key() == Qt::Key_Down || taste->key() == Qt::Key_Right) schritt = 1;
            if (taste->key() == Qt::Key_Up || taste->key() == Qt::Key_Left) schritt = -1;
            if (schritt == 0) return false;
            const int ziel = (i + schritt + n) % n;
            f.Schuetze([&] { g.SetItemIndex(ziel); });
            const QString name = QStringLiteral("%1_%2").arg(g.Name()).arg(ziel);
            if (auto* naechster = w->findChild<QAbstractButton*>(name))
                naechster->setFocus(Qt::TabFocusReason);
            return true;
        });
    }
    g.Anzeigen = [&g, knoepfe] {
        // Steht der Fokus (oder der Fokus des Fensters) auf einem Knopf der Gruppe,
        // folgt er einer neuen Wahl: nie auf einem Knopf, der nicht gewaehlt ist.
        if (g.ItemIndex() >= 0 && g.ItemIndex() < knoepfe.size()) {
            QWidget* fokus = knoepfe[g.ItemIndex()]->window()->focusWidget();
            for (QAbstractButton* k : knoepfe)
                if (k == fokus && k != knoepfe[g.ItemIndex()])
                    knoepfe[g.ItemIndex()]->setFocus(Qt::OtherFocusReason);
        }
        for (int i = 0; i < knoepfe.size(); ++i) {
            QAbstractButton* k = knoepfe[i];
            if (i == g.ItemIndex()) {
                k->setChecked(true);
            } else if (k->isChecked()) {
                // -1 laesst alle Knoepfe leer; einen auto-exklusiven Knopf leert
                // Qt nur ohne diese Eigenschaft.
                k->setAutoExclusive(false);
                k->setChecked(false);
                k->setAutoExclusive(true);
            }
            k->setFocusPolicy(i == g.ItemIndex() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    g.Anzeigen();
    return knoepfe;
}
