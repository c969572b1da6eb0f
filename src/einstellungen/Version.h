#pragma once

#include <QString>

// Die Version des Programms, wie sie in glossel.ini steht ("Version") und im
// Info-Fenster erscheint.
inline QString Versionskennung() {
    return QStringLiteral("2.0 (26-03-1999)");
}
