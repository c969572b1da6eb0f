/*
 * Reads and writes whole files for tests: a file that cannot be opened reads as "<fehlt>", while a
 * target that cannot be created ends the run.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray DateiInhalt(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<fehlt>");
    return f.readAll();
}

inline void DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("kann %s nicht anlegen", qPrintable(pfad));
    f.write(inhalt);
}
