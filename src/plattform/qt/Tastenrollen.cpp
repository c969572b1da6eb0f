/*
 * Gives one window its keyboard rules through an event filter on the whole application. The window
 * registers its buttons in two lists; eventFilter() chooses a button by key and focus, and
 * druecke() clicks it if it can be used. rahmenZeigen() updates the default frame when a default
 * button is added or the focus moves within the window.
 */
#include "Tastenrollen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

Tastenrollen::Tastenrollen(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        if (jetzt && jetzt->window() == fenster_) rahmenZeigen();
    });
}

void Tastenrollen::Standardknopf(QAbstractButton* knopf) {
    // The lists hold QPointers: a button deleted later reads as null, and druecke() passes over
    // it.
    standard_ << knopf;
    rahmenZeigen();
}

void Tastenrollen::rahmenZeigen() {
    // Den Rahmen des Standardknopfs traegt der Knopf, den Enter drueckt: der
    // fokussierte Knopf, sonst der erste Standardknopf.
    auto* enterKnopf = qobject_cast<QPushButton*>(fenster_->focusWidget());
    if (!enterKnopf && !standard_.isEmpty())
        enterKnopf = qobject_cast<QPushButton*>(standard_.constFirst().data());
    for (QPushButton* k : fenster_->findChildren<QPushButton*>())
        if (k->isDefault() != (k == enterKnopf)) k->setDefault(k == enterKnopf);
}

void Tastenrollen::Abbruchknopf(QAbstractButton* knopf) {
    abbruch_ << knopf;
}

// Returns false without a click, so that callers can try the next button. A click may close the
// window, so callers return right after true.
bool Tastenrollen::druecke(QAbstractButton* knopf) {
    if (!knopf || !knopf->isVisible() || !knopf->isEnabled()) return false;
    knopf->click();
    return true;
}

namespace {
// A doubled ampersand stands for a literal one and is skipped as a pair: "A && &B" gives 'B'.
// Without an access letter the result is a null QChar, which matches no typed letter.
QChar zugriffsbuchstabe(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
        ++i;
    }
    return {};
}
} // namespace

bool Tastenrollen::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress || !objekt->isWidgetType()) return false;
    auto* ziel = static_cast<QWidget*>(objekt);
    if (ziel->window() != fenster_) return false;
    // Nur beim ersten Zustellen an das Feld mit dem Fokus, nicht noch einmal,
    // wenn die Taste von dort an die Eltern weitergereicht wird.
    QWidget* fokus = fenster_->focusWidget();
    if (ziel != (fokus ? fokus : fenster_)) return false;

    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    // Enter on the number pad carries KeypadModifier, which must not count as a held modifier.
    const Qt::KeyboardModifiers mods = taste->modifiers() & ~Qt::KeypadModifier;
    const bool mehrzeilig = qobject_cast<QPlainTextEdit*>(fokus) || qobject_cast<QTextEdit*>(fokus);
    auto* fokusKnopf = qobject_cast<QAbstractButton*>(fokus);

    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mehrzeilig) return false;
        // Mit Umschalt, Strg oder Alt zaehlt Enter nicht, auch nicht fuer
        // einen Standardknopf, der es sonst selbst naehme.
        if (mods != Qt::NoModifier) return qobject_cast<QPushButton*>(fokus) != nullptr;
        if (qobject_cast<QPushButton*>(fokus)) {
            // Enter is consumed even if the focused button could not be pressed, so no default
            // button is triggered in its place.
            druecke(fokusKnopf);
            return true;
        }
        for (const auto& k : standard_)
            if (druecke(k)) return true;
        return false;
    case Qt::Key_Escape:
        if (mods != Qt::NoModifier || mehrzeilig) return false;
        for (const auto& k : abbruch_)
            if (druecke(k)) return true;
        return false;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        // Auf einem Knopf bewegen die Pfeiltasten den Fokus in der Tab-Reihenfolge.
        if (!qobject_cast<QPushButton*>(fokus) || mods != Qt::NoModifier) return false;
        const bool vor = taste->key() == Qt::Key_Right || taste->key() == Qt::Key_Down;
        QKeyEvent tab(QEvent::KeyPress, vor ? Qt::Key_Tab : Qt::Key_Backtab,
                      vor ? Qt::NoModifier : Qt::ShiftModifier);
        // The sent key passes through this filter again; having no text, it leaves at the length
        // check below and reaches the button.
        QApplication::sendEvent(fokus, &tab);
        return true;
    }
    default:
        break;
    }

    // Letters count only while a button has the focus, since in a text field they are input. Shift
    // is allowed for capitals.
    if (!fokusKnopf || (mods & ~Qt::ShiftModifier) != Qt::NoModifier) return false;
    const QString text = taste->text();
    if (text.size() != 1 || !text[0].isLetterOrNumber()) return false;
    const QChar buchstabe = text[0].toUpper();
    for (QPushButton* k : fenster_->findChildren<QPushButton*>()) {
        if (zugriffsbuchstabe(k->text()) == buchstabe && druecke(k)) return true;
    }
    return false;
}
