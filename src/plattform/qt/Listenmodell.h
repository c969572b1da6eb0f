#pragma once

#include "plattform/kern/Komponenten.h"

#include <QAbstractListModel>

// Ein Listenmodell ueber einer Stringliste: die Ansicht liest die Texte direkt
// aus dem Datensatz, ohne Kopie. Es beobachtet die Liste selbst und meldet jede
// Aenderung mit den Signalen eines Modells: Zeilen eingefuegt, entfernt, neu
// aufgebaut, Daten geaendert (ein ersetzter Eintrag). Weitere Rollen einer
// Zeile (Symbol, Einrueckung) gibt eine Unterklasse in data().
class Listenmodell : public QAbstractListModel, public ListenBeobachter {
    Q_OBJECT

public:
    Listenmodell(Stringliste& liste, QObject* eltern);
    ~Listenmodell() override;

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;

    // Waehrend einer Aenderung durch das Programm (vom ersten Signal bis nach
    // Geaendert) wahr: Auswahlsignale der Ansicht stammen dann nicht vom Benutzer.
    bool Aendert() const { return aendert_ > 0; }
    // Feste Hoehe jeder Zeile in Pixeln; 0 (so am Anfang): die der Schrift.
    void SetZeilenhoehe(int pixel) { zeilenhoehe_ = pixel; }

    void VorEinfuegen(int index) override;
    void NachEinfuegen() override;
    void VorLoeschen(int index) override;
    void NachLoeschen() override;
    void VorNeuaufbau() override;
    void NachNeuaufbau() override;
    void Ersetzt(int index) override;

signals:
    // Nach jedem Einfuegen, Loeschen oder Neuaufbau, noch waehrend Aendert().
    void Geaendert();

private:
    void fertig();
    Stringliste& liste_;
    int aendert_ = 0;
    int zeilenhoehe_ = 0;
};
