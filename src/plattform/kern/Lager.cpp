#include "Lager.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace {
// Klein genug, dass der Helfer mit dem naechsten fertig ist, bevor das
// laufende voll ist (gemessen: groessere Stuecke luden langsamer).
constexpr std::size_t Stueckgroesse = std::size_t(1) << 20;

std::size_t aufrunden(std::size_t n, std::size_t auf) {
    return (n + auf - 1) / auf * auf;
}

std::size_t seite() {
    static const auto s = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return s;
}

// Richtet jede Seite des Bereichs zum Schreiben ein, als waere sie beschrieben.
void einrichten(char* anfang, std::size_t groesse) {
    if (::madvise(anfang, groesse, MADV_POPULATE_WRITE) == 0) return;
    // Ein Kern vor 5.14 kennt das nicht: dann je Seite ein Byte (der Bereich
    // ist noch leer und gehoert niemandem sonst).
    for (std::size_t i = 0; i < groesse; i += seite())
        static_cast<volatile char*>(anfang)[i] = 0;
}
} // namespace

Lager::Lager() {
    vorratAnlegen();
}

Lager::~Lager() {
    vorratAbwarten();
    if (vorrat_.anfang) ::munmap(vorrat_.anfang, vorrat_.groesse);
    for (const Stueck& s : stuecke_)
        ::munmap(s.anfang, s.groesse);
}

Lager::Stueck Lager::abbilden(std::size_t groesse) {
    void* p = ::mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return {};
    return {static_cast<char*>(p), groesse};
}

void Lager::vorratAbwarten() {
    if (helfer_.joinable()) helfer_.join();
}

void Lager::vorratAnlegen() {
    vorrat_ = abbilden(Stueckgroesse);
    if (!vorrat_.anfang) return;
    try {
        helfer_ = std::thread(einrichten, vorrat_.anfang, vorrat_.groesse);
    } catch (const std::system_error&) {
        // Kein Faden zu haben: dann richtet der Kern die Seiten beim Beschreiben ein.
    }
}

bool Lager::neuesStueck(std::size_t mindestens) {
    vorratAbwarten();
    Stueck s;
    if (vorrat_.anfang && vorrat_.groesse >= mindestens) {
        s = vorrat_;
        vorrat_ = {};
    } else {
        // Ein Text groesser als ein Stueck (oder der Helfer fand keinen Speicher).
        s = abbilden(std::max(Stueckgroesse, aufrunden(mindestens, seite())));
        if (!s.anfang) return false;
    }
    restFreigeben();
    stuecke_.push_back(s);
    frei_ = s.anfang;
    ende_ = s.anfang + s.groesse;
    if (!vorrat_.anfang) vorratAnlegen();
    return true;
}

char* Lager::Nehmen(std::size_t n, std::size_t ausrichtung) {
    const auto platz = [&] {
        const auto f = reinterpret_cast<std::uintptr_t>(frei_);
        return frei_ + (aufrunden(f, ausrichtung) - f);
    };
    if (!frei_ || platz() > ende_ || std::size_t(ende_ - platz()) < n) {
        if (!neuesStueck(n)) return nullptr;
    }
    char* p = platz();
    frei_ = p + n;
    return p;
}

void Lager::Abschliessen() {
    vorratAbwarten();
    if (vorrat_.anfang) ::munmap(vorrat_.anfang, vorrat_.groesse);
    vorrat_ = {};
    restFreigeben();
}

void Lager::restFreigeben() {
    if (!frei_) return;
    // Ab der naechsten Seite ist das laufende Stueck unbenutzt, aber eingerichtet.
    const auto f = reinterpret_cast<std::uintptr_t>(frei_);
    const auto von = aufrunden(f, seite());
    const auto bis = reinterpret_cast<std::uintptr_t>(ende_);
    if (bis > von) (void)::madvise(reinterpret_cast<void*>(von), bis - von, MADV_DONTNEED);
}
