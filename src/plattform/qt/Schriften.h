#pragma once

#include <QFont>
#include <QString>

// Eine Schrift nach Familie und Pixelhoehe. Fehlt die Familie (etwa "Times New
// Roman" unter Linux), waehlt Qt eine passende der gleichen Art; diese Wahl
// geschieht je Familie nur einmal im Programm.
QFont Schrift(const QString& familie, int pixel, bool fett = false, bool kursiv = false);
