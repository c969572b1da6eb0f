/*
 * Paints a push button in layers: the empty bevel, the icon at a fixed left margin, the text
 * centred in the space that remains, and the focus frame last.
 */
#include "Randknopf.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

void Randknopf::paintEvent(QPaintEvent*) {
    QStylePainter maler(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are removed only from this copy; the full option is still needed for the focus
    // rectangle.
    QStyleOptionButton rahmen = option;
    rahmen.text.clear();
    rahmen.icon = QIcon();
    maler.drawControl(QStyle::CE_PushButtonBevel, rahmen);
    const QSize s = iconSize();
    const QRect bild(rand_, (height() - s.height()) / 2, s.width(), s.height());
    icon().paint(&maler, bild, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // QRect::right() is the last column inside: an 18 wide icon at x = 4 ends at 21, so the text
    // area starts at 22.
    const QRect raum(bild.right() + 1, 0, width() - bild.right() - 1, height());
    maler.drawItemText(raum, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect fokus;
        fokus.initFrom(this);
        fokus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        maler.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
    }
}
