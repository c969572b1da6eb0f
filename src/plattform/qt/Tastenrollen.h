#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Die Tastenrollen eines Fensters, fuer Dialoge wie fuer gewoehnliche Fenster:
// Enter (ohne Umschalt, Strg, Alt) drueckt den Knopf mit dem Fokus, sonst den
// ersten Standardknopf; Esc den ersten Abbruchknopf; ein mehrzeiliges Feld
// behaelt beide Tasten. Hat ein Knopf den Fokus, drueckt der blosse
// Zugriffsbuchstabe den Knopf, der ihn traegt (Alt+Buchstabe kann Qt selbst),
// und die Pfeiltasten bewegen den Fokus wie Tab und Umschalt+Tab.
// Wie im alten Fenstersystem kommen diese Tasten vor der Tastenbehandlung des
// fokussierten Feldes an die Reihe.
class Tastenrollen : public QObject {
    Q_OBJECT

public:
    explicit Tastenrollen(QWidget* fenster);

    // In der Reihenfolge, in der das Fenster seine Knoepfe baut.
    void Standardknopf(QAbstractButton* knopf);
    void Abbruchknopf(QAbstractButton* knopf);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool druecke(QAbstractButton* knopf);
    void rahmenZeigen();
    QWidget* fenster_;
    QList<QPointer<QAbstractButton>> standard_;
    QList<QPointer<QAbstractButton>> abbruch_;
};
