/*
 * Swallows keyboard, mouse button, wheel, touch and tablet input for one window through a filter
 * on the whole application, from construction until the object is destroyed.
 */
#include "Eingabesperre.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
bool istEingabe(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

Eingabesperre::Eingabesperre(QWidget& fenster) : QObject(&fenster), fenster_(fenster) {
    qApp->installEventFilter(this);
}

bool Eingabesperre::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Paint and focus events pass, so the window keeps drawing. An application filter also sees
    // objects that are no widgets, so isWidgetType() must precede the cast.
    return istEingabe(ereignis->type()) && objekt->isWidgetType() &&
           static_cast<QWidget*>(objekt)->window() == &fenster_;
}
