#pragma once

#include "Dialoge.h"

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

class Formular;

// Das Anwendungsobjekt: Titel, Dialoge, der Schutz um jede Ereignisbehandlung
// und das Ende des Programms.
class Anwendung {
public:
    explicit Anwendung(Dialoge& dialoge) : dialoge_(dialoge) {}

    QString Title = QStringLiteral("Paukaro");
    Dialoge& Dialog() const { return dialoge_; }

    // Text des Fehlerfensters: die Meldung, mit "." wenn ihr letztes Zeichen
    // hinter "." einsortiert.
    static QString Fehlertext(const QString& meldung);
    void ZeigeFehler(const std::exception& e);

    // Fuehrt eine Ereignisbehandlung aus. Ein Fehler beendet sie an Ort und
    // Stelle, wird gemeldet, und das Programm geht weiter. Ergebnis: ohne Fehler.
    template <class F> bool Schuetze(F&& behandlung) noexcept {
        try {
            behandlung();
            return true;
        } catch (const std::exception& e) {
            meldeSicher(e);
        } catch (...) {
            meldeSicher(std::runtime_error("Unbekannter Fehler"));
        }
        return false;
    }

    // Alle Formulare in der Reihenfolge ihrer Erzeugung.
    const std::vector<Formular*>& Formulare() const { return formulare_; }
    void Angemeldet(Formular* f) { formulare_.push_back(f); }

    // Das Hauptformular: sein Schliessen beendet das Programm.
    Formular* Hauptformular = nullptr;
    bool Beendet() const { return beendet_; }
    void Beenden();
    // Von der Anbindung gesetzt: beendet die Ereignisschleife.
    std::function<void()> BeiBeenden;

private:
    void meldeSicher(const std::exception& e) noexcept;
    Dialoge& dialoge_;
    bool beendet_ = false;
    std::vector<Formular*> formulare_;
};
