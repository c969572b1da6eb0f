#include "Ausgabe.h"

#include <system_error>

Ausgabe::Ausgabe(const Schreiber& schreibe, bool nebenher)
    : schreibe_(schreibe), speicher_(new char[(nebenher ? Puffer : 1) * Groesse]),
      puffer_(speicher_.get()) {
    if (!nebenher) return;
    try {
        faden_ = std::thread([this] { fadenLaeuft(); });
    } catch (const std::system_error&) {
        // Kein Faden zu haben: dann alles hier, mit dem ersten Puffer.
    }
}

Ausgabe::~Ausgabe() {
    if (!faden_.joinable()) return;
    {
        const std::lock_guard<std::mutex> sperre(sperre_);
        aufhoeren_ = true;
    }
    fadenSignal_.notify_one();
    faden_.join();
}

void Ausgabe::fadenLaeuft() {
    std::unique_lock<std::mutex> sperre(sperre_);
    for (;;) {
        while (geschrieben_ == uebergeben_ && !aufhoeren_) {
            fadenWartet_ = true;
            fadenSignal_.wait(sperre);
            fadenWartet_ = false;
        }
        // Aufhoeren heisst nach Ende: nichts mehr offen; sonst ein Abbruch, und
        // was noch wartet, wird nicht mehr geschrieben.
        if (aufhoeren_) return;
        const Stueck s = stuecke_[geschrieben_ % Puffer];
        const bool schreiben = !fehler_;
        sperre.unlock();
        std::exception_ptr fehler;
        if (schreiben) {
            try {
                schreibe_(s.daten, s.n);
            } catch (...) {
                fehler = std::current_exception();
            }
        }
        sperre.lock();
        if (fehler) fehler_ = fehler;
        ++geschrieben_;
        if (aufruferWartet_ && uebergeben_ - geschrieben_ <= aufruferBis_)
            aufruferSignal_.notify_one();
    }
}

void Ausgabe::warte(std::unique_lock<std::mutex>& sperre, qint64 offen) {
    while (uebergeben_ - geschrieben_ > offen && !fehler_) {
        aufruferBis_ = offen;
        aufruferWartet_ = true;
        aufruferSignal_.wait(sperre);
        aufruferWartet_ = false;
    }
    if (fehler_) std::rethrow_exception(fehler_);
}

void Ausgabe::weitergeben(const char* daten, qsizetype n, bool imPuffer) {
    if (!faden_.joinable()) {
        schreibe_(daten, n);
        return;
    }
    std::unique_lock<std::mutex> sperre(sperre_);
    if (fehler_) std::rethrow_exception(fehler_);
    stuecke_[uebergeben_ % Puffer] = {daten, n};
    ++uebergeben_;
    if (fadenWartet_) fadenSignal_.notify_one();
    // Ein Stueck ausserhalb der Puffer gehoert dem Aufrufer nur bis zur
    // Rueckkehr: warten, bis es geschrieben ist. Sonst nur, wenn alle Puffer
    // unterwegs sind, und dann, bis die Haelfte frei ist: so weckt der Faden den
    // Aufrufer nicht fuer jedes Stueck.
    if (!imPuffer)
        warte(sperre, 0);
    else if (uebergeben_ - geschrieben_ >= Puffer)
        warte(sperre, Puffer / 2);
}

void Ausgabe::leeren() {
    if (voll_ > 0) {
        weitergeben(puffer_, voll_, true);
        // Nebenher geht es im naechsten Puffer weiter (warte hat ihn frei gemacht).
        if (faden_.joinable()) puffer_ = speicher_.get() + (uebergeben_ % Puffer) * Groesse;
    }
    voll_ = 0;
}

void Ausgabe::Ende() {
    leeren();
    if (!faden_.joinable()) return;
    {
        std::unique_lock<std::mutex> sperre(sperre_);
        warte(sperre, 0);
        aufhoeren_ = true;
    }
    fadenSignal_.notify_one();
    faden_.join();
}
