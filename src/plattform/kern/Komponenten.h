#pragma once

#include "Komponente.h"
#include "Stringliste.h"

#include <QStringList>
#include <functional>

// Die einfachen Datensaetze eines Fensters: Beschriftung, Eingabefelder,
// Auswahlgruppe, Zeitgeber (die Listen in Stringliste.h und Ordnerliste.h).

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

// Eingabefeld mit Text und Schreibschutz. OnChange laeuft bei jeder echten
// Aenderung des Textes, getippt oder zugewiesen.
class Eingabefeld : public Komponente {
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

// Einzeiliges Eingabefeld.
class Textfeld : public Eingabefeld {
public:
    using Eingabefeld::Eingabefeld;
};

// Mehrzeiliges Eingabefeld. Der Text haelt seine Zeilen mit "\n" getrennt;
// jede angehaengte Zeile endet mit einem Zeilenumbruch.
class Memofeld : public Eingabefeld {
public:
    using Eingabefeld::Eingabefeld;

    // Zeile k (ab 0) ohne Umbruch; leer, wenn es so viele Zeilen nicht gibt.
    QString Zeile(int k) const;
    void Leeren() { SetText(QString()); }
    void Anhaengen(const QString& zeile) { SetText(Text() + zeile + QLatin1Char('\n')); }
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
