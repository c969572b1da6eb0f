/*
 * Brings caught exceptions to the user and ends the program: Schuetze calls meldeSicher, which
 * tries ZeigeFehler and falls back to stderr.
 */
#include "Anwendung.h"

#include "Fehler.h"

#include <cstdio>

QString Anwendung::Fehlertext(const QString& meldung) {
    // A text ending in ")" such as ListenFehler's stays as it is, since ")" sorts before "."; one
    // ending in a letter gets the full stop.
    if (!meldung.isEmpty() && meldung.back() > QLatin1Char('.')) return meldung + QLatin1Char('.');
    return meldung;
}

void Anwendung::ZeigeFehler(const std::exception& e) {
    const auto* f = dynamic_cast<const Fehler*>(&e);
    const QString meldung = f ? f->Meldung() : QString::fromLocal8Bit(e.what());
    dialoge_.Fehlermeldung(Title, Fehlertext(meldung));
}

void Anwendung::meldeSicher(const std::exception& e) noexcept {
    try {
        ZeigeFehler(e);
    } catch (const std::exception& weiter) {
        // Das Fehlerfenster selbst ist gescheitert: wenigstens auf stderr.
        std::fprintf(stderr, "Paukaro: %s (%s)\n", e.what(), weiter.what());
    } catch (...) {
        std::fprintf(stderr, "Paukaro: %s\n", e.what());
    }
}

void Anwendung::Beenden() {
    if (beendet_) return;
    // Set before the callback, so that a Beenden() called from within BeiBeenden returns at once.
    beendet_ = true;
    if (BeiBeenden) BeiBeenden();
}
