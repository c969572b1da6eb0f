#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Zustand eines Datei-Dialogs (Oeffnen oder Speichern), wie ihn das Fenster
// vor dem Aufruf einstellt und danach ausliest.
struct Dateidialog {
    enum class Art { Oeffnen, Speichern };
    Art art = Art::Oeffnen;
    QString InitialDir;
    QString FileName;
    QString DefaultExt;
    // (Beschreibung, Muster), z. B. ("Lektionen (*.lek)", "*.lek")
    QList<QPair<QString, QString>> Filter;
    int FilterIndex = 1; // ab 1
};

// Alles Modale des Programms. Das Programm benutzt QMessageBox und QFileDialog,
// Tests eine Fassung, die aufzeichnet und aus einer Warteschlange antwortet.
class Dialoge {
public:
    virtual ~Dialoge() = default;
    // Fehlerfenster: Stopp-Symbol, ein Knopf "OK".
    virtual void Fehlermeldung(const QString& titel, const QString& text) = 0;
    // Hinweisfenster: Info-Symbol, ein Knopf "OK".
    virtual void Information(const QString& titel, const QString& text) = 0;
    // Frage mit "&Ja" und "&Nein"; true fuer Ja.
    virtual bool Frage(const QString& titel, const QString& text) = 0;
    // Zeigt den Dialog. Bei einer Wahl: FileName ist der volle Pfad, FilterIndex
    // der gewaehlte Filter, Ergebnis true. Abbruch: nichts aendert sich, false.
    virtual bool DateiWaehlen(Dateidialog& dialog) = 0;
};
