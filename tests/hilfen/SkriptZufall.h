#pragma once

#include "plattform/kern/Zufall.h"

#include <QList>
#include <optional>
#include <random>

// Zufall aus einer Warteschlange (jeder Wert unter n genommen; leer: 0);
// zeichnet jedes n auf.
class SkriptZufall : public Zufallsquelle {
public:
    QList<int> Werte;
    QList<int> Gefragt;
    int Gesaet = 0;
    // Ist er gesetzt, zieht eine leere Warteschlange aus ihm.
    std::optional<std::mt19937> Erzeuger;

    void Saeen() override { ++Gesaet; }
    int Unter(int n) override {
        Gefragt << n;
        if (n <= 0) return 0;
        if (Werte.isEmpty() && Erzeuger)
            return std::uniform_int_distribution<int>(0, n - 1)(*Erzeuger);
        const int w = Werte.isEmpty() ? 0 : Werte.takeFirst();
        return w < 0 ? n - 1 : w % n; // -1: das groesste erlaubte
    }
};
