#pragma once

#include "Dateihilfen.h"

#include "lektion/Lektion.h"
#include "lektion/Spaltensatz.h"
#include "plattform/kern/Komponenten.h"

#include <QFile>
#include <QStringList>
#include <memory>

// Acht Spalten fuer Tests, wie sie ein Fenster haelt.
struct TestSpalten : Spaltensatz {
    // Jeder Eintrag als seine acht Felder, mit "|" verbunden.
    QStringList Eintraege() const {
        QStringList ergebnis;
        for (int i = 0; i < spalten->Anzahl(); ++i) {
            const Eintrag e = spalten->Holen(i);
            ergebnis << QStringList(e.Felder.begin(), e.Felder.end()).join(QLatin1Char('|'));
        }
        return ergebnis;
    }

    void Anhaengen(const QStringList& felder) {
        Eintrag e;
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
            e.Felder[k] = felder.value(k);
        spalten->Anhaengen(e);
    }
};
