#include "Listenbindung.h"

#include "Ereignisfilter.h"
#include "Fensterbindung.h"
#include "Listenmodell.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Komponenten.h"

#include <QKeyEvent>
#include <QListView>

Listenbindung::Listenbindung(Stringliste& liste, QListView* ansicht, Listenmodell* modell,
                             Anwendung& app, std::function<void()> beiAuswahl)
    : QObject(ansicht), liste_(liste), ansicht_(ansicht), modell_(modell),
      sichtflaeche_(ansicht->viewport()), auswahl_(ansicht->selectionModel()), app_(app),
      beiAuswahl_(std::move(beiAuswahl)) {
    liste_.Anzeigen = [this] { AnsichtFolgt(); };
    connect(modell_, &Listenmodell::Geaendert, this, &Listenbindung::AnsichtFolgt);
    AnsichtFolgt();
    connect(auswahl_, &QItemSelectionModel::currentChanged, this,
            &Listenbindung::aktuellerGewechselt);
    connect(auswahl_, &QItemSelectionModel::selectionChanged, this,
            &Listenbindung::auswahlGewechselt);
    connect(ansicht_, &QAbstractItemView::clicked, this, &Listenbindung::geklickt);
    ansicht_->installEventFilter(this);
    sichtflaeche_->installEventFilter(this);
}

bool Listenbindung::vomProgramm() const {
    return eigeneAenderungen_ > 0 || modell_->Aendert();
}

void Listenbindung::AnsichtFolgt() {
    ++eigeneAenderungen_;
    const int i = liste_.ItemIndex();
    if (i >= 0) {
        const QModelIndex index = modell_->index(i);
        if (auswahl_->currentIndex() != index || !auswahl_->isSelected(index) ||
            auswahl_->selection().size() != 1)
            auswahl_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else if (auswahl_->hasSelection() || auswahl_->currentIndex().isValid()) {
        auswahl_->clear();
    }
    --eigeneAenderungen_;
}

void Listenbindung::aktuellerGewechselt(const QModelIndex& jetzt) {
    // Qt setzt beim Betreten der Liste ohne Wahl den aktuellen Eintrag auf den
    // ersten, ohne ihn zu waehlen: dann stimmte ein folgendes Pfeil-ab nicht.
    if (vomProgramm()) return;
    if ((jetzt.isValid() ? jetzt.row() : -1) != liste_.ItemIndex()) AnsichtFolgt();
}

void Listenbindung::auswahlGewechselt() {
    if (vomProgramm()) return;
    const QModelIndexList gewaehlt = auswahl_->selectedIndexes();
    benutzerWahl(gewaehlt.isEmpty() ? -1 : gewaehlt.constFirst().row());
}

void Listenbindung::geklickt(const QModelIndex& index) {
    // Ein Klick auf den schon gewaehlten Eintrag aendert die Auswahl nicht, zaehlt
    // aber als Wahl (er holt den Eintrag etwa wieder in die Eingabefelder).
    if (wahlen_ == wahlenBeimDruecken_ && index.row() == liste_.ItemIndex())
        benutzerWahl(index.row());
}

void Listenbindung::benutzerWahl(int zeile) {
    ++wahlen_;
    app_.Schuetze([&] {
        liste_.SetItemIndex(zeile);
        if (beiAuswahl_) beiAuswahl_();
    });
}

bool Listenbindung::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Nur Zeiger vergleichen: waehrend die Ansicht abgebaut wird, kommen hier noch
    // Ereignisse an.
    if (objekt == sichtflaeche_ && ereignis->type() == QEvent::MouseButtonPress)
        wahlenBeimDruecken_ = wahlen_;
    // Ohne Wahl rechnet Qt jede Bewegungstaste vom ersten Eintrag aus, auch Ende
    // und Bild ab; die Liste soll sie von ihrem Anfang aus nehmen.
    if (objekt == ansicht_ && ereignis->type() == QEvent::KeyPress &&
        !auswahl_->currentIndex().isValid() && modell_->rowCount() > 0) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_End || taste == Qt::Key_PageDown) {
            ++eigeneAenderungen_;
            auswahl_->setCurrentIndex(modell_->index(0), QItemSelectionModel::NoUpdate);
            --eigeneAenderungen_;
        }
    }
    return false;
}

Listenmodell* Binde(Fensterbindung& f, Stringliste& l, QListView* w,
                    std::function<void()> beiAuswahl) {
    auto* modell = new Listenmodell(l, w);
    Binde(f, l, w, modell, std::move(beiAuswahl));
    return modell;
}

void Binde(Fensterbindung& f, Stringliste& l, QListView* w, Listenmodell* modell,
           std::function<void()> beiAuswahl) {
    f.Merke(l, w);
    w->setModel(modell);
    w->setUniformItemSizes(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    new Listenbindung(l, w, modell, f.Form().App(), std::move(beiAuswahl));
}
