/*
 * Gives registered windows an accessibility interface that presents them as dialog or window, and
 * as disabled while they are locked. FensterAnmelden marks the widget with a property, by which
 * fabrik recognises it when Qt asks for an interface. Gesperrt keeps the lock in a second
 * property, which state reads on each query.
 */
#include "Zugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace {
const char* const Angemeldet = "paukaroFenster";
const char* const Sperre = "paukaroGesperrt";

class Fensterzugang : public QAccessibleWidget {
public:
    Fensterzugang(QWidget* w, QAccessible::Role rolle) : QAccessibleWidget(w, rolle) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(Sperre).toBool()) s.disabled = true;
        return s;
    }
};

QAccessibleInterface* fabrik(const QString& klasse, QObject* objekt) {
    if (!objekt || !objekt->isWidgetType() || !objekt->property(Angemeldet).toBool())
        return nullptr;
    // Nur fuer die Klasse des Fensters selbst, nicht fuer ihre Basisklassen.
    if (klasse != QLatin1String(objekt->metaObject()->className())) return nullptr;
    auto* w = static_cast<QWidget*>(objekt);
    const bool dialog = w->windowType() == Qt::Dialog || qobject_cast<QDialog*>(w);
    return new Fensterzugang(w, dialog ? QAccessible::Dialog : QAccessible::Window);
}
} // namespace

void Zugang::FensterAnmelden(QWidget* fenster) {
    // The static initialiser runs once, so the factory is installed only for the first window.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    fenster->setProperty(Angemeldet, true);
}

void Zugang::Gesperrt(QWidget* fenster, bool gesperrt) {
    if (fenster->property(Sperre).toBool() == gesperrt) return;
    fenster->setProperty(Sperre, gesperrt);
    QAccessible::State geaendert;
    // The event names the flags that changed, not their new values, so disabled is set for
    // unlocking too.
    geaendert.disabled = true;
    QAccessibleStateChangeEvent ereignis(fenster, geaendert);
    QAccessible::updateAccessibility(&ereignis);
}
