#pragma once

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
} // namespace Zugang
