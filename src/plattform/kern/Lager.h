#pragma once

#include <cstddef>
#include <thread>
#include <vector>

// Speicher fuer die Texte einer langen Liste, die am Stueck angehaengt wird
// (eine grosse Lektion wird geladen), in Stuecken von einem MiB. Frisch
// belegter Speicher kostet beim ersten Beschreiben je Seite eine Anforderung
// an den Kern (auf einer virtuellen Maschine oft auch an deren Wirt); bei einer
// Million Eintraegen war das der groesste Teil der Ladezeit. Darum richtet ein
// Helfer im Hintergrund das naechste Stueck schon ganz ein, waehrend das
// laufende gefuellt wird. Was zuletzt genommen wurde, kann am Ende ohne Kopie
// wachsen. Einzelnes wird nie zurueckgegeben, nur das Ganze mit dem Lager.
// Nur aus einem Faden zu benutzen (wie die Liste selbst).
class Lager {
public:
    // Der Helfer beginnt gleich mit dem ersten Stueck.
    Lager();
    Lager(const Lager&) = delete;
    Lager& operator=(const Lager&) = delete;
    ~Lager();

    // n Bytes, auf ausrichtung (eine Zweierpotenz bis 64) ausgerichtet;
    // nullptr, wenn der Kern keinen Speicher gibt (dann nimmt der Aufrufer den
    // gewoehnlichen).
    char* Nehmen(std::size_t n, std::size_t ausrichtung = 1);
    // Verlaengert das zuletzt Genommene [p, p + alt) auf neu Bytes, wenn es
    // dahinter Platz hat; sonst false (p bleibt, wie es ist).
    bool Verlaengern(char* p, std::size_t alt, std::size_t neu) {
        if (p + alt != frei_ || neu < alt || std::size_t(ende_ - p) < neu) return false;
        frei_ = p + neu;
        return true;
    }
    // Vorerst kommt nichts dazu: gibt das vorbereitete Stueck und den
    // unbenutzten Rest des laufenden dem Kern zurueck.
    void Abschliessen();

private:
    struct Stueck {
        char* anfang = nullptr;
        std::size_t groesse = 0;
    };
    static Stueck abbilden(std::size_t groesse);
    bool neuesStueck(std::size_t mindestens);
    void vorratAnlegen();
    // Gibt die eingerichteten, aber unbenutzten Seiten hinter frei_ zurueck.
    void restFreigeben();
    void vorratAbwarten();

    std::vector<Stueck> stuecke_; // alle genommenen Stuecke, das laufende zuletzt
    char* frei_ = nullptr;        // der freie Platz im laufenden Stueck
    char* ende_ = nullptr;
    Stueck vorrat_;      // das naechste, vom Helfer eingerichtet
    std::thread helfer_; // richtet vorrat_ ein; fertig, wenn abgewartet
};
