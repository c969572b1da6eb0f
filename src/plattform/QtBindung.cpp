#include "QtBindung.h"

#include "Listenmodell.h"
#include "Symbole.h"
#include "Zugang.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QIcon>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTextDocument>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

Fensterbindung::Fensterbindung(Formular& formular, QWidget& fenster, ErsteAnzeige erste)
    : QObject(&fenster), formular_(formular), fenster_(fenster), erste_(erste) {
    formular_.Beobachter = this;
    fenster_.installEventFilter(this);
    Zugang::FensterAnmelden(&fenster_);
    alle_ << this;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* jetzt) {
        if (!jetzt || jetzt->window() != &fenster_) return;
        // Beim Aktivieren gehoert der Fokus dem Feld, das ihn zuletzt hatte. Qt
        // gibt ihn sonst, wenn das Fenster zuletzt ueber sein Menue geschlossen
        // wurde oder nach einem Menuebefehl einen Dialog zeigte, dem naechsten
        // Feld der Tab-Reihenfolge. Zurueck erst gleich danach: beim Wiederzeigen
        // sind die Felder in diesem Augenblick oft noch nicht sichtbar.
        if (aktivierung_ && (!alt || alt->window() != &fenster_) && letzterFokus_ &&
            jetzt != letzterFokus_) {
            QTimer::singleShot(0, this, [this, soll = letzterFokus_, falsch = QPointer(jetzt)] {
                if (soll && falsch && QApplication::focusWidget() == falsch &&
                    soll->isVisible() && soll->isEnabled())
                    soll->setFocus(Qt::ActiveWindowFocusReason);
            });
            return;
        }
        // Die Menueleiste leiht sich den Fokus nur.
        if (!qobject_cast<QMenuBar*>(jetzt)) letzterFokus_ = jetzt;
        if (auto it = komponenten_.find(jetzt); it != komponenten_.end())
            formular_.FokusVomBenutzer(it.value());
    });
    ZustandGeaendert();
}

QList<Fensterbindung*> Fensterbindung::alle_;

Fensterbindung::~Fensterbindung() {
    alle_.removeAll(this);
    formular_.Beobachter = nullptr;
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it)
        it.key()->Anzeigen = nullptr;
}

void Fensterbindung::merke(Komponente& k, QWidget* w) {
    widgets_.insert(&k, w);
    komponenten_.insert(w, &k);
    w->setObjectName(k.Name());
}

void Fensterbindung::Melde(Komponente& k, QWidget* w) {
    merke(k, w);
}

void Fensterbindung::Schuetze(const std::function<void()>& behandlung) const {
    formular_.App().Schuetze(behandlung);
}

QAction* Fensterbindung::Befehl(QWidget* menue, const QString& name, const QString& text,
                                std::function<void()> behandlung) {
    auto* a = new QAction(text, menue);
    a->setObjectName(name);
    menue->addAction(a);
    connect(a, &QAction::triggered, this,
            [this, behandlung = std::move(behandlung)] { Schuetze(behandlung); });
    return a;
}

void Fensterbindung::BeiKlick(QAbstractButton* knopf, std::function<void()> behandlung) {
    connect(knopf, &QAbstractButton::clicked, this,
            [this, behandlung = std::move(behandlung)] { Schuetze(behandlung); });
}

void Fensterbindung::BeiTaste(QWidget* w, std::function<void(int)> behandlung) {
    tasten_.insert(w, std::move(behandlung));
    w->installEventFilter(this);
}

int Fensterbindung::Tastencode(int qtTaste) {
    switch (qtTaste) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    default:
        if ((qtTaste >= Qt::Key_0 && qtTaste <= Qt::Key_9) ||
            (qtTaste >= Qt::Key_A && qtTaste <= Qt::Key_Z))
            return qtTaste;
        // Alles andere: ein Code, der keiner der obigen ist.
        return 0x100 + (qtTaste & 0xFFFF);
    }
}

namespace {
// Beschriftungen von Labels und Knoepfen: Text, sichtbar, aktiviert.
// Ruft bei jedem Ereignis des beobachteten Objekts eine Funktion auf; gibt sie
// true zurueck, ist das Ereignis verbraucht.
class Ereignisfilter : public QObject {
public:
    Ereignisfilter(QObject* ziel, std::function<bool(QEvent*)> f)
        : QObject(ziel), f_(std::move(f)) {
        ziel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

template <class W> void zeigeBeschriftung(const Beschriftung& b, W* w, bool anpassen) {
    if (w->text() != b.Caption()) {
        w->setText(b.Caption());
        // Ein verborgenes Label misst seinen Text erst beim Zeigen: das spart beim
        // Start das Laden der Schriften noch verborgener Fenster.
        if (anpassen && w->isVisible()) w->adjustSize();
    }
    w->setVisible(b.Visible());
    w->setEnabled(b.Enabled());
}
} // namespace

QString Woertlich(const QString& titel) {
    // Qt liest "[*]" in einem Fenstertitel als Zeichen fuer "geaendert" und
    // laesst es weg; "[*][*]" zeigt es einmal.
    QString t = titel;
    t.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return t;
}

QString RohText(const QPlainTextEdit* w) {
    // toPlainText() macht aus einem geschuetzten Leerzeichen ein gewoehnliches;
    // der rohe Text behaelt jedes Zeichen, nur der Absatztrenner ist "\n".
    QString t = w->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

void Fensterbindung::Binde(Beschriftung& b, QLabel* w, bool anpassen) {
    merke(b, w);
    // Texte des Benutzers erscheinen, wie sie sind: nie als HTML gelesen.
    w->setTextFormat(Qt::PlainText);
    b.Anzeigen = [&b, w, anpassen] { zeigeBeschriftung(b, w, anpassen); };
    b.Anzeigen();
    if (anpassen)
        new Ereignisfilter(w, [w](QEvent* e) {
            if (e->type() == QEvent::Show) w->adjustSize();
            return false;
        });
}

void Fensterbindung::Binde(Beschriftung& b, QAbstractButton* w) {
    merke(b, w);
    b.Anzeigen = [&b, w] { zeigeBeschriftung(b, w, false); };
    b.Anzeigen();
}

void Fensterbindung::Binde(Textfeld& t, QLineEdit* w) {
    merke(t, w);
    // Jede Aenderung des Feldes erreicht den Datensatz: getippt, eingefuegt, vom
    // Rueckgaengig oder von einer Hilfstechnik (Bildschirmtastatur, Diktat,
    // Bildschirmleser) gesetzt. Nur was der Datensatz selbst hineinschreibt, geht
    // nicht zurueck.
    auto eigene = std::make_shared<bool>(false);
    t.Anzeigen = [&t, w, eigene] {
        if (w->text() != t.Text()) {
            *eigene = true;
            w->setText(t.Text());
            *eigene = false;
        }
        w->setReadOnly(t.ReadOnly());
    };
    t.Anzeigen();
    connect(w, &QLineEdit::textChanged, this, [this, &t, w, eigene] {
        if (*eigene || w->text() == t.Text()) return;
        Schuetze([&] { t.SetText(w->text()); });
    });
}

void Fensterbindung::Binde(Memofeld& m, QPlainTextEdit* w) {
    merke(m, w);
    m.Anzeigen = [&m, w] {
        if (RohText(w) != m.Text()) {
            w->setPlainText(m.Text());
            w->moveCursor(QTextCursor::End);
        }
        w->setReadOnly(m.ReadOnly());
    };
    m.Anzeigen();
    connect(w, &QPlainTextEdit::textChanged, this, [this, &m, w] {
        const QString text = RohText(w);
        if (text != m.Text()) Schuetze([&] { m.SetText(text); });
    });
}

void Fensterbindung::Binde(Zeitgeber& z, QTimer* w) {
    w->setInterval(z.Interval());
    z.Anzeigen = [&z, w] {
        // Ein laufender Zeitgeber laeuft weiter, ohne seine Periode neu zu beginnen.
        if (z.Enabled() && !w->isActive())
            w->start();
        else if (!z.Enabled() && w->isActive())
            w->stop();
    };
    widgets_.insert(&z, nullptr);
    z.Anzeigen();
    connect(w, &QTimer::timeout, this, [this, &z] {
        if (z.OnTimer) Schuetze(z.OnTimer);
    });
}

namespace {
} // namespace

Listenmodell* Fensterbindung::Binde(Stringliste& l, QListView* w,
                                    std::function<void()> beiAuswahl) {
    merke(l, w);
    auto* modell = new Listenmodell(l, w);
    w->setModel(modell);
    w->setUniformItemSizes(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QItemSelectionModel* sm = w->selectionModel();

    // Zaehlt die eigenen Aenderungen an der Auswahl der Ansicht und die Aufrufe
    // von beiAuswahl.
    struct Stand {
        int eigene = 0;
        int aufrufe = 0;
        int aufrufeBeimDruecken = -1;
    };
    auto stand = std::make_shared<Stand>();

    // Der Datensatz ist die Wahrheit: die Ansicht folgt ihm nach jeder Aenderung
    // (Qt setzt die Auswahl sonst etwa beim Loeschen auf den Nachbarn).
    l.Anzeigen = [&l, modell, sm, stand] {
        ++stand->eigene;
        const int i = l.ItemIndex();
        if (i >= 0) {
            const QModelIndex index = modell->index(i);
            if (sm->currentIndex() != index || !sm->isSelected(index) ||
                sm->selection().size() != 1)
                sm->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        } else if (sm->hasSelection() || sm->currentIndex().isValid()) {
            sm->clear();
        }
        --stand->eigene;
    };
    modell->NachAenderung = l.Anzeigen;
    l.Anzeigen();

    // Qt setzt beim Betreten der Liste ohne Wahl den aktuellen Eintrag auf den
    // ersten, ohne ihn zu waehlen: dann stimmte ein folgendes Pfeil-ab nicht.
    connect(sm, &QItemSelectionModel::currentChanged, this,
            [&l, modell, stand](const QModelIndex& jetzt) {
                if (stand->eigene > 0 || modell->Aendert()) return;
                if ((jetzt.isValid() ? jetzt.row() : -1) != l.ItemIndex()) l.Anzeigen();
            });

    // Ohne Wahl rechnet Qt jede Bewegungstaste vom ersten Eintrag aus, auch Ende
    // und Bild ab; die Liste soll sie von ihrem Anfang aus nehmen.
    new Ereignisfilter(w, [sm, modell, stand](QEvent* e) {
        if (e->type() != QEvent::KeyPress || sm->currentIndex().isValid() ||
            modell->rowCount() == 0)
            return false;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_End:
        case Qt::Key_PageDown:
            ++stand->eigene;
            sm->setCurrentIndex(modell->index(0), QItemSelectionModel::NoUpdate);
            --stand->eigene;
            break;
        default:
            break;
        }
        return false;
    });

    auto benutzerWahl = [this, &l, stand, beiAuswahl](int i) {
        ++stand->aufrufe;
        Schuetze([&] {
            l.SetItemIndex(i);
            if (beiAuswahl) beiAuswahl();
        });
    };
    connect(sm, &QItemSelectionModel::selectionChanged, this, [sm, modell, stand, benutzerWahl] {
        if (stand->eigene > 0 || modell->Aendert()) return;
        const QModelIndexList gewaehlt = sm->selectedIndexes();
        benutzerWahl(gewaehlt.isEmpty() ? -1 : gewaehlt.constFirst().row());
    });
    // Ein Klick auf den schon gewaehlten Eintrag aendert die Auswahl nicht, zaehlt
    // aber als Wahl (er holt den Eintrag etwa wieder in die Eingabefelder).
    new Ereignisfilter(w->viewport(), [stand](QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) stand->aufrufeBeimDruecken = stand->aufrufe;
        return false;
    });
    connect(w, &QAbstractItemView::clicked, this, [&l, stand, benutzerWahl](const QModelIndex& i) {
        if (stand->aufrufe == stand->aufrufeBeimDruecken && i.row() == l.ItemIndex())
            benutzerWahl(i.row());
    });
    return modell;
}

namespace {
// Radioknoepfe mit etwas weniger Abstand zwischen Kreis und Text: so passt die
// laengste Wahl in die festgelegte Breite ihrer Gruppe.
class Radiostil : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metrik, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metrik == PM_RadioButtonLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(metrik, option, widget);
    }
};

QStyle* radiostil() {
    // Lebt bis zum Ende des Programms, laenger als jeder Knopf.
    static QPointer<QStyle> stil;
    if (!stil) {
        stil = new Radiostil;
        stil->setParent(qApp);
    }
    return stil;
}
} // namespace

QList<QAbstractButton*> Fensterbindung::Binde(Auswahlgruppe& g, QGroupBox* w) {
    merke(g, w);
    w->setTitle(g.Caption());
    QList<QAbstractButton*> knoepfe;
    const int n = static_cast<int>(g.Items().size());
    // Die Knoepfe gleichmaessig unter der Ueberschrift verteilt, in einer Spalte.
    // Feste Masse statt der Masse der Schrift: die laedt ein verborgenes Fenster
    // so erst beim Zeigen.
    constexpr int oben = 20;
    constexpr int knopfhoehe = 22;
    // Innenabstand links und rechts: knapp innerhalb des Rahmens, damit die
    // laengste Wahl ("Bedeutung(en) abfragen") in die Gruppe passt.
    constexpr int rand = 2;
    const int zeile = n > 0 ? (w->height() - oben - 4) / n : 0;
    for (int i = 0; i < n; ++i) {
        auto* k = new QRadioButton(g.Items()[i], w);
        k->setObjectName(QStringLiteral("%1_%2").arg(g.Name()).arg(i));
        // Auto-exklusiv: so meldet Qt die Knoepfe Hilfstechniken als Radioknoepfe
        // (einer von n), nicht als Ankreuzfelder.
        k->setAutoExclusive(true);
        k->setStyle(radiostil());
        k->setGeometry(rand, oben + i * zeile + (zeile - knopfhoehe) / 2, w->width() - 2 * rand,
                       knopfhoehe);
        knoepfe << k;
        // Ein Klick auf den gewaehlten Knopf laesst ihn gewaehlt (auto-exklusiv).
        connect(k, &QAbstractButton::clicked, this,
                [this, &g, i] { Schuetze([&] { g.SetItemIndex(i); }); });
        // Pfeiltasten: reihum zum naechsten oder vorigen Knopf, der dabei gewaehlt wird.
        new Ereignisfilter(k, [this, &g, i, n, w](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            auto* taste = static_cast<QKeyEvent*>(e);
            if ((taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
            int schritt = 0;
            if (taste->key() == Qt::Key_Down || taste->key() == Qt::Key_Right) schritt = 1;
            if (taste->key() == Qt::Key_Up || taste->key() == Qt::Key_Left) schritt = -1;
            if (schritt == 0) return false;
            const int ziel = (i + schritt + n) % n;
            Schuetze([&] { g.SetItemIndex(ziel); });
            const QString name = QStringLiteral("%1_%2").arg(g.Name()).arg(ziel);
            if (auto* naechster = w->findChild<QAbstractButton*>(name))
                naechster->setFocus(Qt::TabFocusReason);
            return true;
        });
    }
    g.Anzeigen = [&g, knoepfe] {
        for (int i = 0; i < knoepfe.size(); ++i) {
            QAbstractButton* k = knoepfe[i];
            if (i == g.ItemIndex()) {
                k->setChecked(true);
            } else if (k->isChecked()) {
                // -1 laesst alle Knoepfe leer; einen auto-exklusiven Knopf leert
                // Qt nur ohne diese Eigenschaft.
                k->setAutoExclusive(false);
                k->setChecked(false);
                k->setAutoExclusive(true);
            }
            k->setFocusPolicy(i == g.ItemIndex() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    g.Anzeigen();
    return knoepfe;
}

namespace {
// Rueckt jede Zeile um ihre Tiefe ein (Rolle Qt::UserRole).
class Einrueckung : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int Schritt = 8;

    void paint(QPainter* maler, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.rect.setLeft(o.rect.left() + index.data(Qt::UserRole).toInt() * Schritt);
        QStyledItemDelegate::paint(maler, o, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += index.data(Qt::UserRole).toInt() * Schritt;
        return s;
    }
};
} // namespace

void Fensterbindung::Binde(Ordnerliste& o, QListView* w, int zeilenhoehe) {
    Listenmodell* modell = Binde(o.Namen, w, nullptr);
    modell->Zeilenhoehe = zeilenhoehe;
    // Das Symbol erst, wenn die Liste es zum ersten Mal zeichnet.
    modell->Zusatzdaten = [&o, w, ordner = QIcon()](int zeile, int rolle) mutable -> QVariant {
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
    };
    w->setItemDelegate(new Einrueckung(w));
    w->setIconSize(QSize(16, 16));
    connect(w, &QAbstractItemView::doubleClicked, this, [this, &o](const QModelIndex& i) {
        Schuetze([&] { o.ZeileOeffnen(i.row()); });
    });
    // Enter gehoert dem Standardknopf des Fensters; die Leertaste oeffnet den
    // hervorgehobenen Ordner, damit das auch ohne Maus geht.
    new Ereignisfilter(w, [this, &o](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() != Qt::Key_Space || taste->modifiers() != Qt::NoModifier) return false;
        if (o.Namen.ItemIndex() >= 0) Schuetze([&] { o.ZeileOeffnen(o.Namen.ItemIndex()); });
        return true;
    });
}

QLabel* Fensterbindung::Label(Beschriftung& b, QWidget* eltern, int x, int y,
                              const QFont& schrift) {
    auto* l = new QLabel(eltern);
    l->setFont(schrift);
    l->move(x, y);
    Binde(b, l, true);
    return l;
}

namespace {
// Ein Knopf, dessen Bild einen festen Abstand vom linken Rand hat; der Text steht
// mittig im Raum rechts vom Bild.
class Randknopf : public QPushButton {
public:
    Randknopf(QWidget* eltern, int rand) : QPushButton(eltern), rand_(rand) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter maler(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        QStyleOptionButton rahmen = option;
        rahmen.text.clear();
        rahmen.icon = QIcon();
        maler.drawControl(QStyle::CE_PushButtonBevel, rahmen);
        const QSize s = iconSize();
        const QRect bild(rand_, (height() - s.height()) / 2, s.width(), s.height());
        icon().paint(&maler, bild, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QRect raum(bild.right() + 1, 0, width() - bild.right() - 1, height());
        maler.drawItemText(raum, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                           text(), QPalette::ButtonText);
        if (hasFocus()) {
            QStyleOptionFocusRect fokus;
            fokus.initFrom(this);
            fokus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            maler.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
        }
    }

private:
    int rand_;
};
} // namespace

QPushButton* Fensterbindung::Bildknopf(Beschriftung& b, QWidget* eltern, const QRect& ort,
                                       Symbol bild, std::function<void()> klick, int bildrand) {
    QPushButton* k = bildrand >= 0 ? new Randknopf(eltern, bildrand) : new QPushButton(eltern);
    k->setGeometry(ort);
    k->setIcon(SymbolBild(bild));
    k->setIconSize(QSize(18, 18));
    // Enter drueckt ihn ueber die Tastenrollen, nicht von selbst.
    k->setAutoDefault(false);
    Binde(b, k);
    BeiKlick(k, std::move(klick));
    return k;
}

QMenu* Fensterbindung::DateiMenue(QMenuBar* leiste, std::function<void()> zurueck,
                                  std::function<void()> beenden) {
    QMenu* datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("DateiMenu"));
    Befehl(datei, QStringLiteral("Back1"), QStringLiteral("&Zurück"), std::move(zurueck));
    datei->addSeparator()->setObjectName(QStringLiteral("N1"));
    Befehl(datei, QStringLiteral("Beenden1"), QStringLiteral("&Beenden"), std::move(beenden));
    return datei;
}

void Eingabezeile::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        // Hier markiert Qt selbst alles.
        if (!allesMarkieren_) deselect();
        break;
    case Qt::OtherFocusReason:
        if (allesMarkieren_) selectAll();
        break;
    default:
        break;
    }
}

namespace {
bool istEingabe(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}
} // namespace

// Ein gesperrtes Fenster sieht aus wie sonst, nimmt aber keine Eingabe an: dieser
// Filter faengt die Eingaben an seine Widgets ab. Beim Sperren angemeldet, kommt er
// vor allen frueher angemeldeten Filtern dran, auch vor den Tastenrollen.
class Eingabesperre : public QObject {
public:
    explicit Eingabesperre(QWidget& fenster) : QObject(&fenster), fenster_(fenster) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        return istEingabe(ereignis->type()) && objekt->isWidgetType() &&
               static_cast<QWidget*>(objekt)->window() == &fenster_;
    }

private:
    QWidget& fenster_;
};

void Fensterbindung::ZustandGeaendert() {
    const QString titel = Woertlich(formular_.Caption());
    if (fenster_.windowTitle() != titel) fenster_.setWindowTitle(titel);
    if (!formular_.Enabled() && !sperre_) {
        sperre_ = new Eingabesperre(fenster_);
    } else if (formular_.Enabled() && sperre_) {
        delete sperre_;
        sperre_ = nullptr;
    }
    Zugang::Gesperrt(&fenster_, sperre_ != nullptr);
    if (formular_.Visible() && !fenster_.isVisible()) {
        if (ueber_) {
            // Vor dem Zeigen: ein Fenstermanager liest das beim Abbilden.
            fenster_.winId();
            ueber_->winId();
            fenster_.windowHandle()->setTransientParent(ueber_->windowHandle());
        }
        if (!schonGezeigt_ && erste_ == ErsteAnzeige::Maximiert) {
            fenster_.showMaximized();
        } else {
            if (!schonGezeigt_) {
                // Beim ersten Mal mitten auf den Bildschirm, danach dort, wo es war.
                fenster_.adjustSize();
                if (QScreen* s = QGuiApplication::primaryScreen()) {
                    QRect r = fenster_.frameGeometry();
                    r.moveCenter(s->availableGeometry().center());
                    fenster_.move(r.topLeft());
                }
            }
            fenster_.show();
        }
        if (!schonGezeigt_ && ersterFokus_)
            if (QWidget* w = ersterFokus_()) fokusAuf(w, Qt::ActiveWindowFocusReason);
        schonGezeigt_ = true;
        if (startfokus_) fokusAuf(startfokus_, Qt::ActiveWindowFocusReason);
        NachVorn();
    } else if (!formular_.Visible() && fenster_.isVisible()) {
        fenster_.hide();
    }
}

void Fensterbindung::NachVorn() {
    fenster_.raise();
    fenster_.activateWindow();
}

void Fensterbindung::FokusSetzen(Komponente* ziel) {
    if (QWidget* w = widgets_.value(ziel)) fokusAuf(w, Qt::OtherFocusReason);
}

void Fensterbindung::fokusAuf(QWidget* w, Qt::FocusReason grund) {
    letzterFokus_ = w;
    w->setFocus(grund);
}

bool Fensterbindung::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == &fenster_ && ereignis->type() == QEvent::WindowActivate) {
        // Qt setzt den Fokus gleich nach diesem Ereignis.
        aktivierung_ = true;
        QTimer::singleShot(0, this, [this] { aktivierung_ = false; });
    }
    if (objekt == &fenster_ && ereignis->type() == QEvent::WindowActivate &&
        !formular_.Enabled()) {
        // Ein gesperrtes Fenster wird aktiv (neu gezeigt oder angeklickt): der
        // offene Dialog, der es sperrt, kommt nach vorn. Mancher Fenstermanager
        // legt ein neu abgebildetes Fenster sonst ueber ihn.
        for (Fensterbindung* b : std::as_const(alle_))
            if (b->ueber_ == &fenster_ && b->fenster_.isVisible()) b->NachVorn();
    }
    if (objekt == &fenster_ && ereignis->type() == QEvent::Close) {
        // Schliessen geht immer ueber das Formular: FormClose, dann verborgen.
        ereignis->ignore();
        if (formular_.Visible() && formular_.Enabled()) Schuetze([this] { formular_.Close(); });
        return true;
    }
    if (ereignis->type() == QEvent::KeyPress) {
        if (auto it = tasten_.find(objekt); it != tasten_.end()) {
            const int code = Tastencode(static_cast<QKeyEvent*>(ereignis)->key());
            const auto behandlung = it.value();
            Schuetze([&] { behandlung(code); });
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}
