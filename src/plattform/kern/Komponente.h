#pragma once

#include <QString>
#include <functional>

// Die Bausteine eines Fensters als einfache Datensaetze. Sie sind die einzige
// Quelle der Wahrheit: die Logik aendert sie, die Qt-Anbindung zeigt sie an
// (ueber den Rueckruf Anzeigen) und schreibt Benutzereingaben zurueck.
// Eine Zuweisung des schon vorhandenen Wertes aendert nichts und meldet nichts.

class Komponente {
public:
    explicit Komponente(QString name) : name_(std::move(name)) {}
    virtual ~Komponente() = default;
    Komponente(const Komponente&) = delete;
    Komponente& operator=(const Komponente&) = delete;

    const QString& Name() const { return name_; }

    // Von der Anbindung gesetzt: zeigt den neuen Zustand im Widget.
    std::function<void()> Anzeigen;

protected:
    void melde() const {
        if (Anzeigen) Anzeigen();
    }

private:
    QString name_;
};
