#pragma once

#include "SkriptDialoge.h"
#include "SkriptZufall.h"
#include "Spalten.h"
#include "anwendung/Programm.h"
#include "plattform/kern/Zufall.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

// Ein ganzes Programm ohne Oberflaeche, mit Programmordner "prog/" und einem
// Lektionsordner "lektionen/" in einem frischen Ordner.
struct ProgrammFixture {
    // Mit echteDialoge zeigt das Programm die echten Qt-Dialoge statt der Skriptdialoge.
    explicit ProgrammFixture(const QByteArray& ini = QByteArray("<fehlt>"),
                             Dialoge* echteDialoge = nullptr) {
        QDir(tmp.path()).mkpath(QStringLiteral("prog"));
        QDir(tmp.path()).mkpath(QStringLiteral("lektionen"));
        if (ini != "<fehlt>") DateiSchreiben(Ini(), ini);
        p = std::make_unique<Programm>(echteDialoge ? *echteDialoge : dialoge, Programmordner(),
                                       tmp.path(), zufall);
    }

    QString Programmordner() const { return tmp.path() + QStringLiteral("/prog/"); }
    QString Ini() const { return Programmordner() + QStringLiteral("glossel.ini"); }
    QString Lektion(const QString& name) const {
        return tmp.path() + QStringLiteral("/lektionen/") + name;
    }

    // Sichtbar/aktiviert der fuenf Fenster: je "Sa", "S-", "-a" oder "--".
    QString Zustand() const {
        QStringList r;
        for (Formular* f : p->App.Formulare())
            r << QString(f->Visible() ? QLatin1Char('S') : QLatin1Char('-')) +
                     (f->Enabled() ? QLatin1Char('a') : QLatin1Char('-'));
        return r.join(QLatin1Char(' '));
    }

    QTemporaryDir tmp;
    SkriptDialoge dialoge;
    SkriptZufall zufall;
    std::unique_ptr<Programm> p;
};
