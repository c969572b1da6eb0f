#pragma once

#include "plattform/kern/Formular.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QAction;
class QWidget;
class Eingabesperre;
class Komponente;

// Bindet ein Formular an sein Qt-Fenster: Titel, Sperre, Zeigen und Verbergen,
// Fokus, Schliessen, Befehle und Tasten; die Ereignisbehandlungen laufen im
// Schutz der Anwendung. Eigene Logik hat sie nicht. Die einzelnen Komponenten
// binden die freien Funktionen Binde(...) in Feldbindung.h, Listenbindung.h,
// Ordnerbindung.h und Auswahlbindung.h an ihre Widgets.
class Fensterbindung : public QObject, public FormularBeobachter {
    Q_OBJECT

public:
    enum class ErsteAnzeige { Maximiert, Zentriert };

    Fensterbindung(Formular& formular, QWidget& fenster, ErsteAnzeige erste);
    ~Fensterbindung() override;

    Formular& Form() const { return formular_; }
    QWidget& Fenster() const { return fenster_; }

    // Meldet eine Komponente mit ihrem Widget an (der Name des Datensatzes wird
    // der Objektname): der Fokus des Programms findet so das Widget, der des
    // Benutzers die Komponente, und beim Abbau zeigt die Komponente nichts mehr
    // an. Ohne Widget (ein Zeitgeber) nur das Letzte.
    void Merke(Komponente& k, QWidget* w);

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

    // Setzt die Schrift eines Widgets dieses Fensters. Solange das Fenster nie zu
    // sehen war, erst vor seinem ersten Zeigen oder kurz nachdem das erste
    // Fenster des Programms erschienen ist: Schriften zu laden und Texte damit zu
    // setzen kostet, und die verborgenen Fenster entstehen alle beim Start.
    void SchriftSetzen(QWidget* w, const QFont& schrift);

    // FormularBeobachter
    void ZustandGeaendert() override;
    void NachVorn() override;
    void FokusSetzen(Komponente* ziel) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Die Schritte von ZustandGeaendert.
    void titelZeigen();
    void sperreZeigen();
    void zeigen();
    void erstesZeigenVorbereiten();
    void fokusNachDemZeigen();
    // Nach einer Aktivierung: hat Qt den Fokus selbst vergeben, geht er zurueck
    // an das Feld, das ihn zuletzt hatte.
    void fokusGewechselt(QWidget* alt, QWidget* jetzt);
    // Ein Klick (klick) oder eine Taste des Benutzers auf ziel in diesem Fenster,
    // bevor ziel sie bekommt.
    void vomBenutzer(QWidget* ziel, bool klick);
    // Meldet jedem Fenster die Klicks und Tasten des Benutzers darin (ein Filter
    // fuer das ganze Programm, beim ersten Fenster angemeldet).
    static void benutzerBeobachten();
    // Der Fokus vom Programm: das Feld merkt sich das Fenster als zuletzt fokussiert.
    void fokusAuf(QWidget* w, Qt::FocusReason grund);
    void schriftenSetzen();

    Formular& formular_;
    QWidget& fenster_;
    ErsteAnzeige erste_;
    bool schonGezeigt_ = false;
    std::vector<std::pair<QPointer<QWidget>, QFont>> schriften_; // bis zum ersten Zeigen
    QPointer<QWidget> startfokus_;
    QPointer<QWidget> letzterFokus_;
    bool aktivierung_ = false;
    int benutzerSchritte_ = 0; // Klicks und Tasten des Benutzers bisher
    std::function<QWidget*()> ersterFokus_;
    QPointer<QWidget> ueber_;
    Eingabesperre* sperre_ = nullptr;
    static QList<Fensterbindung*> alle_;
    QHash<Komponente*, QPointer<QWidget>> widgets_;
    QHash<QWidget*, Komponente*> komponenten_;
    QHash<QObject*, std::function<void(int)>> tasten_;
};
