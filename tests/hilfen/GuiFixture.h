#pragma once

#include "ProgrammFixture.h"
#include "anwendung/Oberflaeche.h"
#include "plattform/qt/Fensterbindung.h"

#include <QApplication>
#include <QtTest>

// Ein Programm mit seinen echten Fenstern, das Hauptfenster gezeigt und aktiv.
struct GuiFixture : ProgrammFixture {
    explicit GuiFixture(const QByteArray& ini = QByteArray("<fehlt>"),
                        Dialoge* echteDialoge = nullptr)
        : ProgrammFixture(ini, echteDialoge), o(*p) {
        // QCoreApplication::exit liesse jede spaetere Ereignisschleife sofort enden.
        p->App.BeiBeenden = nullptr;
        p->Starten();
        if (!aktiv(&o.Hauptseite)) qWarning("Hauptfenster nicht aktiv");
    }
    // Die Offscreen-Plattform aktiviert ein wieder gezeigtes Fenster nicht immer selbst.
    [[nodiscard]] static bool aktiv(QWidget* w) {
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }
    static QString fokus() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Eine Taste an das Feld mit dem Fokus, wie von der Tastatur.
    static void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    static void tippe(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    Oberflaeche o;
};
