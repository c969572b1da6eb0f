#pragma once

#include "Unit1.h"

#include <QLabel>
#include <QMainWindow>

class Fensterbindung;

// Die Titelflaeche: verteilt die Maustasten an Flaeche und Hinweiszeile. Wo die
// Taste losgelassen wird, entscheidet: ausserhalb beider geht sie an keinen.
class Titelflaeche : public QLabel {
    Q_OBJECT
public:
    Titelflaeche(THauptseite& form, Fensterbindung& bindung, QWidget* eltern);
    QLabel* Hinweis() const { return hinweis_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    THauptseite& form_;
    Fensterbindung& bindung_;
    QLabel* hinweis_;
};

class HauptseiteFenster : public QMainWindow {
    Q_OBJECT
public:
    explicit HauptseiteFenster(THauptseite& form);
    Fensterbindung& Bindung() const { return *bindung_; }

private:
    THauptseite& form_;
    Fensterbindung* bindung_;
};
