/*
 * Opens a lesson in a running program so that a test starts with the query on screen. The
 * constructor passes direction and order as settings, starts the program, writes the lesson file,
 * queues its path as the file dialog's answer and only then clicks the menu entry. Tests then play
 * steps through tue() and compare Marker(), Fokus() and Reihenfolge().
 */
#pragma once

#include "hilfen/ProgrammFixture.h"

#include <QtTest>

// The first line names the lesson; each further line holds a word, six meanings and a remark,
// separated by ^.
inline const QByteArray Tiere("Tiere\r\ncat^Katze^^^^^^Haustier\r\ndog^Hund^^^^^^bellt\r\n");

// Ein Programm, in dem "Lektion &abfragen" eine Lektion geoeffnet hat.
struct Abfrage : ProgrammFixture {
    explicit Abfrage(const QByteArray& lektion = Tiere, int richtung = 0, int reihenfolge = 0)
        : ProgrammFixture(QStringLiteral("[Glossel]\r\nAbfrage=%1\r\nZufall=%2\r\n")
                              .arg(richtung)
                              .arg(reihenfolge)
                              .toUtf8()) {
        p->Starten();
        // With "<fehlt>" nothing is written, so the queued path leads to no file and loading
        // fails.
        if (lektion != "<fehlt>") DateiSchreiben(Lektion("l.lek"), lektion);
        dialoge.Dateiwahl << std::optional(Lektion("l.lek"));
        p->Hauptseite.Lektionabfragen1Click();
    }
    TLektionAbfragen& q() { return p->LektionAbfragen; }

    // Ein Schritt wie ihn der Benutzer tut, im Schutz der Anwendung.
    void tue(const QString& schritt) {
        // QFAIL returns only from the lambda; the calling test goes on after an unknown step.
        p->App.Schuetze([&] {
            if (schritt == "start")
                q().Button1Click();
            else if (schritt == "fertig")
                q().Button2Click();
            else if (schritt == "tick")
                q().Timer1Timer();
            else if (schritt == "enter")
                q().MemoBedeutungenKeyDown(13);
            else if (schritt.startsWith("wort:"))
                q().EditWort.SetText(schritt.mid(5));
            else if (schritt.startsWith("memo:"))
                q().MemoBedeutungen.SetText(schritt.mid(5));
            else
                QFAIL(qPrintable("unbekannt: " + schritt));
        });
    }

    // LabelAnzahl|PanelKorrektur|Button1|Versuche|Erledigt|sichtbar
    QString Marker() {
        return QStringList{q().LabelAnzahl.Caption(),     q().PanelKorrektur.Caption(),
                           q().Button1.Caption(),         QString::number(q().Versuche),
                           QString::number(q().Erledigt), q().Visible() ? "S" : "-"}
            .join('|');
    }
    QString Fokus() { return q().Fokus() ? q().Fokus()->Name() : QString(); }
    QStringList Reihenfolge() { return q().ListZufall.Alle(); }
};
