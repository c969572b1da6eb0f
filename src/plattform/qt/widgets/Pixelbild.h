#pragma once

#include <QPixmap>
#include <QWidget>

// Ein Bild aus Pixeln (ein Programmsymbol), mittig und in seiner Groesse. Auf
// einem Bildschirm mit hoeherer Aufloesung wird jedes Pixel zu einem Block aus
// Geraetepixeln, ohne Glaettung: scharf statt verschwommen, in genau seinen
// Farben. (QLabel glaettete das Bild dabei.)
class Pixelbild : public QWidget {
    Q_OBJECT

public:
    Pixelbild(const QPixmap& bild, QWidget* eltern);
    QSize sizeHint() const override { return bild_.size(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap bild_;
};
