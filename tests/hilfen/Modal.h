#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Bedient die naechsten modalen Fenster aus einem Zeitgeber heraus, eins nach
// dem anderen: jeder Schritt bekommt das oberste modale Fenster, sobald es ein
// anderes ist als das des vorigen Schritts (so kehrt ein Schritt auch zu einem
// Dialog zurueck, ueber dem eben eine Rueckfrage offen war). Laufen in der Frist
// nicht alle Schritte, oder bleibt ein Fenster offen, wird es geschlossen und
// Fehlgeschlagen gesetzt, damit ein kaputter Test nicht haengt und nicht gruen wird.
class ModalBediener : public QObject {
public:
    using Schritt = std::function<void(QWidget*)>;
    explicit ModalBediener(Schritt bedienen, int frist = 5000)
        : ModalBediener(QList<Schritt>{std::move(bedienen)}, frist) {}
    explicit ModalBediener(QList<Schritt> schritte, int frist = 5000)
        : schritte_(std::move(schritte)) {
        connect(&takt_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == voriges_ || schritte_.isEmpty()) return;
            voriges_ = w;
            // Ausserhalb dieses Zeitgebers: oeffnet der Schritt ein weiteres modales
            // Fenster, laeuft der Takt in dessen Ereignisschleife weiter.
            QTimer::singleShot(0, this, [w = QPointer(w), schritt = schritte_.takeFirst()] {
                if (w) schritt(w);
            });
        });
        takt_.start(20);
        QTimer::singleShot(frist, this, [this] {
            takt_.stop();
            while (QWidget* w = QApplication::activeModalWidget()) {
                Fehlgeschlagen = true;
                w->close();
            }
            if (!schritte_.isEmpty()) Fehlgeschlagen = true;
        });
    }
    bool Bedient() const { return schritte_.isEmpty(); }
    bool Fehlgeschlagen = false;

private:
    QList<Schritt> schritte_;
    QPointer<QWidget> voriges_;
    QTimer takt_;
};
