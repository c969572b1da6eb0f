#pragma once

#include "Komponente.h"

#include <QStringList>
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
// wirft den Listenfehler. Die Texte liegen in Bloecken von einigen hundert:
// Einfuegen und Loeschen an beliebiger Stelle bewegen nur einen Block, auch in
// einer Liste von Millionen Eintraegen.
class Stringliste : public Komponente {
public:
    using Komponente::Komponente;

    int Count() const { return anzahl_; }
    const QString& Strings(int i) const;
    void Add(const QString& s);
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
    struct Ort {
        std::size_t block;
        qsizetype stelle;
    };
    // Der Block von Eintrag i (0 <= i < Count()) und die Stelle darin.
    Ort finde(int i) const;
    // Die Anfaenge der Bloecke ab b neu zaehlen.
    void anfaengeAb(std::size_t b);

    std::vector<QStringList> bloecke_;
    std::vector<int> anfaenge_; // Index des ersten Eintrags jedes Blocks
    int anzahl_ = 0;
    mutable std::size_t zuletzt_ = 0; // der zuletzt gefundene Block
    int auswahl_ = -1;
    int aktualisierung_ = 0;
};
