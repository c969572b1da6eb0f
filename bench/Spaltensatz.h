/*
 * Creates one Stringliste per Eintrag field and a Lektionsspalten over raw pointers to them.
 */
#pragma once

#include "lektion/Lektion.h"
#include "plattform/Komponenten.h"

#include <array>
#include <memory>

// Acht Stringlisten mit ihren Lektionsspalten, fuer die Messungen.
struct Spaltensatz {
    Spaltensatz() {
        std::array<Stringliste*, Eintrag::FelderAnzahl> z{};
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k) {
            l[k] = std::make_unique<Stringliste>(QString());
            z[k] = l[k].get();
        }
        s = std::make_unique<Lektionsspalten>(z);
    }
    std::array<std::unique_ptr<Stringliste>, Eintrag::FelderAnzahl> l;
    // Declared after l and so destroyed first, while the lists behind its pointers still exist.
    std::unique_ptr<Lektionsspalten> s;
};
