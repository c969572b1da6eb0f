/*
 * Draws the pixmap centred at its logical size: 64 pixels with a device pixel ratio of 2 cover 32
 * logical pixels.
 */
#include "Pixelbild.h"

#include <QPainter>

Pixelbild::Pixelbild(const QPixmap& bild, QWidget* eltern) : QWidget(eltern), bild_(bild) {}

void Pixelbild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QRect ort(QPoint(), bild_.deviceIndependentSize().toSize());
    ort.moveCenter(rect().center());
    maler.drawPixmap(ort, bild_);
}
