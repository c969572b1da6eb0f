#pragma once

#include "Symbole.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QFont;
class QGroupBox;
class QLabel;
class QListView;
class QMenu;
class QMenuBar;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;
class Eingabesperre;
class Listenmodell;
class Ordnerliste;

// Fensterflaggen eines festen Dialogs: Titelleiste nur mit Schliessknopf.
inline constexpr Qt::WindowFlags FesterDialog = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                Qt::MSWindowsFixedSizeDialogHint;

// Bindet ein Formular an sein Qt-Fenster: zeigt die Datensaetze in den Widgets,
// schreibt Eingaben zurueck und ruft die Ereignisbehandlungen im Schutz der
// Anwendung auf. Eigene Logik hat sie nicht.
class Fensterbindung : public QObject, public FormularBeobachter {
    Q_OBJECT

public:
    enum class ErsteAnzeige { Maximiert, Zentriert };

    Fensterbindung(Formular& formular, QWidget& fenster, ErsteAnzeige erste);
    ~Fensterbindung() override;

    Formular& Form() const { return formular_; }
    QWidget& Fenster() const { return fenster_; }

    // Mit anpassen waechst das Label mit seinem Text.
    void Binde(Beschriftung& b, QLabel* w, bool anpassen = false);
    void Binde(Beschriftung& b, QAbstractButton* w);
    void Binde(Textfeld& t, QLineEdit* w);
    void Binde(Memofeld& m, QPlainTextEdit* w);
    // Der Zeitgeber des Formulars treibt einen QTimer.
    void Binde(Zeitgeber& z, QTimer* w);
    // Eine sichtbare Liste ueber ein Modell des Datensatzes. Die Auswahl der
    // Ansicht ist immer die des Datensatzes; beiAuswahl laeuft nur, wenn der
    // Benutzer die Auswahl aendert (Maus, Pfeiltasten, Buchstaben) oder den
    // gewaehlten Eintrag noch einmal anklickt, nie bei Aenderungen des Programms.
    Listenmodell* Binde(Stringliste& l, QListView* w, std::function<void()> beiAuswahl);
    // Eine Auswahlgruppe als Rahmen mit Radioknoepfen in einer Spalte; -1: keiner
    // gewaehlt. Nur der gewaehlte Knopf steht in der Tab-Reihenfolge (eine Gruppe
    // ohne Wahl wird uebersprungen); die Pfeiltasten gehen reihum durch die Gruppe
    // und waehlen dabei. Ergebnis: die Knoepfe.
    QList<QAbstractButton*> Binde(Auswahlgruppe& g, QGroupBox* w);
    // Eine Ordnerliste: Zeilen mit Ordnersymbol, nach Tiefe eingerueckt; ein
    // Doppelklick oder die Leertaste oeffnet den Ordner der Zeile, alles andere
    // bewegt nur die Hervorhebung.
    void Binde(Ordnerliste& o, QListView* w, int zeilenhoehe);
    // Gesperrt: das Formular ist nicht aktiviert; das Fenster nimmt keine Eingabe an.
    bool Gesperrt() const { return sperre_ != nullptr; }
    // Bekommt bei jedem Zeigen den Fokus.
    void Startfokus(QWidget* w) { startfokus_ = w; }
    // Bekommt beim ersten Zeigen den Fokus; danach behaelt das Fenster den seinen.
    void ErsterFokus(std::function<QWidget*()> w) { ersterFokus_ = std::move(w); }
    // Das Fenster, ueber dem dieses bleibt (sein Fenstermanager haelt es davor),
    // ohne sein Kind zu sein.
    void Ueber(QWidget* w) { ueber_ = w; }
    // Ruft f nach jeder Anzeige einer dieser (schon gebundenen) Komponenten auf:
    // fuer Angaben, die aus mehreren Komponenten folgen.
    void Beobachte(std::initializer_list<Komponente*> komponenten, const std::function<void()>& f);

    // Fuehrt eine Behandlung im Schutz der Anwendung aus.
    void Schuetze(const std::function<void()>& behandlung) const;
    // Ein Menuebefehl (im Menue oder direkt in der Menueleiste), der die Behandlung aufruft.
    QAction* Befehl(QWidget* menue, const QString& name, const QString& text,
                    std::function<void()> behandlung);
    // Ein Knopf ruft bei jedem Klick die Behandlung auf.
    void BeiKlick(QAbstractButton* knopf, std::function<void()> behandlung);
    // Jede gedrueckte Taste im Widget geht zuerst an die Behandlung (mit dem
    // Tastencode, Enter = 13), dann verarbeitet das Widget sie wie sonst.
    void BeiTaste(QWidget* w, std::function<void(int taste)> behandlung);

    static int Tastencode(int qtTaste);

    // Bausteine, die mehrere Fenster brauchen.
    // Ein Label im Stil des Hauses, an x, y, das mit seinem Text waechst.
    QLabel* Label(Beschriftung& b, QWidget* eltern, int x, int y, const QFont& schrift);
    // Die Schrift eines Widgets dieses Fensters. Solange das Fenster nie zu sehen
    // war, erst vor seinem ersten Zeigen oder kurz nachdem das erste Fenster des
    // Programms erschienen ist: Schriften zu laden und Texte damit zu setzen
    // kostet, und die verborgenen Fenster entstehen alle beim Start.
    void Schrift(QWidget* w, const QFont& schrift);
    // Ein Knopf mit Bild (18 x 18, grau, solange er gesperrt ist) links vom Text.
    // Mit bildrand >= 0 steht das Bild so weit vom linken Rand und der Text mittig
    // im Raum rechts davon; sonst stehen beide zusammen in der Mitte.
    QPushButton* Bildknopf(Beschriftung& b, QWidget* eltern, const QRect& ort, Symbol bild,
                           std::function<void()> klick, int bildrand = -1);
    // Das Menue "&Datei" mit "&Zurueck", Trennlinie und "&Beenden".
    QMenu* DateiMenue(QMenuBar* leiste, std::function<void()> zurueck,
                      std::function<void()> beenden);

    // FormularBeobachter
    void ZustandGeaendert() override;
    void NachVorn() override;
    void FokusSetzen(Komponente* ziel) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void merke(Komponente& k, QWidget* w);
    // Der Fokus vom Programm: das Feld merkt sich das Fenster als zuletzt fokussiert.
    void fokusAuf(QWidget* w, Qt::FocusReason grund);

    Formular& formular_;
    QWidget& fenster_;
    ErsteAnzeige erste_;
    bool schonGezeigt_ = false;
    std::vector<std::pair<QPointer<QWidget>, QFont>> schriften_; // bis zum ersten Zeigen
    void schriftenSetzen();
    QPointer<QWidget> startfokus_;
    QPointer<QWidget> letzterFokus_;
    bool aktivierung_ = false;
    std::function<QWidget*()> ersterFokus_;
    QPointer<QWidget> ueber_;
    Eingabesperre* sperre_ = nullptr;
    static QList<Fensterbindung*> alle_;
    QHash<Komponente*, QPointer<QWidget>> widgets_;
    QHash<QWidget*, Komponente*> komponenten_;
    QHash<QObject*, std::function<void(int)>> tasten_;
};
