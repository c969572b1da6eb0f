#include "Unit2.h"

TLektionBearbeiten::TLektionBearbeiten(Gemeinsam& g)
    : Formular(g.App, QStringLiteral("LektionBearbeiten")), g_(g) {
    g_.LektionBearbeiten = this;
}

void TLektionBearbeiten::FormClose() {
    g_.Hauptseite->Show();
}
