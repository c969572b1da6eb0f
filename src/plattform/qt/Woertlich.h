#pragma once

#include <QString>

class QPlainTextEdit;

// Texte des Benutzers, wie sie sind.
// Ein Titel, den Qt genau so zeigt, wie er ist (auch mit "[*]").
QString Woertlich(const QString& titel);
// Der Text eines mehrzeiligen Feldes, Zeichen fuer Zeichen, Zeilen mit "\n".
QString RohText(const QPlainTextEdit* w);
