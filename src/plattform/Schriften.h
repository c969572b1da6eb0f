#pragma once

#include <QFont>
#include <QString>

// Eine Schrift nach Familie und Pixelhoehe. Fehlt die Familie (etwa "Times New
// Roman" unter Linux), waehlt Qt eine passende der gleichen Art.
inline QFont Schrift(const QString& familie, int pixel, bool fett = false, bool kursiv = false) {
    QFont f(familie);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setItalic(kursiv);
    if (familie.contains(QLatin1String("Courier")))
        f.setStyleHint(QFont::TypeWriter);
    else if (familie.contains(QLatin1String("Times")))
        f.setStyleHint(QFont::Serif);
    else
        f.setStyleHint(QFont::SansSerif);
    if (familie == QLatin1String("Arial Black")) f.setWeight(QFont::Black);
    return f;
}
