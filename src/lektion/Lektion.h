#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

class Stringliste;

// Ein Eintrag einer Lektion: Wort, sechs Bedeutungen, Bemerkung.
struct Eintrag {
    static constexpr int FelderAnzahl = 8;
    // Die Nummern der Felder: das Wort vorn, die Bemerkung zuletzt, dazwischen
    // die Bedeutungen 1 bis 6 unter ihrer eigenen Nummer.
    static constexpr int WortFeld = 0;
    static constexpr int BemerkungFeld = FelderAnzahl - 1;
    std::array<QString, FelderAnzahl> Felder; // Wort, Bedeutung1..6, Bemerkung

    QString& Wort() { return Felder[WortFeld]; }
    const QString& Wort() const { return Felder[WortFeld]; }
    // k von 1 bis 6
    QString& Bedeutung(int k) { return Felder[k]; }
    const QString& Bedeutung(int k) const { return Felder[k]; }
    QString& Bemerkung() { return Felder[BemerkungFeld]; }
    const QString& Bemerkung() const { return Felder[BemerkungFeld]; }
    bool operator==(const Eintrag&) const = default;
};

// Die acht gleich langen Spalten, in denen ein Fenster seine Eintraege haelt:
// Eintrag i steht in Zeile i jeder Spalte, in Dateireihenfolge.
class Lektionsspalten {
public:
    explicit Lektionsspalten(std::array<Stringliste*, Eintrag::FelderAnzahl> spalten)
        : spalten_(spalten) {}

    Stringliste& Spalte(int k) const { return *spalten_[k]; }
    // Zahl der Eintraege: die Laenge der Wortspalte.
    int Anzahl() const;
    Eintrag Holen(int i) const;
    void Anhaengen(const Eintrag& e);
    void Leeren();
    void BeginUpdate();
    void EndUpdate();

private:
    std::array<Stringliste*, Eintrag::FelderAnzahl> spalten_;
};

// Liest eine Lektionsdatei: erst den Namen (an nameGelesen, bevor ein Eintrag
// gelesen wird), dann die Eintraege, angehaengt an die Spalten. Bei einem Fehler
// (EAFehler) bleibt alles bis dahin Gelieferte beim Aufrufer. geoeffnet laeuft,
// sobald die Datei offen ist: ein Fehler danach hat sie nur zum Teil gelesen.
void LektionLesen(const QString& pfad, Lektionsspalten& spalten,
                  const std::function<void(const QString&)>& nameGelesen,
                  const std::function<void()>& geoeffnet = {});

// Dasselbe ueber Bytes im Speicher (etwa fuer die Fuzz-Tests).
void LektionLesenAusBytes(const QByteArray& bytes, Lektionsspalten& spalten,
                          const std::function<void(const QString&)>& nameGelesen);

// Schreibt Namen und Eintraege. Texte, die das Format nicht halten kann, werden
// vorher abgewiesen (Fehler mit Eintrag, Feld und Zeichen); dann wird nichts
// geschrieben. Scheitert das Schreiben, bleibt die alte Datei unveraendert.
void LektionSchreiben(const QString& pfad, const QString& name, const Lektionsspalten& spalten);

// Die Bytes, die LektionSchreiben schreibt, Stueck fuer Stueck an schreibe (in
// Stuecken von bis zu 128 KiB, nur ein Text, der laenger ist, am Stueck); ein
// Text, den die Datei nicht halten kann, wirft den Fehler mit Eintrag, Feld und
// Zeichen. Bei einer grossen Lektion ruft ein zweiter Faden schreibe auf,
// waehrend weiter kodiert wird: nacheinander, nie gleichzeitig, und alles, bevor
// LektionStreamen zurueckkehrt; was schreibe wirft, wirft LektionStreamen.
void LektionStreamen(const QString& name, const Lektionsspalten& spalten,
                     const std::function<void(const char*, qsizetype)>& schreibe);

// Dieselben Bytes am Stueck.
QByteArray LektionKodieren(const QString& name, const Lektionsspalten& spalten);
