#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <vector>

// Die Bausteine eines Fensters als einfache Datensaetze. Sie sind die einzige
// Quelle der Wahrheit: die Logik aendert sie, die Qt-Anbindung zeigt sie an
// (ueber den Rueckruf Anzeigen) und schreibt Benutzereingaben zurueck.
// Eine Zuweisung des schon vorhandenen Wertes aendert nichts und meldet nichts.

class Komponente {
public:
    explicit Komponente(QString name) : name_(std::move(name)) {}
    virtual ~Komponente() = default;
    Komponente(const Komponente&) = delete;
    Komponente& operator=(const Komponente&) = delete;

    const QString& Name() const { return name_; }

    // Von der Anbindung gesetzt: zeigt den neuen Zustand im Widget.
    std::function<void()> Anzeigen;

protected:
    void melde() const {
        if (Anzeigen) Anzeigen();
    }

private:
    QString name_;
};

// Beschriftung (Label, Panel, Knopf): Text, sichtbar, aktiviert.
class Beschriftung : public Komponente {
public:
    Beschriftung(QString name, QString caption, bool sichtbar = true)
        : Komponente(std::move(name)), caption_(std::move(caption)), sichtbar_(sichtbar) {}

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& c);
    bool Visible() const { return sichtbar_; }
    void SetVisible(bool v);
    bool Enabled() const { return aktiviert_; }
    void SetEnabled(bool e);

private:
    QString caption_;
    bool sichtbar_;
    bool aktiviert_ = true;
};

// Einzeiliges Eingabefeld. OnChange laeuft bei jeder echten Aenderung,
// getippt oder zugewiesen.
class Textfeld : public Komponente {
public:
    using Komponente::Komponente;

    const QString& Text() const { return text_; }
    void SetText(const QString& t);
    bool ReadOnly() const { return nurLesen_; }
    void SetReadOnly(bool r);

    std::function<void()> OnChange;

private:
    QString text_;
    bool nurLesen_ = false;
};

// Mehrzeiliges Eingabefeld. Der Text haelt seine Zeilen mit "\n" getrennt;
// jede angehaengte Zeile endet mit einem Zeilenumbruch.
class Memofeld : public Komponente {
public:
    using Komponente::Komponente;

    const QString& Text() const { return text_; }
    void SetText(const QString& t);
    bool ReadOnly() const { return nurLesen_; }
    void SetReadOnly(bool r);

    // Zeile k (ab 0) ohne Umbruch; leer, wenn es so viele Zeilen nicht gibt.
    QString Zeile(int k) const;
    void Leeren() { SetText(QString()); }
    void Anhaengen(const QString& zeile) { SetText(text_ + zeile + QLatin1Char('\n')); }

private:
    QString text_;
    bool nurLesen_ = false;
};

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

// Auswahlgruppe (Radiogruppe): Eintraege und gewaehlter Index von -1 bis Anzahl-1.
class Auswahlgruppe : public Komponente {
public:
    Auswahlgruppe(QString name, QString caption, QStringList items)
        : Komponente(std::move(name)), caption_(std::move(caption)), items_(std::move(items)) {}

    const QString& Caption() const { return caption_; }
    const QStringList& Items() const { return items_; }
    int ItemIndex() const { return index_; }
    // Unter -1 wird -1, ab der Anzahl der letzte Index.
    void SetItemIndex(int v);

private:
    QString caption_;
    QStringList items_;
    int index_ = -1;
};

// Periodischer Zeitgeber. Einschalten eines laufenden aendert nichts.
class Zeitgeber : public Komponente {
public:
    Zeitgeber(QString name, int intervall, bool an)
        : Komponente(std::move(name)), intervall_(intervall), an_(an) {}

    bool Enabled() const { return an_; }
    void SetEnabled(bool an);
    int Interval() const { return intervall_; }

    std::function<void()> OnTimer;

private:
    int intervall_;
    bool an_;
};

// Ordnerliste: zeigt ihren offenen Ordner, als absoluter Pfad ohne "/" am Ende
// (ausser der Wurzel "/"), in Zeilen: die Wurzel, jeder Ordner auf dem Weg, der
// offene Ordner selbst, dann seine Unterordner, sortiert wie in einem
// Dateimanager, ohne verborgene (Name mit "." vorn). Die Hervorhebung (die
// Auswahl von Namen) ist vom offenen Ordner getrennt: Pfeiltasten und Maus
// bewegen nur sie, erst ZeileOeffnen oeffnet.
class Ordnerliste : public Komponente {
public:
    Ordnerliste(QString name, const QString& startordner);

    const QString& Directory() const { return ordner_; }
    // Oeffnet den Ordner t (relativ: zum offenen Ordner). Leer: nichts. Laesst
    // er sich nicht betreten, wirft das den EAFehler, und der Ordner bleibt. Ein
    // Ordner, der sich betreten, aber nicht auflisten laesst, zeigt keine
    // Unterordner. Die Zeilen werden bei jedem Oeffnen neu gelesen.
    void Oeffne(const QString& t);

    struct Zeile {
        QString Pfad;
        int Tiefe; // 0 fuer die Wurzel
    };
    const std::vector<Zeile>& Zeilen() const { return zeilen_; }
    // Die Namen der Zeilen, wie die Liste sie zeigt; ihre Auswahl ist die Hervorhebung.
    Stringliste Namen;
    // Die Zeile des offenen Ordners.
    int OffeneZeile() const { return offen_; }
    // Oeffnet den Ordner einer Zeile (Doppelklick).
    void ZeileOeffnen(int zeile);

private:
    void zeilenBilden();
    QString ordner_;
    std::vector<Zeile> zeilen_;
    int offen_ = 0;
};
