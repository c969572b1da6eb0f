/*
 * Draws button icons on demand instead of storing bitmaps. SymbolBild wraps a symbol in an icon
 * engine, and Qt asks that engine either to paint straight onto a painter or to deliver a pixmap.
 * Both ways end in paint(), which maps the target rectangle onto an 18 x 18 field, so each shape
 * is described once in fixed coordinates.
 */
#include "Symbole.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
class Symbolmaler : public QIconEngine {
public:
    explicit Symbolmaler(Symbol s) : symbol_(s) {}

    void paint(QPainter* maler, const QRect& rect, QIcon::Mode modus, QIcon::State) override {
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        // Gezeichnet wird in einem Feld von 18 x 18, mittig im Rechteck.
        const qreal seite = qMin(rect.width(), rect.height());
        // The shift comes before the scaling and so counts in target units: a 30 x 18 rectangle
        // gives seite 18 and moves the field 6 to the right.
        maler->translate(rect.x() + (rect.width() - seite) / 2.0,
                         rect.y() + (rect.height() - seite) / 2.0);
        maler->scale(seite / 18.0, seite / 18.0);
        const bool grau = modus == QIcon::Disabled;
        // Disabled icons map brightness 0..255 onto 160..223, pale but still graded: the dark
        // green (0, 90, 0) has qGray 45 and becomes 171, the light green (40, 190, 40) has 115 and
        // becomes 188. Alpha is dropped, so the translucent outline turns opaque.
        auto farbe = [grau](QColor c) {
            if (!grau) return c;
            const int g = qGray(c.rgb());
            return QColor(160 + g / 4, 160 + g / 4, 160 + g / 4);
        };
        QPen rand(farbe(QColor(0, 0, 0, 110)), 0.8);
        switch (symbol_) {
        case Symbol::Haken: {
            QPainterPath haken;
            haken.moveTo(2.5, 9.5);
            haken.lineTo(7.0, 14.5);
            haken.lineTo(15.8, 3.5);
            maler->setPen(
                QPen(farbe(QColor(0, 90, 0)), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The wide dark stroke must come first: the narrower light one covers its middle and
            // leaves an edge of (4.2 - 2.6) / 2 = 0.8 on both sides.
            maler->drawPath(haken);
            maler->setPen(
                QPen(farbe(QColor(40, 190, 40)), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            maler->drawPath(haken);
            break;
        }
        case Symbol::Kreuz: {
            QPainterPath kreuz;
            kreuz.moveTo(3.5, 3.5);
            kreuz.lineTo(14.5, 14.5);
            kreuz.moveTo(14.5, 3.5);
            kreuz.lineTo(3.5, 14.5);
            maler->setPen(QPen(farbe(QColor(120, 0, 0)), 4.4, Qt::SolidLine, Qt::RoundCap));
            maler->drawPath(kreuz);
            maler->setPen(QPen(farbe(QColor(225, 30, 30)), 2.8, Qt::SolidLine, Qt::RoundCap));
            maler->drawPath(kreuz);
            break;
        }
        case Symbol::Verbot: {
            maler->setPen(QPen(farbe(QColor(205, 20, 20)), 2.4));
            maler->setBrush(Qt::NoBrush);
            maler->drawEllipse(QPointF(9, 9), 6.8, 6.8);
            // The bar ends 4.8 * sqrt(2), about 6.8, from the centre, in the middle of the ring's
            // stroke; the flat cap keeps it from reaching further.
            maler->setPen(QPen(farbe(QColor(205, 20, 20)), 2.4, Qt::SolidLine, Qt::FlatCap));
            maler->drawLine(QPointF(4.2, 4.2), QPointF(13.8, 13.8));
            break;
        }
        case Symbol::Stift: {
            // With the origin in the centre, the pencil is laid out upright with its tip at
            // positive y; the rotation turns the tip to the lower left.
            maler->translate(9, 9);
            maler->rotate(45);
            // Schaft blau, Spitze hell mit dunkler Mine, Kappe gruen.
            maler->setPen(rand);
            maler->setBrush(farbe(QColor(40, 90, 210)));
            maler->drawRect(QRectF(-2.3, -5.0, 4.6, 9.0));
            maler->setBrush(farbe(QColor(40, 170, 60)));
            maler->drawRect(QRectF(-2.3, -8.2, 4.6, 3.2));
            QPainterPath spitze;
            spitze.moveTo(-2.3, 4.0);
            spitze.lineTo(2.3, 4.0);
            spitze.lineTo(0, 8.6);
            spitze.closeSubpath();
            maler->setBrush(farbe(QColor(240, 210, 160)));
            maler->drawPath(spitze);
            maler->setPen(Qt::NoPen);
            maler->setBrush(farbe(QColor(30, 30, 30)));
            QPainterPath mine;
            mine.moveTo(-0.8, 7.0);
            mine.lineTo(0.8, 7.0);
            mine.lineTo(0, 8.6);
            mine.closeSubpath();
            maler->drawPath(mine);
            break;
        }
        }
        maler->restore();
    }

    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return scaledPixmap(groesse, modus, zustand, 1.0);
    }

    // Bei einem Skalierungsfaktor wird in voller Aufloesung gezeichnet, nicht
    // vergroessert. Qt 6.4 gibt die Groesse hier schon in Geraetepixeln an.
    QPixmap scaledPixmap(const QSize& geraetepixel, QIcon::Mode modus, QIcon::State zustand,
                         qreal faktor) override {
        QImage bild(geraetepixel, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        bild.setDevicePixelRatio(faktor);
        {
            // The inner block ends this painter before the image is moved out below.
            QPainter maler(&bild);
            // With the ratio set, the painter works in logical units: 36 device pixels at factor 2
            // give a rectangle of 18.
            paint(&maler, QRect(QPoint(0, 0), (QSizeF(geraetepixel) / faktor).toSize()), modus,
                  zustand);
        }
        return QPixmap::fromImage(std::move(bild));
    }

    QSize actualSize(const QSize& groesse, QIcon::Mode, QIcon::State) override { return groesse; }

    QIconEngine* clone() const override { return new Symbolmaler(symbol_); }

    QString key() const override { return QStringLiteral("Symbolmaler"); }

private:
    Symbol symbol_;
};
} // namespace

QIcon SymbolBild(Symbol s) {
    // The QIcon takes ownership of the engine.
    return QIcon(new Symbolmaler(s));
}
