#include "Fensterbindung.h"

#include "Eingabesperre.h"
#include "Woertlich.h"
#include "Zugang.h"
#include "plattform/kern/Anwendung.h"
#include "plattform/kern/Komponente.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Der Code einer Taste, wie die Formulare sie kennen (Enter = 13).
int tastencode(int qtTaste) {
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

// Sieht jedes Ereignis des Programms, bevor sein Empfaenger es bekommt, und
// laesst es durch. Eines fuer alle Fenster, angemeldet mit dem ersten.
class Anwendungsfilter : public QObject {
    Q_OBJECT

public:
    explicit Anwendungsfilter(std::function<void(QObject*, QEvent*)> f)
        : QObject(qApp), f_(std::move(f)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override {
        f_(objekt, e);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> f_;
};
} // namespace

void Fensterbindung::benutzerBeobachten() {
    static bool angemeldet = false;
    if (angemeldet) return;
    angemeldet = true;
    new Anwendungsfilter([](QObject* objekt, QEvent* e) {
        const auto art = e->type();
        if (art != QEvent::MouseButtonPress && art != QEvent::MouseButtonDblClick &&
            art != QEvent::KeyPress)
            return;
        auto* w = qobject_cast<QWidget*>(objekt);
        if (!w) return;
        for (Fensterbindung* b : std::as_const(alle_))
            if (w->window() == &b->fenster_) {
                b->vomBenutzer(w, art != QEvent::KeyPress);
                return;
            }
    });
}

Fensterbindung::Fensterbindung(Formular& formular, QWidget& fenster, ErsteAnzeige erste)
    : QObject(&fenster), formular_(formular), fenster_(fenster), erste_(erste) {
    formular_.Beobachter = this;
    fenster_.installEventFilter(this);
    Zugang::FensterAnmelden(&fenster_);
    alle_ << this;
    connect(qApp, &QApplication::focusChanged, this, &Fensterbindung::fokusGewechselt);
    // Klicks und Tasten des Benutzers in diesem Fenster, bevor ein Widget sie
    // bekommt: auch ein Klick in das noch nicht aktive Fenster.
    benutzerBeobachten();
    ZustandGeaendert();
}

void Fensterbindung::vomBenutzer(QWidget* ziel, bool klick) {
    // Was die Regel unten noch zuruecksetzen wollte, gilt nicht mehr.
    ++benutzerSchritte_;
    if (!klick) return;
    // Das Feld, dem Qt fuer den Klick den Fokus gibt: das erste von ziel aufwaerts,
    // das ihn per Klick nimmt. Kommt der Klick vor der Aktivierung an (mancher
    // Fenstermanager, ein entfernter Schreibtisch), ist es danach das Feld des
    // Fensters: die Aktivierung nimmt es ihm nicht wieder.
    for (QWidget* w = ziel; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QWidget* f = w->focusProxy() ? w->focusProxy() : w;
        if (w->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            letzterFokus_ = f;
            return;
        }
    }
}

void Fensterbindung::fokusGewechselt(QWidget* alt, QWidget* jetzt) {
    if (!jetzt || jetzt->window() != &fenster_) return;
    // Beim Aktivieren gehoert der Fokus dem Feld, das ihn zuletzt hatte. Qt
    // gibt ihn sonst, wenn das Fenster zuletzt ueber sein Menue geschlossen
    // wurde oder nach einem Menuebefehl einen Dialog zeigte, dem naechsten
    // Feld der Tab-Reihenfolge. Zurueck erst gleich danach: beim Wiederzeigen
    // sind die Felder in diesem Augenblick oft noch nicht sichtbar.
    // Nur Qt's eigene Wahl wird berichtigt: hat der Benutzer inzwischen geklickt
    // oder eine Taste gedrueckt, bleibt der Fokus, wo er ihn hingesetzt hat.
    if (aktivierung_ && (!alt || alt->window() != &fenster_) && letzterFokus_ &&
        jetzt != letzterFokus_) {
        QTimer::singleShot(
            0, this,
            [this, soll = letzterFokus_, falsch = QPointer(jetzt), schritte = benutzerSchritte_] {
                if (soll && falsch && QApplication::focusWidget() == falsch && soll->isVisible() &&
                    soll->isEnabled() && schritte == benutzerSchritte_)
                    soll->setFocus(Qt::ActiveWindowFocusReason);
            });
        return;
    }
    // Die Menueleiste leiht sich den Fokus nur.
    if (!qobject_cast<QMenuBar*>(jetzt)) letzterFokus_ = jetzt;
    if (auto it = komponenten_.find(jetzt); it != komponenten_.end())
        formular_.FokusVomBenutzer(it.value());
}

QList<Fensterbindung*> Fensterbindung::alle_;

Fensterbindung::~Fensterbindung() {
    alle_.removeAll(this);
    formular_.Beobachter = nullptr;
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it)
        it.key()->Anzeigen = nullptr;
}

void Fensterbindung::Merke(Komponente& k, QWidget* w) {
    widgets_.insert(&k, w);
    if (!w) return;
    komponenten_.insert(w, &k);
    w->setObjectName(k.Name());
}

void Fensterbindung::Schuetze(const std::function<void()>& behandlung) const {
    formular_.App().Schuetze(behandlung);
}

QAction* Fensterbindung::Befehl(QWidget* menue, const QString& name, const QString& text,
                                std::function<void()> behandlung) {
    auto* a = new QAction(text, menue);
    a->setObjectName(name);
    menue->addAction(a);
    // Ein gesperrtes Fenster nimmt weder Tasten noch Klicks an (Eingabesperre);
    // auch was eine Hilfstechnik ausloest, ohne Tasten oder Maus, laeuft nicht.
    connect(a, &QAction::triggered, this, [this, behandlung = std::move(behandlung)] {
        if (formular_.Enabled()) Schuetze(behandlung);
    });
    return a;
}

void Fensterbindung::BeiKlick(QAbstractButton* knopf, std::function<void()> behandlung) {
    connect(knopf, &QAbstractButton::clicked, this, [this, behandlung = std::move(behandlung)] {
        if (formular_.Enabled()) Schuetze(behandlung);
    });
}

void Fensterbindung::BeiTaste(QWidget* w, std::function<void(int)> behandlung) {
    tasten_.insert(w, std::move(behandlung));
    w->installEventFilter(this);
}

void Fensterbindung::Beobachte(std::initializer_list<Komponente*> komponenten,
                               const std::function<void()>& f) {
    for (Komponente* k : komponenten)
        k->Anzeigen = [vorher = k->Anzeigen, f] {
            if (vorher) vorher();
            f();
        };
    f();
}

void Fensterbindung::ZustandGeaendert() {
    titelZeigen();
    sperreZeigen();
    if (formular_.Visible() && !fenster_.isVisible()) {
        zeigen();
        fokusNachDemZeigen();
        NachVorn();
    } else if (!formular_.Visible() && fenster_.isVisible()) {
        fenster_.hide();
    }
}

void Fensterbindung::titelZeigen() {
    const QString titel = Woertlich(formular_.Caption());
    if (fenster_.windowTitle() != titel) fenster_.setWindowTitle(titel);
}

void Fensterbindung::sperreZeigen() {
    if (!formular_.Enabled() && !sperre_) {
        sperre_ = new Eingabesperre(fenster_);
    } else if (formular_.Enabled() && sperre_) {
        delete sperre_;
        sperre_ = nullptr;
    }
    Zugang::Gesperrt(&fenster_, sperre_ != nullptr);
}

void Fensterbindung::zeigen() {
    erstesZeigenVorbereiten();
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
}

void Fensterbindung::erstesZeigenVorbereiten() {
    schriftenSetzen();
    // Kurz nach dem ersten Fenster des Programms bekommen auch die noch
    // verborgenen ihre Schriften: der Start wartet nicht darauf, und das erste
    // Oeffnen eines Fensters auch nicht mehr.
    static bool vorbereitungGeplant = false;
    if (!vorbereitungGeplant) {
        vorbereitungGeplant = true;
        QTimer::singleShot(100, qApp, [] {
            for (Fensterbindung* b : std::as_const(alle_))
                b->schriftenSetzen();
        });
    }
}

void Fensterbindung::fokusNachDemZeigen() {
    // Der Fokus ist immer zu sehen, nicht erst nach der ersten Taste: das
    // Programm wird mit der Tastatur bedient, und der erste Fokus eines Fensters
    // kommt vom Programm. (Qt setzt das beim Zeigen zurueck.)
    fenster_.setAttribute(Qt::WA_KeyboardFocusChange);
    if (!schonGezeigt_ && ersterFokus_)
        if (QWidget* w = ersterFokus_()) fokusAuf(w, Qt::ActiveWindowFocusReason);
    schonGezeigt_ = true;
    if (startfokus_) fokusAuf(startfokus_, Qt::ActiveWindowFocusReason);
}

void Fensterbindung::schriftenSetzen() {
    for (auto& [w, schrift] : schriften_)
        if (w) w->setFont(schrift);
    schriften_.clear();
}

void Fensterbindung::SchriftSetzen(QWidget* w, const QFont& schrift) {
    if (schonGezeigt_)
        w->setFont(schrift);
    else
        schriften_.emplace_back(w, schrift);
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
    if (objekt == &fenster_ && ereignis->type() == QEvent::WindowActivate && !formular_.Enabled()) {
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
            const int code = tastencode(static_cast<QKeyEvent*>(ereignis)->key());
            const auto behandlung = it.value();
            Schuetze([&] { behandlung(code); });
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}

#include "Fensterbindung.moc"
