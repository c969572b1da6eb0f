#pragma once

#include "Lektion.h"
#include "plattform/kern/Komponenten.h"

#include <array>
#include <memory>

// Acht eigene Stringlisten mit ihren Lektionsspalten: eine Lektion ohne Fenster
// (fuer Tests und Messungen).
struct Spaltensatz {
    Spaltensatz() {
        std::array<Stringliste*, Eintrag::FelderAnzahl> z{};
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k) {
            listen[k] = std::make_unique<Stringliste>(QString());
            z[k] = listen[k].get();
        }
        spalten = std::make_unique<Lektionsspalten>(z);
    }
    std::array<std::unique_ptr<Stringliste>, Eintrag::FelderAnzahl> listen;
    std::unique_ptr<Lektionsspalten> spalten;
};
