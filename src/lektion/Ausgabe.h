#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Sammelt die Bytes einer Datei in festen Puffern und gibt sie in grossen
// Stuecken an schreibe weiter: das Speichern braucht so nie die ganze Datei im
// Speicher. Nebenher (fuer grosse Dateien) schreibt ein zweiter Faden die vollen
// Puffer weg, waehrend der Aufrufer die naechsten fuellt: Kodieren und Schreiben
// kosten dann zusammen kaum mehr als das langsamere von beiden. Es sind mehrere
// Puffer, damit keiner auf das Aufwachen des anderen wartet, solange der
// Schreiber noch etwas vor sich hat. schreibe wird auch nebenher nur
// nacheinander aufgerufen, nie gleichzeitig; was es wirft, wirft das naechste
// Leeren oder Ende beim Aufrufer, und danach schreibt es nichts mehr.
class Ausgabe {
public:
    using Schreiber = std::function<void(const char*, qsizetype)>;
    // Ein Stueck; klein genug, dass die Puffer selbst kaum Seiten frischen
    // Speichers kosten.
    static constexpr qsizetype Groesse = 128 << 10;

    Ausgabe(const Schreiber& schreibe, bool nebenher);
    // Ohne Ende (eine Ausnahme beim Erzeugen): der Faden hoert auf, ohne weiter zu
    // schreiben, und was schreibe warf, geht verloren.
    ~Ausgabe();
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;

    // Mindestens n freie Bytes (n <= Groesse) ab dem Zeiger; was dort
    // hineingeschrieben ist, gilt mit Gefuellt(bis).
    char* Platz(qsizetype n) {
        if (voll_ + n > Groesse) leeren();
        return puffer_ + voll_;
    }
    void Gefuellt(const char* bis) { voll_ = bis - puffer_; }

    void Anhaengen(const char* daten, qsizetype n) {
        if (voll_ + n > Groesse) leeren();
        if (n > Groesse) {
            weitergeben(daten, n, false);
            return;
        }
        std::memcpy(puffer_ + voll_, daten, static_cast<size_t>(n));
        voll_ += n;
    }
    // Gibt den Rest weiter und wartet, bis alles geschrieben ist.
    void Ende();

private:
    static constexpr int Puffer = 8; // nebenher; sonst einer

    void leeren();
    // Ein fertiges Stueck an schreibe, im Faden oder hier; imPuffer: der gerade
    // gefuellte Puffer (sonst wird gewartet, bis es geschrieben ist).
    void weitergeben(const char* daten, qsizetype n, bool imPuffer);
    // Wartet unter der Sperre, bis hoechstens offen Stuecke noch ungeschrieben
    // sind; wirft, was schreibe warf.
    void warte(std::unique_lock<std::mutex>& sperre, qint64 offen);
    void fadenLaeuft();

    const Schreiber& schreibe_;
    // Ohne Nullen: jedes Byte wird vor dem Lesen geschrieben.
    std::unique_ptr<char[]> speicher_;
    char* puffer_;
    qsizetype voll_ = 0;

    // Nebenher: Stueck i liegt in stuecke_[i % Puffer]; uebergeben_ zaehlt, was
    // der Aufrufer weitergab, geschrieben_, was der Faden erledigt hat.
    struct Stueck {
        const char* daten = nullptr;
        qsizetype n = 0;
    };
    std::thread faden_;
    std::mutex sperre_;
    std::condition_variable fadenSignal_, aufruferSignal_;
    Stueck stuecke_[Puffer];
    qint64 uebergeben_ = 0, geschrieben_ = 0;
    qint64 aufruferBis_ = 0; // der Aufrufer wartet, bis hoechstens so viele offen sind
    bool fadenWartet_ = false, aufruferWartet_ = false;
    bool aufhoeren_ = false;
    std::exception_ptr fehler_;
};
