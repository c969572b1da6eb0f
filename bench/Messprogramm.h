#pragma once

#include "anwendung/Oberflaeche.h"
#include "plattform/kern/Zufall.h"
#include "plattform/qt/QtDialoge.h"

#include <QFile>
#include <QTemporaryDir>

// Das ganze Programm mit seinen echten Fenstern und Dialogen; der Programmordner
// (mit glossel.ini) ist ein frischer Ordner.
struct Messprogramm {
    // Mit ini: diese glossel.ini liegt schon da, wenn das Programm startet.
    explicit Messprogramm(const QByteArray& ini = {}) : iniDa(iniSchreiben(tmp, ini)) {
        p.App.BeiBeenden = nullptr;
    }
    QTemporaryDir tmp;
    bool iniDa;
    QtDialoge dialoge;
    Systemzufall zufall;
    Programm p{dialoge, tmp.path() + QStringLiteral("/"), tmp.path(), zufall};
    Oberflaeche o{p};
    QString Ordner() const { return tmp.path() + QStringLiteral("/"); }

private:
    static bool iniSchreiben(const QTemporaryDir& ordner, const QByteArray& ini) {
        if (ini.isEmpty()) return false;
        QFile datei(ordner.filePath(QStringLiteral("glossel.ini")));
        return datei.open(QIODevice::WriteOnly) && datei.write(ini) == ini.size();
    }
};
