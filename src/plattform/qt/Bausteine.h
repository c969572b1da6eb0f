#pragma once

// Bausteine im Stil des Hauses, die mehrere Fenster brauchen.

#include "Symbole.h"

#include <QtGlobal>
#include <functional>

class Beschriftung;
class Fensterbindung;
class QFont;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRect;
class QWidget;

// Fensterflaggen eines festen Dialogs: Titelleiste nur mit Schliessknopf.
inline constexpr Qt::WindowFlags FesterDialog = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                Qt::MSWindowsFixedSizeDialogHint;

// Ein Label im Stil des Hauses, an x, y, das mit seinem Text waechst. Mit
// raum > 0 ist es hoechstens so breit: wird sein Text in der tatsaechlich
// gewaehlten Schrift breiter (eine Ersatzschrift ist oft breiter als die
// verlangte), wird die Schrift kleiner, bis er passt; so ragt es nie in seinen
// Nachbarn, und kein Zeichen geht verloren.
QLabel* Label(Fensterbindung& f, Beschriftung& b, QWidget* eltern, int x, int y,
              const QFont& schrift, int raum = 0);
// Ein Knopf mit Bild (18 x 18, grau, solange er gesperrt ist) links vom Text.
// Mit bildrand >= 0 steht das Bild so weit vom linken Rand und der Text mittig
// im Raum rechts davon; sonst stehen beide zusammen in der Mitte.
QPushButton* Bildknopf(Fensterbindung& f, Beschriftung& b, QWidget* eltern, const QRect& ort,
                       Symbol bild, std::function<void()> klick, int bildrand = -1);
// Das Menue "&Datei" mit "&Zurueck", Trennlinie und "&Beenden".
QMenu* DateiMenue(Fensterbindung& f, QMenuBar* leiste, std::function<void()> zurueck,
                  std::function<void()> beenden);
