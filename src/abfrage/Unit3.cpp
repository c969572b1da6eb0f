#include "Unit3.h"

TLektionAbfragen::TLektionAbfragen(Gemeinsam& g)
    : Formular(g.App, QStringLiteral("LektionAbfragen")), g_(g) {
    g_.LektionAbfragen = this;
}

void TLektionAbfragen::FormClose() {
    g_.Hauptseite->Show();
}
