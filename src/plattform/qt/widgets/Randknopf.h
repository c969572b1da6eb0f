#pragma once

#include <QPushButton>

// Ein Knopf, dessen Bild einen festen Abstand vom linken Rand hat; der Text steht
// mittig im Raum rechts vom Bild.
class Randknopf : public QPushButton {
    Q_OBJECT

public:
    Randknopf(QWidget* eltern, int rand) : QPushButton(eltern), rand_(rand) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int rand_;
};
