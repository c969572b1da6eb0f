#pragma once

#include <QObject>

class QWidget;

// Ein gesperrtes Fenster sieht aus wie sonst, nimmt aber keine Eingabe an: dieser
// Filter faengt die Eingaben an seine Widgets ab. Beim Sperren angemeldet, kommt er
// vor allen frueher angemeldeten Filtern dran, auch vor den Tastenrollen.
class Eingabesperre : public QObject {
public:
    explicit Eingabesperre(QWidget& fenster);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget& fenster_;
};
