#pragma once

#include "anwendung/Gemeinsam.h"
#include "plattform/Formular.h"

// Das Abfragefenster.
class TLektionAbfragen : public Formular {
public:
    explicit TLektionAbfragen(Gemeinsam& g);

    void FormClose() override;

private:
    Gemeinsam& g_;
};
