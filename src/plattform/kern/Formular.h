#pragma once

#include <QString>

class Anwendung;
class Komponente;

// Die Anbindung eines Formulars an sein Qt-Fenster.
class FormularBeobachter {
public:
    virtual ~FormularBeobachter() = default;
    virtual void ZustandGeaendert() = 0; // Titel, sichtbar, aktiviert
    virtual void NachVorn() = 0;
    virtual void FokusSetzen(Komponente* ziel) = 0;
};

// Ein Fenster ohne Widgets: Titel, sichtbar, aktiviert, Fokusziel und die
// Fensterregeln. Die Ereignisbehandlungen sind Methoden der Unterklassen.
class Formular {
public:
    Formular(Anwendung& app, QString caption);
    virtual ~Formular() = default;
    Formular(const Formular&) = delete;
    Formular& operator=(const Formular&) = delete;

    Anwendung& App() const { return app_; }

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& c);
    bool Visible() const { return sichtbar_; }
    bool Enabled() const { return aktiviert_; }
    void SetEnabled(bool e);

    // Zeigt ein verborgenes Fenster: erst FormShow, dann sichtbar. Ein Fehler in
    // FormShow wird gemeldet, das Fenster erscheint trotzdem. Ein sichtbares
    // Fenster kommt nur nach vorn.
    void Show();
    // Schliesst: FormClose, dann verborgen. Ein Fehler in FormClose laesst das
    // Fenster offen und geht an den Aufrufer. Das Hauptformular beendet so das
    // Programm.
    void Close();
    // Verbirgt ohne FormClose.
    void Hide();

    // Fokusziel: die Komponente, die die naechsten Tasten bekommt.
    Komponente* Fokus() const { return fokus_; }
    void SetFocus(Komponente& ziel);
    // Von der Anbindung: der Benutzer hat den Fokus bewegt.
    void FokusVomBenutzer(Komponente* ziel) { fokus_ = ziel; }

    FormularBeobachter* Beobachter = nullptr;

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}

private:
    void melde();
    Anwendung& app_;
    QString caption_;
    bool sichtbar_ = false;
    bool aktiviert_ = true;
    Komponente* fokus_ = nullptr;
};
