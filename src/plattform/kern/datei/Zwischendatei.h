#pragma once

#include "Systemaufrufe.h"

#include <QByteArray>
#include <sys/types.h>

// Eine neue Datei, die erst ganz geschrieben wird und dann ihren Namen bekommt:
// unbenannt im Ordner angelegt (O_TMPFILE), wo das Dateisystem es kann, sonst
// unter einem Zwischennamen (Privatordner.h), den nur dieser Benutzer bilden
// kann. Solange ein Prozess an ihr arbeitet, haelt er eine Sperre auf ihr. Was
// nicht uebergeben wurde, verwirft der Destruktor (wie QSaveFile).
class Zwischendatei {
public:
    // Legt sie im Ordner (einem offenen Deskriptor) an; wirft Systemfehler.
    static Zwischendatei Anlegen(int ordner, mode_t modus);
    ~Zwischendatei();
    Zwischendatei(Zwischendatei&& andere) noexcept;
    Zwischendatei& operator=(Zwischendatei&&) = delete;

    int Datei() const { return *fd_; }
    // Gibt ihr diesen Namen im Ordner, ohne je eine andere Datei zu ersetzen;
    // wirft Systemfehler (EEXIST, wenn es den Namen schon gibt).
    void Benennen(const QByteArray& name);
    // Gibt ihr einen Zwischennamen, wenn sie noch keinen hat.
    void Zwischenbenennen();
    // Benennt sie ueber den Namen ziel im Ordner um; danach gehoert sie dem Ziel.
    void Ersetze(const QByteArray& ziel);
    // Sie bleibt, wie sie heisst; der Deskriptor bleibt offen und gesperrt.
    void Uebergeben() { name_.clear(); }

private:
    Zwischendatei(Fd ordner, Fd fd, QByteArray name);
    Fd ordner_;
    Fd fd_;
    QByteArray name_; // leer, solange sie unbenannt ist
};

// Entfernt aus dem Ordner, was ein abgebrochenes Speichern dieses Benutzers
// zurueckliess: Zwischendateien mit einem eigenen Namen, die ihm gehoeren und an
// denen kein Prozess mehr arbeitet. Alles andere bleibt.
void ZwischendateienAufraeumen(int ordner);
