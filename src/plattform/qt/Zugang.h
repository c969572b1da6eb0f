#pragma once

class QString;
class QWidget;

// Was Hilfstechniken (Bildschirmleser ueber AT-SPI) von den Fenstern des
// Programms erfahren, wo Qt's eigene Angaben nicht stimmen: ein fester Dialog
// ist ein Dialog, und ein gesperrtes Fenster ist nicht bedienbar, auch wenn es
// aussieht wie sonst.
namespace Zugang {
// Meldet ein Fenster des Programms an; einmal vor seinem ersten Zeigen.
void FensterAnmelden(QWidget* fenster);
// Das Fenster nimmt keine Eingabe an (oder wieder): melden.
void Gesperrt(QWidget* fenster, bool gesperrt);
// Sagt einen Text an, ohne den Fokus zu bewegen (wie eine Benachrichtigung): fuer
// Rueckmeldungen, die in Feldern ohne Fokus erscheinen.
void Ansagen(QWidget* fenster, const QString& text);
} // namespace Zugang
