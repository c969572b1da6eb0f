// Die einfachen Komponenten an ihren Widgets: Beschriftung, Text- und
// Memofeld, Zeitgeber.
#include "Feldbindung.h"

#include "Ereignisfilter.h"
#include "Fensterbindung.h"
#include "Woertlich.h"
#include "plattform/kern/Komponenten.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <memory>

namespace {
// Beschriftungen von Labels und Knoepfen: Text, sichtbar, aktiviert.
template <class W> void zeigeBeschriftung(const Beschriftung& b, W* w, bool anpassen) {
    if (w->text() != b.Caption()) {
        w->setText(b.Caption());
        // Ein verborgenes Label misst seinen Text erst beim Zeigen: das spart beim
        // Start das Laden der Schriften noch verborgener Fenster.
        if (anpassen && w->isVisible()) w->adjustSize();
    }
    w->setVisible(b.Visible());
    w->setEnabled(b.Enabled());
}
} // namespace

void Binde(Fensterbindung& f, Beschriftung& b, QLabel* w, bool anpassen) {
    f.Merke(b, w);
    // Texte des Benutzers erscheinen, wie sie sind: nie als HTML gelesen.
    w->setTextFormat(Qt::PlainText);
    b.Anzeigen = [&b, w, anpassen] { zeigeBeschriftung(b, w, anpassen); };
    b.Anzeigen();
    if (anpassen)
        new Ereignisfilter(w, [w](QEvent* e) {
            if (e->type() == QEvent::Show) w->adjustSize();
            return false;
        });
}

void Binde(Fensterbindung& f, Beschriftung& b, QAbstractButton* w) {
    f.Merke(b, w);
    b.Anzeigen = [&b, w] { zeigeBeschriftung(b, w, false); };
    b.Anzeigen();
}

void Binde(Fensterbindung& f, Textfeld& t, QLineEdit* w) {
    f.Merke(t, w);
    // Jede Aenderung des Feldes erreicht den Datensatz: getippt, eingefuegt, vom
    // Rueckgaengig oder von einer Hilfstechnik (Bildschirmtastatur, Diktat,
    // Bildschirmleser) gesetzt. Nur was der Datensatz selbst hineinschreibt, geht
    // nicht zurueck.
    auto eigene = std::make_shared<bool>(false);
    t.Anzeigen = [&t, w, eigene] {
        if (w->text() != t.Text()) {
            *eigene = true;
            w->setText(t.Text());
            *eigene = false;
        }
        w->setReadOnly(t.ReadOnly());
    };
    t.Anzeigen();
    QObject::connect(w, &QLineEdit::textChanged, &f, [&f, &t, w, eigene] {
        if (*eigene || w->text() == t.Text()) return;
        f.Schuetze([&] { t.SetText(w->text()); });
    });
}

void Binde(Fensterbindung& f, Memofeld& m, QPlainTextEdit* w) {
    f.Merke(m, w);
    m.Anzeigen = [&m, w] {
        if (RohText(w) != m.Text()) {
            w->setPlainText(m.Text());
            // Wer schreibt, schreibt am Ende weiter; wer nur liest, liest von vorn.
            w->moveCursor(m.ReadOnly() ? QTextCursor::Start : QTextCursor::End);
        }
        w->setReadOnly(m.ReadOnly());
        // Auch ein schreibgeschuetztes Feld hat eine Einfuegemarke fuer die Tastatur:
        // ein Bildschirmleser liest es damit Zeile fuer Zeile.
        if (m.ReadOnly())
            w->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    };
    m.Anzeigen();
    QObject::connect(w, &QPlainTextEdit::textChanged, &f, [&f, &m, w] {
        const QString text = RohText(w);
        if (text != m.Text()) f.Schuetze([&] { m.SetText(text); });
    });
}

void Binde(Fensterbindung& f, Zeitgeber& z, QTimer* w) {
    w->setInterval(z.Interval());
    z.Anzeigen = [&z, w] {
        // Ein laufender Zeitgeber laeuft weiter, ohne seine Periode neu zu beginnen.
        if (z.Enabled() && !w->isActive())
            w->start();
        else if (!z.Enabled() && w->isActive())
            w->stop();
    };
    f.Merke(z, nullptr);
    z.Anzeigen();
    QObject::connect(w, &QTimer::timeout, &f, [&f, &z] {
        if (z.OnTimer) f.Schuetze(z.OnTimer);
    });
}
