#pragma once

#include <QLineEdit>

// Ein einzeiliges Feld, das seinen ganzen Text markiert, wenn es den Fokus ueber
// die Tastatur oder vom Programm bekommt (nicht per Mausklick), oder ihn dann
// gerade nicht markiert (Qt markiert sonst bei Tab immer alles).
class Eingabezeile : public QLineEdit {
    Q_OBJECT
public:
    Eingabezeile(QWidget* eltern, bool allesMarkieren)
        : QLineEdit(eltern), allesMarkieren_(allesMarkieren) {}

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    bool allesMarkieren_;
};
