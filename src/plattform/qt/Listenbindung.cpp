#include "Listenbindung.h"

#include "Ereignisfilter.h"
#include "Listenmodell.h"
#include "QtBindung.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Komponenten.h"
#include "plattform/kern/Ordnerliste.h"
#include "plattform/qt/widgets/Einrueckung.h"

#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QStyle>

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

Listenmodell* Fensterbindung::Binde(Stringliste& l, QListView* w,
                                    std::function<void()> beiAuswahl) {
    merke(l, w);
    auto* modell = new Listenmodell(l, w);
    w->setModel(modell);
    w->setUniformItemSizes(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    new Listenbindung(l, w, modell, formular_.App(), std::move(beiAuswahl));
    return modell;
}

void Fensterbindung::Binde(Ordnerliste& o, QListView* w, int zeilenhoehe) {
    Listenmodell* modell = Binde(o.Namen, w, nullptr);
    modell->SetZeilenhoehe(zeilenhoehe);
    // Das Symbol erst, wenn die Liste es zum ersten Mal zeichnet.
    modell->SetZusatzdaten([&o, w, ordner = QIcon()](int zeile, int rolle) mutable -> QVariant {
        if (zeile < 0 || zeile >= static_cast<int>(o.Zeilen().size())) return {};
        if (rolle == Qt::DecorationRole) {
            if (ordner.isNull())
                ordner = QIcon::fromTheme(QStringLiteral("folder"),
                                          w->style()->standardIcon(QStyle::SP_DirIcon));
            return ordner;
        }
        if (rolle == Qt::UserRole) return o.Zeilen()[static_cast<std::size_t>(zeile)].Tiefe;
        if (rolle == Qt::ToolTipRole || rolle == Qt::AccessibleDescriptionRole)
            return o.Zeilen()[static_cast<std::size_t>(zeile)].Pfad;
        return {};
    });
    w->setItemDelegate(new Einrueckung(w));
    w->setIconSize(QSize(16, 16));
    connect(w, &QAbstractItemView::doubleClicked, this,
            [this, &o](const QModelIndex& i) { Schuetze([&] { o.ZeileOeffnen(i.row()); }); });
    // Enter gehoert dem Standardknopf des Fensters; die Leertaste oeffnet den
    // hervorgehobenen Ordner, damit das auch ohne Maus geht.
    new Ereignisfilter(w, [this, &o](QEvent* e) {
        // Die Zeilen erst, wenn die Liste zum ersten Mal gezeigt wird.
        if (e->type() == QEvent::Show) Schuetze([&] { o.Auflisten(); });
        if (e->type() != QEvent::KeyPress) return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() != Qt::Key_Space || taste->modifiers() != Qt::NoModifier) return false;
        if (o.Namen.ItemIndex() >= 0) Schuetze([&] { o.ZeileOeffnen(o.Namen.ItemIndex()); });
        return true;
    });
}
