#pragma once

#include <QObject>
#include <functional>

class Anwendung;
class Fensterbindung;
class Listenmodell;
class QItemSelectionModel;
class QListView;
class QModelIndex;
class QWidget;
class Stringliste;

// Haelt die Auswahl einer Listenansicht und ihrer Stringliste gleich.
//
// Die Regel: der Datensatz ist die Wahrheit. Nach jeder Aenderung durch das
// Programm (Auswahl gesetzt, Zeilen eingefuegt, geloescht, neu aufgebaut) folgt
// die Ansicht ihm, auch wo Qt die Auswahl sonst anders setzte (beim Loeschen auf
// den Nachbarn). Aendert der Benutzer die Auswahl (Maus, Pfeiltasten, Pos1/Ende,
// Bild auf/ab, Buchstaben) oder klickt er den gewaehlten Eintrag noch einmal an,
// uebernimmt der Datensatz sie, und beiAuswahl laeuft, im Schutz der Anwendung;
// bei Aenderungen des Programms nie.
class Listenbindung : public QObject {
    Q_OBJECT

public:
    Listenbindung(Stringliste& liste, QListView* ansicht, Listenmodell* modell, Anwendung& app,
                  std::function<void()> beiAuswahl);

    // Setzt die Auswahl der Ansicht auf die des Datensatzes.
    void AnsichtFolgt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool vomProgramm() const;
    void aktuellerGewechselt(const QModelIndex& jetzt);
    void auswahlGewechselt();
    void geklickt(const QModelIndex& index);
    void benutzerWahl(int zeile);

    Stringliste& liste_;
    QListView* ansicht_;
    Listenmodell* modell_;
    QWidget* sichtflaeche_; // der Viewport der Ansicht
    QItemSelectionModel* auswahl_;
    Anwendung& app_;
    std::function<void()> beiAuswahl_;
    // Laufende Aenderungen der Ansicht durch diese Bindung selbst.
    int eigeneAenderungen_ = 0;
    // Wie oft der Benutzer gewaehlt hat, und wie oft bis zum letzten Mausdruck:
    // sind beide gleich, hat der Klick die Auswahl nicht geaendert.
    int wahlen_ = 0;
    int wahlenBeimDruecken_ = -1;
};

// Eine sichtbare Liste ueber einem Modell des Datensatzes, nach der Regel oben:
// beiAuswahl laeuft nur, wenn der Benutzer die Auswahl aendert oder den
// gewaehlten Eintrag noch einmal anklickt.
Listenmodell* Binde(Fensterbindung& f, Stringliste& l, QListView* w,
                    std::function<void()> beiAuswahl);
// Dasselbe mit einem eigenen Modell ueber l (einer Unterklasse von Listenmodell).
void Binde(Fensterbindung& f, Stringliste& l, QListView* w, Listenmodell* modell,
           std::function<void()> beiAuswahl);
