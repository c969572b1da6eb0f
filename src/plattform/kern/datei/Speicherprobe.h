#pragma once

#include <functional>

// Die Schritte eines Speicherns, an denen Tests den Prozess anhalten koennen.
enum class Speicherschritt {
    Angelegt,             // die neue Datei ist angelegt, noch leer
    Geschrieben,          // die neue Fassung ist vollstaendig auf der Platte
    Benannt,              // sie hat ihren kurzen Namen, gleich wird umbenannt
    Umbenannt,            // sie steht unter dem Namen der Datei
    SicherungAngelegt,    // an Ort und Stelle: die Kopie der alten Fassung liegt bereit
    HalbGeschrieben,      // an Ort und Stelle: die Haelfte der neuen Bytes ist geschrieben
    SicherungGeschrieben, // die Kopie ist geschrieben, hat aber noch keinen Namen
    Zurueckgelegt,        // Wiederherstellen: die Haelfte der alten Bytes liegt wieder
    SicherungGefunden,    // Nachsehen: eine Sicherung der Datei ist offen, noch nicht gesperrt
};

// Die kleine Schnittstelle, ueber die Tests ein Speichern beobachten und
// anhalten: jeder Schritt, jedes fsync (mit seinem Deskriptor), ein Dateisystem
// ohne O_TMPFILE oder ohne Sperren (flock), und wie lange auf ein anderes
// laufendes Speichern derselben Datei gewartet wird.
struct Speicherprobe {
    std::function<void(Speicherschritt)> schritt;
    std::function<void(int fd)> gesichert;
    bool ohneUnbenannteDateien = false;
    bool ohneSperren = false;
    int wartezeitMs = 5000;

    // Was das Speichern fragt; ohne Probe das Verhalten des echten Programms.
    static void Schritt(Speicherschritt s);
    static void Gesichert(int fd);
    static bool OhneUnbenannteDateien();
    static bool OhneSperren();
    static int WartezeitMs();
};

// Setzt die Probe fuer alle folgenden Aufrufe (nullptr: keine).
void SetzeSpeicherprobe(const Speicherprobe* probe);
