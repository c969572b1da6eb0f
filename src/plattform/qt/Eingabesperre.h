#pragma once

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QAction;
class QMenuBar;

class QWidget;

// Ein gesperrtes Fenster sieht aus wie sonst, nimmt aber keine Eingabe an: dieser
// Filter faengt die Eingaben an seine Widgets ab. Beim Sperren angemeldet, kommt er
// vor allen frueher angemeldeten Filtern dran, auch vor den Tastenrollen.
// Die Punkte seiner Menueleiste melden Hilfstechniken als nicht bedienbar,
// sehen aber aus wie sonst.
class Eingabesperre : public QObject {
    Q_OBJECT

public:
    explicit Eingabesperre(QWidget& fenster);
    ~Eingabesperre() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget& fenster_;
    QList<QPointer<QAction>> gesperrt_;
    QList<QPair<QPointer<QMenuBar>, QPalette>> farben_;
};
