/*
 * Blocks user input to one window for as long as the object lives. A filter on the application
 * swallows key, mouse, wheel, touch and tablet events meant for that window's widgets, while
 * paint, focus and close events pass. Menu bar actions are disabled as well, and the destructor
 * restores them and the palettes from what the constructor recorded.
 */
#include "Eingabesperre.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPalette>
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
    for (QMenuBar* leiste : fenster.findChildren<QMenuBar*>()) {
        // Gesperrt gezeichnet wie frei: die Farben des freien Zustands.
        QPalette farben = leiste->palette();
        // Stored before the loop below alters the copy, so the destructor gets the original
        // colours back.
        farben_.append({leiste, farben});
        for (QPalette::ColorRole rolle :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::Light})
            farben.setColor(QPalette::Disabled, rolle, farben.color(QPalette::Active, rolle));
        leiste->setPalette(farben);
        for (QAction* a : leiste->actions())
            if (a->isEnabled()) {
                a->setEnabled(false);
                // Actions already disabled are not recorded and so stay disabled after unlocking.
                gesperrt_ << a;
            }
    }
}

Eingabesperre::~Eingabesperre() {
    for (const QPointer<QAction>& a : std::as_const(gesperrt_))
        if (a) a->setEnabled(true);
    for (const auto& [leiste, farben] : std::as_const(farben_))
        if (leiste) leiste->setPalette(farben);
}

bool Eingabesperre::eventFilter(QObject* objekt, QEvent* ereignis) {
    // The type check must precede the cast; a dialog is its own window() and stays usable.
    return istEingabe(ereignis->type()) && objekt->isWidgetType() &&
           static_cast<QWidget*>(objekt)->window() == &fenster_;
}
