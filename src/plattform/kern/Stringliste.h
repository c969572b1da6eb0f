#pragma once

#include "Komponente.h"

#include <QStringList>
#include <memory>
#include <vector>

class Lager;

// Beobachter einer Stringliste, fuer sichtbare Listen (Modell einer Listenansicht).
class ListenBeobachter {
public:
    virtual ~ListenBeobachter() = default;
    virtual void VorEinfuegen(int index) = 0;
    virtual void NachEinfuegen() = 0;
    virtual void VorLoeschen(int index) = 0;
    virtual void NachLoeschen() = 0;
    virtual void VorNeuaufbau() = 0;
    virtual void NachNeuaufbau() = 0;
    // Der Text eines Eintrags wurde ersetzt.
    virtual void Ersetzt(int index) = 0;
};

// Geordnete Liste von Texten, nie sortiert. Zugriff ausserhalb der Liste
// wirft den Listenfehler.
//
// Die Texte liegen in Bloecken von einigen hundert: Einfuegen und Loeschen an
// beliebiger Stelle bewegen nur einen Block, auch in einer Liste von Millionen
// Eintraegen. Ein Block haelt seine Texte hintereinander in einem Byte-Puffer,
// dazu das Ende jedes Textes: ein Byte je Zeichen (Windows-1252, die Zeichen
// einer Lektionsdatei), oder, sobald ein Text des Blocks ein Zeichen enthaelt,
// das die Codepage nicht kennt, zwei (UTF-16). Ein Text wird erst zur QString,
// wenn er gebraucht wird; eine Liste braucht so kaum mehr Speicher als ihre
// Texte in einer Datei.
class Stringliste : public Komponente {
public:
    explicit Stringliste(QString name);
    ~Stringliste() override;

    int Count() const { return anzahl_; }
    QString Strings(int i) const;
    // Hoechstens die ersten n Zeichen von Eintrag i: genug fuer eine Zeile auf
    // dem Bildschirm, auch wenn der Text Millionen Zeichen hat.
    QString Anfang(int i, qsizetype n) const;
    // Haengt Eintrag i in Windows-1252 an ziel an; false (ziel unveraendert), wenn
    // er ein Zeichen enthaelt, das die Codepage nicht kennt.
    bool Windows1252Anhaengen(int i, QByteArray& ziel) const;
    // Wie viele Bytes die Texte belegen (ein Byte je Zeichen, wo Windows-1252
    // sie kennt, sonst zwei).
    qsizetype Bytes() const;

    // Ein Lauf: die Eintraege eines Blocks am Stueck, ohne Kopie, fuer wer die
    // ganze Liste der Reihe nach liest (das Speichern). Schmal: die Texte als
    // Bytes in Windows-1252, Eintrag s endet bei Ende(s); sonst liegen sie als
    // UTF-16 vor (dann Strings(erster + s)). Gilt bis zur naechsten Aenderung.
    struct Lauf {
        int erster = 0;
        int anzahl = 0;
        bool schmal = true;
        const char* bytes = nullptr;
        const quint16* enden16 = nullptr; // eines von beiden
        const quint32* enden32 = nullptr;
        qsizetype Ende(int s) const { return enden16 ? enden16[s] : enden32[s]; }
        qsizetype Anfang(int s) const { return s == 0 ? 0 : Ende(s - 1); }
        qsizetype Groesse() const { return anzahl == 0 ? 0 : Ende(anzahl - 1); }
    };
    int Laeufe() const { return static_cast<int>(anfaenge_.size()); }
    Lauf LaufVon(int b) const;

    void Add(const QString& s);
    // Haengt einen Text an, der als Bytes in Windows-1252 vorliegt (wie in
    // einer Lektionsdatei): ohne Umweg ueber QString.
    void AddWindows1252(const char* daten, qsizetype laenge);
    void Insert(int i, const QString& s);
    void Delete(int i);
    // Ersetzt den Text von Eintrag i; die Auswahl bleibt.
    void Put(int i, const QString& s);
    void Clear();
    // Alle Texte am Stueck (eine Kopie).
    QStringList Alle() const;

    // Auswahl einer sichtbaren Liste: Index oder -1.
    int ItemIndex() const { return auswahl_; }
    void SetItemIndex(int i);

    // Viele Aenderungen am Stueck: der Beobachter erfaehrt sie als einen Neuaufbau.
    void BeginUpdate();
    void EndUpdate();

    ListenBeobachter* Beobachter = nullptr;

private:
    // Ein Block: seine Texte hintereinander als Bytes und das Ende jedes Textes.
    struct Block;
    // Wo ein Eintrag liegt: Block und Stelle darin.
    struct Ort;
    // Der Block von Eintrag i (0 <= i < Count()) und die Stelle darin.
    Ort finde(int i) const;
    // Die Anfaenge der Bloecke ab b neu zaehlen.
    void anfaengeAb(std::size_t b);
    // Teilt Block b, solange er zu viele Eintraege oder Bytes hat.
    void teilen(std::size_t b);
    // Ein neuer, leerer Block am Ende; amStueck: die Liste wird gerade am
    // Stueck angehaengt (geladen), eine lange dann in ihr Lager.
    Block& neuerBlock(bool amStueck = false);

    // Vor den Bloecken: es lebt laenger als sie.
    std::unique_ptr<Lager> lager_;
    qsizetype angehaengt_ = 0; // Bytes der am Stueck angehaengten fertigen Bloecke
    std::vector<Block> bloecke_;
    std::vector<int> anfaenge_; // Index des ersten Eintrags jedes Blocks
    int anzahl_ = 0;
    mutable std::size_t zuletzt_ = 0; // der zuletzt gefundene Block
    int auswahl_ = -1;
    int aktualisierung_ = 0;
};
