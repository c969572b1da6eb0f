#pragma once

#include "plattform/kern/Formular.h"
#include "plattform/kern/Komponenten.h"
#include "plattform/kern/Ordnerliste.h"

#include <cstdint>

// Die Abfrageeinstellungen: Richtung, Reihenfolge, Standardordner, und der
// Zwischenspeicher, den die Abfrage liest.
class TEinstellungen : public Formular {
public:
    TEinstellungen(Anwendung& app, QString programmordner, const QString& startordner);

    Beschriftung Label1{QStringLiteral("Label1"), QStringLiteral("Abfrageeinstellungen")};
    Beschriftung BitBtn1{QStringLiteral("BitBtn1"), QStringLiteral("&OK")};
    Beschriftung BitBtn2{QStringLiteral("BitBtn2"), QStringLiteral("&Abbrechen")};
    Auswahlgruppe RadioAbfrage2{QStringLiteral("RadioAbfrage2"),
                                QStringLiteral("Abfragerichtung"),
                                {QStringLiteral("Wort abfragen"),
                                 QStringLiteral("Bedeutung(en) abfragen"),
                                 QStringLiteral("zufällig")}};
    Auswahlgruppe RadioAbfrage1{QStringLiteral("RadioAbfrage1"),
                                QStringLiteral("Wörterreihenfolge"),
                                {QStringLiteral("sortiert"), QStringLiteral("zufällig")}};
    Ordnerliste DirectoryListBox1;
    Beschriftung GroupBox1{QStringLiteral("GroupBox1"), QStringLiteral("Standardordner")};

    // Der Zwischenspeicher.
    std::uint8_t Richtung = 0;            // Richtung der gezeigten Frage
    std::uint8_t Reihenfolge = 0;         // 0 sortiert, 1 zufaellig
    std::uint8_t RichtungEinstellung = 0; // 0 Wort, 1 Bedeutungen, 2 zufaellig

    // Wird beim Schliessen wieder aktiviert.
    Formular* Hauptseite = nullptr;

    // Beim Anlegen (vom Konstruktor, im Schutz): einmal laden, solange das
    // Fenster verborgen ist.
    void FormCreate();
    // Laden: Datei nach Auswahl, Ordner und Zwischenspeicher.
    void FormShow() override;
    // OK: Auswahl und Ordner nach Datei und Zwischenspeicher, dann schliessen.
    void BitBtn1Click();
    // Abbrechen: nur schliessen.
    void BitBtn2Click();
    void FormClose() override;

private:
    void zwischenspeicherSetzen();
    QString programmordner_;
};
