/*
 * Builds the Qt window of the quiz and ties its widgets to the form, which holds the whole state
 * of a run. Widgets sit at fixed positions; bindings link them to the form's fields and pass
 * clicks and keys on to its handlers. For screen readers, an observer turns the texts of these
 * fields into descriptions whenever one of them changes, and a deferred call then announces a new
 * question. Apart from the last announced question, no quiz state is kept here.
 */
#include "Unit3Fenster.h"

#include "plattform/qt/Bausteine.h"
#include "plattform/qt/Feldbindung.h"
#include "plattform/qt/Fensterbindung.h"
#include "plattform/qt/Schriften.h"
#include "plattform/qt/Tastenrollen.h"
#include "plattform/qt/Zugang.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
void hintergrund(QLabel* l, const QColor& farbe) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    // A child widget does not paint its own background by default; without this the Window colour
    // would stay invisible.
    l->setAutoFillBackground(true);
}
// Die nicht leeren Zeilen eines Memofelds, mit Komma verbunden.
QString zeilen(const Memofeld& m) {
    QStringList z = m.Text().split(QLatin1Char('\n'));
    // Unused meanings are empty lines: "Haus", "", "Heim" becomes "Haus, Heim" and not "Haus, ,
    // Heim".
    z.removeAll(QString());
    return z.join(QStringLiteral(", "));
}

void beschreibe(QWidget* w, const QString& text) {
    // Qt reports a set description to assistive tools, so an unchanged one is not set again.
    if (w->accessibleDescription() != text) w->setAccessibleDescription(text);
}

// Die Beschreibungen fuer Bildschirmleser aus dem Stand der Abfrage; Ergebnis:
// die Frage, solange eine gestellt ist, sonst leer.
QString wortGefragt(const TLektionAbfragen& form, QWidget* wort, QWidget* bedeutungen,
                    QWidget* weiter) {
    // The direction is read from the locks, not from the settings: Button1Click unlocks just the
    // field that takes the answer. A writable word field therefore means that the meanings are the
    // question.
    const bool nachWort = !form.EditWort.ReadOnly();
    const QString antwort = nachWort ? form.EditWort.Text() : zeilen(form.MemoBedeutungen);
    const QString frage = nachWort ? zeilen(form.MemoBedeutungen) : form.EditWort.Text();
    QString bemerkung;
    if (!form.PanelBemerkung.Caption().isEmpty())
        bemerkung = QStringLiteral(" Bemerkung: ") + form.PanelBemerkung.Caption();
    const QString korrektur = form.PanelKorrektur.Caption();
    // Button1Click empties the correction and Button2Click fills it with the verdict, so an empty
    // one marks an open question. Before the start it holds a single blank, which does not count
    // as empty.
    const bool gefragt = form.Button1.Caption() == QLatin1String("&Weiter") && korrektur.isEmpty();
    QString urteil;
    // After a wrong answer Button2Click replaces the input with the solution, so antwort then
    // holds the right answer and not what was typed. The blank from AllesLeeren is trimmed away
    // below and gives no verdict.
    if (korrektur == QLatin1String("FALSCH!"))
        urteil =
            korrektur + QStringLiteral(" Richtig ist: ") + antwort + QLatin1Char('.') + bemerkung;
    else if (!korrektur.trimmed().isEmpty())
        urteil = korrektur + bemerkung;
    // Empty while a question is open, which also wipes the verdict on the previous one.
    beschreibe(weiter, urteil);
    const QString gestellt =
        gefragt ? (nachWort ? QStringLiteral("Bedeutungen: ") : QStringLiteral("Wort: ")) + frage +
                      QLatin1Char('.') + bemerkung
                : QString();
    beschreibe(nachWort ? wort : bedeutungen, gestellt);
    // The direction can change from one question to the next; without this the other field would
    // keep an old question as its description.
    beschreibe(nachWort ? bedeutungen : wort, QString());
    return gestellt;
}
} // namespace

// The handlers below hold form by reference, so it must outlive this window.
LektionAbfragenFenster::LektionAbfragenFenster(TLektionAbfragen& form)
    : bindung_(new Fensterbindung(form, *this, Fensterbindung::ErsteAnzeige::Maximiert)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("LektionAbfragen"));
    auto* flaeche = new QWidget(this);
    setCentralWidget(flaeche);
    bindung_->SchriftSetzen(flaeche, Schrift(QStringLiteral("System"), 13));

    const QFont beschriftung = Schrift(QStringLiteral("Times New Roman"), 16, true);
    const QFont schreibmaschine = Schrift(QStringLiteral("Courier New"), 13);
    auto label = [&](Beschriftung& b, int x, int y, int raum = 0) {
        return Label(*bindung_, b, flaeche, x, y, beschriftung, raum);
    };
    QLabel* label1 = label(form.Label1, 99, 21);
    QLabel* label2 = label(form.Label2, 355, 21);

    auto* wort = new QLineEdit(flaeche);
    wort->setGeometry(99, 45, 225, 24);
    bindung_->SchriftSetzen(wort, schreibmaschine);
    Binde(*bindung_, form.EditWort, wort);
    bindung_->BeiTaste(wort, [&form](int taste) { form.EditWortKeyDown(taste); });
    // The caption has no shortcut letter; as a buddy it gives the field its name for screen
    // readers.
    label1->setBuddy(wort);

    auto* bedeutungen = new QPlainTextEdit(flaeche);
    bedeutungen->setGeometry(355, 45, 169, 185);
    bindung_->SchriftSetzen(bedeutungen, schreibmaschine);
    // Rating compares meaning k with line k - 1, so a long meaning scrolls sideways instead of
    // looking like two lines.
    bedeutungen->setLineWrapMode(QPlainTextEdit::NoWrap);
    bedeutungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bedeutungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab would otherwise insert a tab character, and the keyboard could not leave the field by
    // the tab order set below.
    bedeutungen->setTabChangesFocus(true);
    Binde(*bindung_, form.MemoBedeutungen, bedeutungen);
    // The form counts the Enter keys; the sixth, one for each possible meaning, rates the answer.
    bindung_->BeiTaste(bedeutungen, [&form](int taste) { form.MemoBedeutungenKeyDown(taste); });
    label2->setBuddy(bedeutungen);

    const QColor gruen(0, 255, 0);
    const QColor rollbalken(200, 200, 200);
    // "Erledigt:" und "Zeit:" stehen links vor ihrem Wert: nie darueber hinaus.
    hintergrund(label(form.Label5, 147, 149, 205 - 147), gruen);
    hintergrund(label(form.LabelAnzahl, 205, 149), gruen);
    // The room is the distance to the value beside it, 185 - 147 = 38 pixels; whoever moves Zeit
    // must change it too.
    hintergrund(label(form.Label6, 147, 200, 185 - 147), rollbalken);
    hintergrund(label(form.Zeit, 185, 200), rollbalken);
    label(form.Label3, 99, 237);
    label(form.Label4, 355, 237);

    auto panel = [&](Beschriftung& b, int x, int y, int breite) {
        auto* p = new QLabel(flaeche);
        p->setGeometry(x, y, breite, 57);
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAlignment(Qt::AlignCenter);
        p->setWordWrap(true);
        hintergrund(p, palette().color(QPalette::Button));
        Binde(*bindung_, b, p);
        return p;
    };
    // Ein Bildschirmleser liest den Text der Felder (die Bemerkung, "RICHTIG!"),
    // ihr Zweck steht in der Beschreibung.
    panel(form.PanelBemerkung, 99, 261, 225)->setAccessibleDescription(QStringLiteral("Bemerkung"));
    panel(form.PanelKorrektur, 355, 261, 177)
        ->setAccessibleDescription(QStringLiteral("Korrektur"));

    const QFont knopfschrift = Schrift(QStringLiteral("Times New Roman"), 16, true);
    auto knopf = [&](Beschriftung& b, int x, void (TLektionAbfragen::*h)()) {
        auto* k = new QPushButton(flaeche);
        k->setGeometry(x, 333, 113, 49);
        bindung_->SchriftSetzen(k, knopfschrift);
        k->setAutoDefault(false);
        Binde(*bindung_, b, k);
        // h is copied, since the parameter is gone by the time of the click.
        bindung_->BeiKlick(k, [&form, h] { (form.*h)(); });
        return k;
    };
    QPushButton* button1 = knopf(form.Button1, 99, &TLektionAbfragen::Button1Click);
    QPushButton* button2 = knopf(form.Button2, 355, &TLektionAbfragen::Button2Click);

    // Die Frage und die Bewertung stehen in Feldern ohne Fokus; ein Bildschirmleser
    // liest sie nicht von selbst. Er hoert sie mit dem Feld, in das die Antwort
    // kommt, und mit "&Weiter", das nach der Bewertung den Fokus hat.
    // Die Frage wird angesagt, sobald sie vollstaendig dasteht (nach der
    // Behandlung, die sie zeigt), einmal je Frage.
    auto angesagt = std::make_shared<QString>();
    bindung_->Beobachte(
        {&form.PanelKorrektur, &form.PanelBemerkung, &form.EditWort, &form.MemoBedeutungen,
         &form.Button1},
        [this, &form, wort, bedeutungen, button1, angesagt] {
            const QString frage = wortGefragt(form, wort, bedeutungen, button1);
            // A verdict ends the question and clears the memory. An entry answered wrongly that
            // comes straight back is thus announced again, although its text is the same.
            if (frage.isEmpty())
                angesagt->clear();
            else if (angesagt->isEmpty())
                QTimer::singleShot(0, this, [this, &form, wort, bedeutungen, button1, angesagt] {
                    // Button1Click changes the fields one after another, so the text is built
                    // afresh once they are all set. Several calls may be waiting by then: the
                    // first announces and stores the question, the others find it stored and
                    // return.
                    const QString jetzt = wortGefragt(form, wort, bedeutungen, button1);
                    if (jetzt.isEmpty() || *angesagt == jetzt) return;
                    *angesagt = jetzt;
                    Zugang::Ansagen(this, jetzt);
                });
        });

    // Tab-Reihenfolge: Bedeutungen, Fertig, Start/Weiter, Wort.
    setTabOrder(bedeutungen, button2);
    setTabOrder(button2, button1);
    setTabOrder(button1, wort);

    // Ticks before the start do no harm to the time: Timer1Timer counts only while Button1 reads
    // "&Weiter".
    Binde(*bindung_, form.Timer1, timer_);

    DateiMenue(
        *bindung_, menuBar(), [&form] { form.Back1Click(); }, [&form] { form.Beenden1Click(); });
    bindung_->Befehl(menuBar(), QStringLiteral("Info1"), QStringLiteral("&Info"),
                     [&form] { form.Info1Click(); });

    // Kein Standard- und kein Abbruchknopf: Enter drueckt nur den Knopf mit dem Fokus.
    new Tastenrollen(this);
    resize(640, 450);
}
