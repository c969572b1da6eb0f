#pragma once

#include "Stringliste.h"

#include <vector>

// Ordnerliste: zeigt ihren offenen Ordner, als absoluter Pfad ohne "/" am Ende
// (ausser der Wurzel "/"), in Zeilen: die Wurzel, jeder Ordner auf dem Weg, der
// offene Ordner selbst, dann seine Unterordner, sortiert wie in einem
// Dateimanager, ohne verborgene (Name mit "." vorn). Die Hervorhebung (die
// Auswahl von Namen) ist vom offenen Ordner getrennt: Pfeiltasten und Maus
// bewegen nur sie, erst ZeileOeffnen oeffnet.
//
// Gelesen werden die Zeilen erst, wenn jemand sie braucht (Zeilen(),
// OffeneZeile(), Auflisten(): die Liste wird gezeigt): ein Ordner mit
// Tausenden von Unterordnern kostet beim Start des Programms nichts. Danach
// liest jedes Oeffnen sie sofort neu.
class Ordnerliste : public Komponente {
public:
    Ordnerliste(QString name, const QString& startordner);

    const QString& Directory() const { return ordner_; }
    // Oeffnet den Ordner t (relativ: zum offenen Ordner). Leer: nichts. Laesst
    // er sich nicht betreten, wirft das den EAFehler, und der Ordner bleibt. Ein
    // Ordner, der sich betreten, aber nicht auflisten laesst, zeigt keine
    // Unterordner. Die Zeilen werden bei jedem Oeffnen neu gelesen.
    void Oeffne(const QString& t);

    struct Zeile {
        QString Pfad;
        int Tiefe; // 0 fuer die Wurzel
    };
    const std::vector<Zeile>& Zeilen() const {
        Auflisten();
        return zeilen_;
    }
    // Die Namen der Zeilen, wie die Liste sie zeigt; ihre Auswahl ist die
    // Hervorhebung. Erst nach Auflisten() (oder Zeilen()) gefuellt: wie die
    // Zeilen ein Zwischenspeicher des offenen Ordners, daher mutable.
    mutable Stringliste Namen;
    // Die Zeile des offenen Ordners.
    int OffeneZeile() const {
        Auflisten();
        return offen_;
    }
    // Liest die Zeilen, falls noch nicht geschehen.
    void Auflisten() const;
    // Oeffnet den Ordner einer Zeile (Doppelklick).
    void ZeileOeffnen(int zeile);

private:
    void zeilenBilden() const;
    QString ordner_;
    // Der Zwischenspeicher: die Zeilen von ordner_, gelesen beim ersten Bedarf.
    mutable std::vector<Zeile> zeilen_;
    mutable int offen_ = 0;
    mutable bool gelistet_ = false; // die Zeilen gehoeren zu ordner_
};
