/*
 * Both sources share one helper, each advancing its own Mersenne Twister.
 */
#include "Zufall.h"

#include <QTime>

namespace {
int unter(std::mt19937& e, int n) {
    // For n = 0 the range would be 0 to -1, which the distribution forbids.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(e);
}
} // namespace

void Systemzufall::Saeen() {
    erzeuger_.seed(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()));
}

int Systemzufall::Unter(int n) {
    return unter(erzeuger_, n);
}

int FesterZufall::Unter(int n) {
    return unter(erzeuger_, n);
}
