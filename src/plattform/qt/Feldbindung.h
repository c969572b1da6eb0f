#pragma once

// Die einfachen Komponenten eines Formulars an ihren Widgets. Jede Bindung zeigt
// den Datensatz im Widget (und jede spaetere Aenderung, ueber Anzeigen) und
// schreibt Eingaben des Benutzers im Schutz der Anwendung zurueck.

class Beschriftung;
class Fensterbindung;
class Memofeld;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class Textfeld;
class Zeitgeber;

// Text, sichtbar, aktiviert; mit anpassen waechst das Label mit seinem Text.
// Ein Label zeigt seinen Text immer als reinen Text.
void Binde(Fensterbindung& f, Beschriftung& b, QLabel* w, bool anpassen = false);
void Binde(Fensterbindung& f, Beschriftung& b, QAbstractButton* w);
// Jede Aenderung des Feldes erreicht den Datensatz, wer sie auch macht.
void Binde(Fensterbindung& f, Textfeld& t, QLineEdit* w);
void Binde(Fensterbindung& f, Memofeld& m, QPlainTextEdit* w);
// Der Zeitgeber des Formulars treibt einen QTimer.
void Binde(Fensterbindung& f, Zeitgeber& z, QTimer* w);
