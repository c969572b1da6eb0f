#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

// Was ein Fenster gerade ansagt (Zugang::Ansagen): der Text seiner sichtbaren
// Benachrichtigung, wie ein Bildschirmleser ihn liest; leer, wenn keine.
inline QString Angesagt(QWidget* fenster) {
    QWidget* a = fenster->findChild<QWidget*>(QStringLiteral("paukaroAnsage"));
    QAccessibleInterface* i = a ? QAccessible::queryAccessibleInterface(a) : nullptr;
    return i && a->isVisible() && i->role() == QAccessible::Notification
               ? i->text(QAccessible::Name)
               : QString();
}
