#include "Schriften.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {
// Freie Schriften mit denselben Massen wie die erbetenen, in dieser Reihenfolge.
QStringList ersatz(const QString& familie) {
    if (familie.contains(QLatin1String("Courier")))
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                QStringLiteral("FreeMono")};
    if (familie.contains(QLatin1String("Times")))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                QStringLiteral("FreeSerif")};
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
            QStringLiteral("FreeSans")};
}

// Die Familie, die es auf diesem System gibt: die erbetene oder ihr erster
// vorhandener Ersatz. Je Familie nur einmal gesucht: Qt's eigene Suche nach
// einem Ersatz kostet bei jeder Groesse und jedem Schnitt von neuem.
QString vorhanden(const QString& familie) {
    static QHash<QString, QString> gefunden;
    auto it = gefunden.constFind(familie);
    if (it != gefunden.constEnd()) return it.value();
    // Die Liste der Familien einmal holen: hasFamily() loest jedes Mal Aliasse
    // ueber fontconfig auf und kostet so viel wie die Suche selbst.
    static const QStringList alle = QFontDatabase::families();
    QString wahl = familie;
    if (!alle.contains(familie, Qt::CaseInsensitive)) {
        for (const QString& e : ersatz(familie)) {
            if (alle.contains(e, Qt::CaseInsensitive)) {
                wahl = e;
                break;
            }
        }
    }
    gefunden.insert(familie, wahl);
    return wahl;
}
} // namespace

QFont Schrift(const QString& familie, int pixel, bool fett, bool kursiv) {
    QFont f(vorhanden(familie));
    if (familie.contains(QLatin1String("Courier")))
        f.setStyleHint(QFont::TypeWriter);
    else if (familie.contains(QLatin1String("Times")))
        f.setStyleHint(QFont::Serif);
    else
        f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setItalic(kursiv);
    if (familie == QLatin1String("Arial Black")) f.setWeight(QFont::Black);
    return f;
}
