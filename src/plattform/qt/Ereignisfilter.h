#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

// Ruft bei jedem Ereignis des beobachteten Objekts eine Funktion auf; gibt sie
// true zurueck, ist das Ereignis verbraucht. Lebt so lange wie das Objekt.
class Ereignisfilter : public QObject {
    Q_OBJECT

public:
    Ereignisfilter(QObject* ziel, std::function<bool(QEvent*)> f)
        : QObject(ziel), f_(std::move(f)) {
        ziel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};
