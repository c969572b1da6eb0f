/*
 * Answers a program's dialogs from queues that the test fills beforehand and records what was
 * shown. Messages and questions pass through zeige, which logs first and then runs WaehrendOffen;
 * file dialogs are kept whole in GezeigteDateidialoge and do not enter Protokoll. Answers are used
 * up in call order, so they must be queued in the order the dialogs appear.
 */
#pragma once

#include "plattform/kern/Dialoge.h"

#include <QStringList>
#include <functional>
#include <optional>

// Dialoge fuer Tests: zeichnet jedes Fenster als "Art|Titel|Text" auf und
// antwortet aus Warteschlangen.
class SkriptDialoge : public Dialoge {
public:
    QStringList Protokoll;
    QList<bool> Antworten;                   // fuer Frage; leer: Nein
    QList<std::optional<QString>> Dateiwahl; // Pfad, oder nullopt fuer Abbruch
    QList<int> Filterwahl;                   // gewaehlter Filter, sonst unveraendert
    QList<Dateidialog> GezeigteDateidialoge;
    // Laeuft, waehrend ein Fenster offen ist (etwa um Fensterzustaende zu pruefen).
    std::function<void(const QString& art)> WaehrendOffen;

    void Fehlermeldung(const QString& titel, const QString& text) override {
        zeige(QStringLiteral("Fehler"), titel, text);
    }
    void Information(const QString& titel, const QString& text) override {
        zeige(QStringLiteral("Information"), titel, text);
    }
    bool Frage(const QString& titel, const QString& text) override {
        zeige(QStringLiteral("Frage"), titel, text);
        return Antworten.isEmpty() ? false : Antworten.takeFirst();
    }
    bool DateiWaehlen(Dateidialog& d) override {
        // Copied before the path and filter are filled in, so the record holds what the program
        // passed.
        GezeigteDateidialoge << d;
        if (WaehrendOffen) WaehrendOffen(QStringLiteral("Datei"));
        const std::optional<QString> wahl =
            Dateiwahl.isEmpty() ? std::nullopt : Dateiwahl.takeFirst();
        if (!wahl) return false;
        d.FileName = *wahl;
        // A cancelled dialog has already returned and uses up no entry of Filterwahl.
        if (!Filterwahl.isEmpty()) d.FilterIndex = Filterwahl.takeFirst();
        return true;
    }

    QStringList Fehler() const { return nurArt(QStringLiteral("Fehler")); }

private:
    void zeige(const QString& art, const QString& titel, const QString& text) {
        Protokoll << art + QLatin1Char('|') + titel + QLatin1Char('|') + text;
        if (WaehrendOffen) WaehrendOffen(art);
    }
    // Cutting from section 2 keeps bars in the text: "Fehler|T|a|b" gives "a|b".
    QStringList nurArt(const QString& art) const {
        QStringList r;
        for (const QString& p : Protokoll)
            if (p.startsWith(art + QLatin1Char('|'))) r << p.section(QLatin1Char('|'), 2);
        return r;
    }
};
