/*
 * Shows a folder list in a QListView. The model takes names from its base class, and icon, depth
 * and path from the rows of the Ordnerliste. Binde attaches model and delegate, then routes double
 * click and space to ZeileOeffnen and the show event to Auflisten, each through f.Schuetze.
 */
#include "Ordnerbindung.h"

#include "Ereignisfilter.h"
#include "Fensterbindung.h"
#include "Listenbindung.h"
#include "plattform/kern/Ordnerliste.h"
#include "plattform/qt/widgets/Einrueckung.h"

#include <QKeyEvent>
#include <QListView>
#include <QStyle>

Ordnermodell::Ordnermodell(Ordnerliste& ordner, QListView* ansicht)
    : Listenmodell(ordner.Namen, ansicht), ordner_(ordner), ansicht_(ansicht) {}

QVariant Ordnermodell::data(const QModelIndex& index, int rolle) const {
    if (rolle != Qt::DecorationRole && rolle != Qt::UserRole && rolle != Qt::ToolTipRole &&
        rolle != Qt::AccessibleDescriptionRole)
        return Listenmodell::data(index, rolle);
    // These roles index Zeilen, not the names the base class checks, so they need their own bound:
    // with 3 rows, row 3 yields an empty value.
    const std::vector<Ordnerliste::Zeile>& zeilen = ordner_.Zeilen();
    if (!index.isValid() || index.row() >= static_cast<int>(zeilen.size())) return {};
    if (rolle == Qt::DecorationRole) {
        if (symbol_.isNull())
            symbol_ = QIcon::fromTheme(QStringLiteral("folder"),
                                       ansicht_->style()->standardIcon(QStyle::SP_DirIcon));
        return symbol_;
    }
    const Ordnerliste::Zeile& zeile = zeilen[static_cast<std::size_t>(index.row())];
    if (rolle == Qt::UserRole) return zeile.Tiefe;
    return zeile.Pfad;
}

void Binde(Fensterbindung& f, Ordnerliste& o, QListView* w, int zeilenhoehe) {
    auto* modell = new Ordnermodell(o, w);
    modell->SetZeilenhoehe(zeilenhoehe);
    Binde(f, o.Namen, w, modell, nullptr);
    w->setItemDelegate(new Einrueckung(w));
    w->setIconSize(QSize(16, 16));
    // With f as context the connection ends when f is destroyed; o is captured by reference and
    // must still exist when a click arrives.
    QObject::connect(w, &QAbstractItemView::doubleClicked, &f, [&f, &o](const QModelIndex& i) {
        f.Schuetze([&] { o.ZeileOeffnen(i.row()); });
    });
    // Enter gehoert dem Standardknopf des Fensters; die Leertaste oeffnet den
    // hervorgehobenen Ordner, damit das auch ohne Maus geht.
    new Ereignisfilter(w, [&f, &o](QEvent* e) {
        // Die Zeilen erst, wenn die Liste zum ersten Mal gezeigt wird.
        if (e->type() == QEvent::Show) f.Schuetze([&] { o.Auflisten(); });
        if (e->type() != QEvent::KeyPress) return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() != Qt::Key_Space || taste->modifiers() != Qt::NoModifier) return false;
        if (o.Namen.ItemIndex() >= 0) f.Schuetze([&] { o.ZeileOeffnen(o.Namen.ItemIndex()); });
        // True even with ItemIndex -1, so a plain space is handled alike with or without a chosen
        // row.
        return true;
    });
}
