#pragma once

#include "Komponenten.h"

#include <QAbstractListModel>
#include <functional>

// Ein Listenmodell ueber einer Stringliste: die Ansicht liest die Texte direkt
// aus dem Datensatz, ohne Kopie. Jede Aenderung der Liste kommt als Zeilen
// eingefuegt, entfernt oder neu aufgebaut an.
class Listenmodell : public QAbstractListModel, public ListenBeobachter {
    Q_OBJECT

public:
    Listenmodell(Stringliste& liste, QObject* eltern);
    ~Listenmodell() override;

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;

    // Waehrend einer Aenderung durch das Programm (vom ersten Signal bis nach
    // NachAenderung) wahr: Auswahlsignale der Ansicht stammen dann nicht vom Benutzer.
    bool Aendert() const { return aendert_ > 0; }
    // Laeuft nach jeder Aenderung, noch waehrend Aendert().
    std::function<void()> NachAenderung;
    // Feste Hoehe jeder Zeile in Pixeln; 0: die der Schrift.
    int Zeilenhoehe = 0;
    // Weitere Daten einer Zeile (Symbol, Einrueckung); ein ungueltiger Wert: keine.
    std::function<QVariant(int zeile, int rolle)> Zusatzdaten;

    void VorEinfuegen(int index) override;
    void NachEinfuegen() override;
    void VorLoeschen(int index) override;
    void NachLoeschen() override;
    void VorNeuaufbau() override;
    void NachNeuaufbau() override;
    void Ersetzt(int index) override;

private:
    void fertig();
    Stringliste& liste_;
    int aendert_ = 0;
};
