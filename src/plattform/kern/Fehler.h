#pragma once

#include <QString>
#include <exception>
#include <string>

// Alle Fehler des Programms: ein Meldungstext, der im Fehlerfenster der
// Anwendung erscheint. Sie werden geworfen, nie als Rueckgabewert gemeldet.
class Fehler : public std::exception {
public:
    explicit Fehler(QString meldung);
    const QString& Meldung() const noexcept { return meldung_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString meldung_;
    std::string utf8_;
};

// Ein-/Ausgabefehler mit dem Code der Fehlertabelle (2, 3, 4, 5, 100, 101, 106)
// oder, fuer nicht zugeordnete Fehler, dem Fehlercode des Betriebssystems.
class EAFehler : public Fehler {
public:
    explicit EAFehler(int code);
    int Code() const noexcept { return code_; }

    // Text der Fehlertabelle fuer einen Code.
    static QString Text(int code);

    // Ordnet einen errno-Wert einem Code der Tabelle zu. Der Pfad unterscheidet
    // "Datei fehlt" (Ordner vorhanden) von "Ordner fehlt".
    static EAFehler AusErrno(int err, const QString& pfad);

private:
    EAFehler(int code, QString text);
    int code_;
};

// "Bereichsueberschreitung": ein Wert passt nicht in das engere Feld.
class BereichsFehler : public Fehler {
public:
    BereichsFehler();
};

// Zugriff auf einen Listeneintrag, den es nicht gibt.
class ListenFehler : public Fehler {
public:
    explicit ListenFehler(int index);
};

// Eine Liste kann keinen weiteren Eintrag aufnehmen.
class EinfuegeFehler : public Fehler {
public:
    EinfuegeFehler();
};
