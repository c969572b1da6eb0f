// Lesen und Schreiben einer grossen Lektion, als Verhaeltnis zu einem blossen
// Lesen derselben Bytes, an "^" in std::string zerlegt, im selben Lauf gemessen.
#include "lektion/Lektion.h"
#include "plattform/Komponenten.h"

#include "Messlektion.h"
#include "lektion/Spaltensatz.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
double basis(const QString& pfad) {
    QElapsedTimer t;
    t.start();
    std::ifstream f(pfad.toStdString(), std::ios::binary);
    std::string zeile;
    std::vector<std::string> felder;
    felder.reserve(800000);
    while (std::getline(f, zeile)) {
        std::size_t a = 0;
        for (std::size_t p; (p = zeile.find('^', a)) != std::string::npos; a = p + 1)
            felder.emplace_back(zeile, a, p - a);
        felder.emplace_back(zeile, a);
    }
    return t.nsecsElapsed() / 1e6;
}

template <class F> double miss(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

double bestes(int n, const std::function<double()>& f) {
    double b = 1e300;
    for (int i = 0; i < n; ++i)
        b = std::min(b, f());
    return b;
}
} // namespace

int main() {
    QTemporaryDir tmp;
    for (int anzahl : {100, 100000}) {
        Spaltensatz quelle;
        MesslektionFuellen(quelle, anzahl);
        const QString pfad = tmp.filePath(QStringLiteral("l%1.lek").arg(anzahl));
        LektionSchreiben(pfad, QStringLiteral("Bench"), *quelle.spalten);

        const double b = bestes(5, [&] { return basis(pfad); });
        const double lesen = bestes(5, [&] {
            Spaltensatz ziel;
            return miss([&] { LektionLesen(pfad, *ziel.spalten, [](const QString&) {}); });
        });
        const double schreiben = bestes(5, [&] {
            return miss([&] { LektionSchreiben(pfad, QStringLiteral("Bench"), *quelle.spalten); });
        });
        std::printf("%7d Eintraege: Basis %8.2f ms | Lesen %8.2f ms (%.2fx, %.3f us/Eintrag) | "
                    "Schreiben %8.2f ms (%.2fx)\n",
                    anzahl, b, lesen, lesen / b, lesen * 1000 / anzahl, schreiben, schreiben / b);
    }
    return 0;
}
