#pragma once

#include "gemeinsam/Gemeinsam.h"
#include "plattform/Formular.h"

// Der Lektionseditor.
class TLektionBearbeiten : public Formular {
public:
    explicit TLektionBearbeiten(Gemeinsam& g);

    void FormClose() override;

private:
    Gemeinsam& g_;
};
