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

// Ein unsichtbar kleines Widget, das sich Hilfstechniken als Benachrichtigung
// mit dem angesagten Text zeigt; jedes Zeigen ist eine Ansage.
class Ansage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    QString text;
};

class Ansagezugang : public QAccessibleWidget {
public:
    explicit Ansagezugang(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<Ansage*>(widget())->text : QString();
    }
};

QAccessibleInterface* fabrik(const QString& klasse, QObject* objekt) {
    if (objekt && objekt->objectName() == QLatin1String("paukaroAnsage") &&
        klasse == QLatin1String("QWidget"))
        return new Ansagezugang(static_cast<QWidget*>(objekt));
    if (objekt && objekt->objectName() == QLatin1String("paukaroGruppe") &&
        klasse == QLatin1String("QWidget"))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Grouping);
    if (!objekt || !objekt->isWidgetType() || !objekt->property(Angemeldet).toBool())
        return nullptr;
    // Nur fuer die Klasse des Fensters selbst, nicht fuer ihre Basisklassen.
    if (klasse != QLatin1String(objekt->metaObject()->className())) return nullptr;
    auto* w = static_cast<QWidget*>(objekt);
    const bool dialog = w->windowType() == Qt::Dialog || qobject_cast<QDialog*>(w);
    return new Fensterzugang(w, dialog ? QAccessible::Dialog : QAccessible::Window);
}
// Ein Fokusereignis eines Widgets in einem verborgenen Fenster: Qt meldet es,
// wenn der Fenstermanager ein Fenster noch einmal aktiviert, das das Programm
// gerade schliesst (nach einer Rueckfrage beim Schliessen), und ein
// Bildschirmleser saehe dann eine letzte Zeile eines Fensters, das es nicht
// mehr gibt. Alle anderen Ereignisse gehen unveraendert weiter.
void weiterleiten(QAccessibleEvent* ereignis);

void filter(QAccessibleEvent* ereignis) {
    if (ereignis->type() == QAccessible::Focus) {
        auto* w = qobject_cast<QWidget*>(ereignis->object());
        if (w && !w->window()->isVisible()) return;
    }
    weiterleiten(ereignis);
}

void weiterleiten(QAccessibleEvent* ereignis) {
    // Ohne Filter geht ein Ereignis an die Barrierefreiheit der Plattform.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(ereignis);
    QAccessible::installUpdateHandler(filter);
}

} // namespace

void Zugang::FensterAnmelden(QWidget* fenster) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fabrik);
        QAccessible::installUpdateHandler(filter);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    fenster->setProperty(Angemeldet, true);
}

void Zugang::Ansagen(QWidget* fenster, const QString& text) {
    auto* ansage =
        fenster->findChild<Ansage*>(QStringLiteral("paukaroAnsage"), Qt::FindDirectChildrenOnly);
    if (!ansage) {
        ansage = new Ansage(fenster);
        ansage->setObjectName(QStringLiteral("paukaroAnsage"));
        ansage->setGeometry(0, 0, 1, 1);
        ansage->setFocusPolicy(Qt::NoFocus);
    }
    ansage->hide();
    ansage->text = text;
    ansage->show();
}

void Zugang::Gesperrt(QWidget* fenster, bool gesperrt) {
    if (fenster->property(Sperre).toBool() == gesperrt) return;
    fenster->setProperty(Sperre, gesperrt);
    QAccessible::State geaendert;
    geaendert.disabled = true;
    QAccessibleStateChangeEvent ereignis(fenster, geaendert);
    QAccessible::updateAccessibility(&ereignis);
}

#include "Zugang.moc"
