#pragma once

#include <QString>
#include <cstdint>

// Die Einstellungsdatei "glossel.ini" im Ordner des Programms, Sektion "Glossel".
// Kann der Benutzer dort nicht schreiben (systemweit installiert), liegt sie in
// seinem eigenen Ordner ($XDG_CONFIG_HOME/paukaro, sonst ~/.config/paukaro),
// beim ersten Mal kopiert aus der des Programmordners, falls es sie gibt.
// Jeder Zugriff oeffnet die Datei neu; sie bleibt nie offen.
class Einstellungsdatei {
public:
    explicit Einstellungsdatei(const QString& programmordner);

    const QString& Pfad() const { return pfad_; }

    QString LeseText(const QString& schluessel, const QString& vorgabe) const;
    std::int32_t LeseGanzzahl(const QString& schluessel, std::int32_t vorgabe) const;
    // Ein Fehler wirft "nach <Pfad> kann nicht geschrieben werden".
    void SchreibeText(const QString& schluessel, const QString& wert) const;
    void SchreibeGanzzahl(const QString& schluessel, std::int32_t wert) const;

    static const QString Dateiname;
    static const QString Sektion;
    // Die Schluessel der Sektion.
    static const QString Version; // die Version des Programms, das zuletzt schrieb
    static const QString Abfrage; // Abfragerichtung: 0 Wort, 1 Bedeutungen
    static const QString Zufall;  // Reihenfolge: 0 sortiert, 1 zufaellig
    static const QString Path;    // der Lektionsordner

private:
    QString pfad_;
};
