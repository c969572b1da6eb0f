#pragma once

#include "Systemaufrufe.h"

#include <QByteArray>
#include <QList>
#include <optional>
#include <vector>

// Ein Ordner, in den nur dieser Benutzer schreiben und schauen kann: dort liegen
// die Sicherungen alter Fassungen und der Schluessel, mit dem das Programm seine
// Zwischendateien als die eigenen erkennt. Er gilt nur, wenn er dem Benutzer
// gehoert, kein Verweis ist und niemand sonst Rechte an ihm hat. Orte, in der
// Reihenfolge der Wahl: $XDG_STATE_HOME/paukaro (sonst ~/.local/state/paukaro),
// dann $XDG_RUNTIME_DIR/paukaro (fuer Konten ohne beschreibbares Heim).
class Privatordner {
public:
    static QList<QByteArray> Orte();
    // Oeffnet einen der Orte, wenn er sicher ist; mit anlegen wird er angelegt
    // und eine zu offene Rechtemaske des eigenen Ordners auf 0700 gesetzt.
    static std::optional<Privatordner> Oeffnen(const QByteArray& pfad, bool anlegen);
    // Der erste Ort, der sich anlegen laesst.
    static std::optional<Privatordner> ZumSchreiben();
    // Alle vorhandenen Orte, zum Nachsehen (legt nichts an).
    static std::vector<Privatordner> Vorhandene();

    int Ordner() const { return *fd_; }
    const QByteArray& Pfad() const { return pfad_; }
    // Der Schluessel dieses Benutzers an diesem Ort; mit anlegen wird er, wo er
    // fehlt, angelegt. Leer, wo es keinen gibt.
    QByteArray Schluessel(bool anlegen) const;

private:
    Privatordner(Fd fd, QByteArray pfad);
    Fd fd_;
    QByteArray pfad_;
};

// Namen der Zwischendateien: ".paukaro-", 8 Zeichen Zufall und 16 Zeichen, die
// nur mit dem Schluessel des Benutzers zu bilden sind. Ohne Schluessel ein
// zufaelliger Name derselben Form, den nie jemand als eigenen erkennt.
QByteArray ZwischenName();
// Ob der Name mit einem Schluessel des Benutzers gebildet wurde.
bool IstEigenerZwischenName(const QByteArray& name);
