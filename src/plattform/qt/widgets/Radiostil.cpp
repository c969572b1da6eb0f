/*
 * Hands its callers one shared proxy style that changes a single metric and passes the others on.
 */
#include "Radiostil.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace {
class Stil : public QProxyStyle {
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metrik, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metrik == PM_RadioButtonLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(metrik, option, widget);
    }
};
} // namespace

QStyle* Radiostil() {
    static QPointer<QStyle> stil;
    if (!stil) {
        stil = new Stil;
        // Setting a style on a widget does not transfer ownership, so the application object
        // becomes the owner.
        stil->setParent(qApp);
    }
    return stil;
}

#include "Radiostil.moc"
