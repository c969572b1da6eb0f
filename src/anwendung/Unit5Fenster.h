#pragma once

#include "Unit5.h"

#include <QWidget>

class Fensterbindung;

// Das Info-Fenster: fest 298 x 213, nie modal.
class AboutBoxFenster : public QWidget {
    Q_OBJECT
public:
    explicit AboutBoxFenster(TAboutBox& form);
    Fensterbindung& Bindung() const { return *bindung_; }

private:
    Fensterbindung* bindung_;
};
