#pragma once

#include "anwendung/Oberflaeche.h"
#include "plattform/QtDialoge.h"
#include "plattform/Zufall.h"

#include <QTemporaryDir>

// Das ganze Programm mit seinen echten Fenstern und Dialogen; der Programmordner
// (mit glossel.ini) ist ein frischer Ordner.
struct Messprogramm {
    QTemporaryDir tmp;
    QtDialoge dialoge;
    Systemzufall zufall;
    Programm p{dialoge, tmp.path() + QStringLiteral("/"), tmp.path(), zufall};
    Oberflaeche o{p};
    Messprogramm() { p.App.BeiBeenden = nullptr; }
    QString Ordner() const { return tmp.path() + QStringLiteral("/"); }
};
