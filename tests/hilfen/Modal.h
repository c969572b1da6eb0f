#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Bedient das naechste modale Fenster aus einem Zeitgeber heraus. Erscheint in
// der Frist keins, oder bleibt es offen, wird es geschlossen und Fehlgeschlagen
// gesetzt, damit ein kaputter Test nicht haengt und nicht gruen wird.
class ModalBediener : public QObject {
public:
    explicit ModalBediener(std::function<void(QWidget*)> bedienen, int frist = 5000)
        : bedienen_(std::move(bedienen)) {
        connect(&takt_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (!bedient_) {
                bedient_ = true;
                bedienen_(w);
            }
        });
        takt_.start(20);
        QTimer::singleShot(frist, this, [this] {
            takt_.stop();
            if (QWidget* w = QApplication::activeModalWidget()) {
                Fehlgeschlagen = true;
                w->close();
            }
            if (!bedient_) Fehlgeschlagen = true;
        });
    }
    bool Bedient() const { return bedient_; }
    bool Fehlgeschlagen = false;

private:
    std::function<void(QWidget*)> bedienen_;
    QTimer takt_;
    bool bedient_ = false;
};
