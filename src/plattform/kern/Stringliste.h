#pragma once

#include "Komponente.h"

#include <QStringList>
#include <string>
#include <vector>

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
    using Komponente::Komponente;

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
    // Das Ende jedes Textes eines Blocks: 16 Bit breit, solange der Block
    // hoechstens 65535 Bytes hat (so gut wie immer), sonst 32.
    class Enden {
    public:
        std::size_t size() const { return lang_ ? l_.size() : k_.size(); }
        quint32 operator[](std::size_t s) const { return lang_ ? l_[s] : k_[s]; }
        // Fuer Enden bis einschliesslich hoechstes.
        void Platz(qsizetype hoechstes);
        void push_back(quint32 e) {
            if (lang_ || e > 0xFFFF) {
                Platz(e);
                l_.push_back(e);
            } else {
                k_.push_back(static_cast<quint16>(e));
            }
        }
        void insert(std::size_t s, quint32 e);
        void erase(std::size_t s);
        // Addiert delta (modulo 2^32) zu den Enden ab s.
        void AddierenAb(std::size_t s, quint32 delta);
        void Verdoppeln();
        // Die Enden ab s, um abzug vermindert; danach bleiben hier nur s.
        Enden Abtrennen(std::size_t s, quint32 abzug);
        void reserve(std::size_t n) { lang_ ? l_.reserve(n) : k_.reserve(n); }
        void shrink_to_fit() {
            k_.shrink_to_fit();
            l_.shrink_to_fit();
        }

    private:
        std::vector<quint16> k_;
        std::vector<quint32> l_;
        bool lang_ = false;
    };
    struct Block {
        std::string bytes;  // die Texte hintereinander
        Enden enden;        // Ende jedes Textes in bytes
        bool breit = false; // UTF-16 statt Windows-1252

        int Anzahl() const { return static_cast<int>(enden.size()); }
        qsizetype groesse() const { return static_cast<qsizetype>(bytes.size()); }
        qsizetype Anfang(qsizetype s) const { return s == 0 ? 0 : enden[std::size_t(s - 1)]; }
        qsizetype Ende(qsizetype s) const { return enden[std::size_t(s)]; }
        QString Text(qsizetype s, qsizetype hoechstens) const;
        // Kodiert s fuer diesen Block; macht ihn dazu breit, wenn noetig.
        QByteArray Kodieren(const QString& s);
        void Verbreitern();
        void Ersetzen(qsizetype s, const QByteArray& kodiert);
        void Einfuegen(qsizetype s, const QByteArray& kodiert);
        void Entfernen(qsizetype s);
    };
    struct Ort {
        std::size_t block;
        qsizetype stelle;
    };
    // Der Block von Eintrag i (0 <= i < Count()) und die Stelle darin.
    Ort finde(int i) const;
    // Die Anfaenge der Bloecke ab b neu zaehlen.
    void anfaengeAb(std::size_t b);
    // Teilt Block b, solange er zu viele Eintraege oder Bytes hat.
    void teilen(std::size_t b);
    // Ein neuer, leerer Block am Ende.
    Block& neuerBlock();

    std::vector<Block> bloecke_;
    std::vector<int> anfaenge_; // Index des ersten Eintrags jedes Blocks
    int anzahl_ = 0;
    mutable std::size_t zuletzt_ = 0; // der zuletzt gefundene Block
    int auswahl_ = -1;
    int aktualisierung_ = 0;
};
