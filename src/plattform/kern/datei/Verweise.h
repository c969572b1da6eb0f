#pragma once

#include <QByteArray>

// Folgt symbolischen Verweisen bis zur Datei, auch wenn es sie noch nicht gibt:
// gelesen und geschrieben wird das Ziel, der Verweis bleibt. In einem fuer alle
// beschreibbaren Ordner mit Sticky-Bit (/tmp) gilt ein Verweis nur, wenn er dem
// Benutzer oder dem Besitzer des Ordners gehoert: sonst koennte jeder dort einen
// Verweis auf eine Datei des Benutzers legen, die das Programm dann liest und
// ueberschreibt. Wirft Systemfehler (EACCES, ELOOP).
QByteArray VerweiseAufloesen(const QByteArray& pfad);
