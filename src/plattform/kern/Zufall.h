#pragma once

#include <random>

// Zufallszahlen: gleichverteilt unter n, 0 fuer n = 0. Das Programm saet bei
// jedem Laden einer Lektion neu aus der Tageszeit; Tests setzen eine eigene Quelle.
class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;
    virtual void Saeen() = 0;
    virtual int Unter(int n) = 0;
};

class Systemzufall : public Zufallsquelle {
public:
    void Saeen() override;
    int Unter(int n) override;

private:
    std::mt19937 erzeuger_;
};

// Feste Folge aus einem Startwert; Saeen beginnt sie von vorn.
class FesterZufall : public Zufallsquelle {
public:
    explicit FesterZufall(unsigned startwert) : startwert_(startwert), erzeuger_(startwert) {}
    void Saeen() override { erzeuger_.seed(startwert_); }
    int Unter(int n) override;

private:
    unsigned startwert_;
    std::mt19937 erzeuger_;
};
