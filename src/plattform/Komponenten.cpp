#include "Komponenten.h"

#include "Fehler.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void Beschriftung::SetCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    melde();
}

void Beschriftung::SetVisible(bool v) {
    if (v == sichtbar_) return;
    sichtbar_ = v;
    melde();
}

void Beschriftung::SetEnabled(bool e) {
    if (e == aktiviert_) return;
    aktiviert_ = e;
    melde();
}

void Textfeld::SetText(const QString& t) {
    if (t == text_) return;
    text_ = t;
    melde();
    if (OnChange) OnChange();
}

void Textfeld::SetReadOnly(bool r) {
    if (r == nurLesen_) return;
    nurLesen_ = r;
    melde();
}

void Memofeld::SetText(const QString& t) {
    if (t == text_) return;
    text_ = t;
    melde();
}

void Memofeld::SetReadOnly(bool r) {
    if (r == nurLesen_) return;
    nurLesen_ = r;
    melde();
}

QString Memofeld::Zeile(int k) const {
    if (k < 0) return {};
    qsizetype anfang = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype umbruch = text_.indexOf(QLatin1Char('\n'), anfang);
        if (umbruch < 0) return {};
        anfang = umbruch + 1;
    }
    if (anfang >= text_.size()) return {};
    qsizetype ende = text_.indexOf(QLatin1Char('\n'), anfang);
    if (ende < 0) ende = text_.size();
    QString zeile = text_.mid(anfang, ende - anfang);
    // Ein Umbruch aus CR LF (eingefuegter Text) zaehlt wie einer aus LF.
    if (zeile.endsWith(QLatin1Char('\r'))) zeile.chop(1);
    return zeile;
}

const QString& Stringliste::Strings(int i) const {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    return eintraege_[i];
}

void Stringliste::Add(const QString& s) {
    Insert(Count(), s);
}

void Stringliste::Insert(int i, const QString& s) {
    if (i < 0 || i > Count()) throw ListenFehler(i);
    if (Count() == std::numeric_limits<int>::max()) throw EinfuegeFehler();
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorEinfuegen(i);
    eintraege_.insert(i, s);
    if (auswahl_ >= i) ++auswahl_;
    if (melden) Beobachter->NachEinfuegen();
}

void Stringliste::Delete(int i) {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorLoeschen(i);
    eintraege_.removeAt(i);
    if (auswahl_ == i)
        auswahl_ = -1;
    else if (auswahl_ > i)
        --auswahl_;
    if (melden) Beobachter->NachLoeschen();
}

void Stringliste::Clear() {
    if (eintraege_.isEmpty() && auswahl_ < 0) return;
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorNeuaufbau();
    eintraege_.clear();
    auswahl_ = -1;
    if (melden) Beobachter->NachNeuaufbau();
}

void Stringliste::SetItemIndex(int i) {
    if (i < -1 || i >= Count()) i = -1;
    if (i == auswahl_) return;
    auswahl_ = i;
    melde();
}

void Stringliste::BeginUpdate() {
    if (aktualisierung_++ == 0 && Beobachter) Beobachter->VorNeuaufbau();
}

void Stringliste::EndUpdate() {
    if (aktualisierung_ > 0 && --aktualisierung_ == 0 && Beobachter) Beobachter->NachNeuaufbau();
}

void Auswahlgruppe::SetItemIndex(int v) {
    if (v < -1)
        v = -1;
    else if (v >= items_.size())
        v = static_cast<int>(items_.size()) - 1;
    if (v == index_) return;
    index_ = v;
    melde();
}

void Zeitgeber::SetEnabled(bool an) {
    if (an == an_) return;
    an_ = an;
    melde();
}

Ordnerliste::Ordnerliste(QString name, const QString& startordner)
    : Komponente(std::move(name)), ordner_(QDir::cleanPath(QDir(startordner).absolutePath())) {}

void Ordnerliste::Oeffne(const QString& t) {
    if (t.isEmpty()) return;
    const QString ziel = QDir::cleanPath(QDir(ordner_).absoluteFilePath(t));
    const QByteArray pfad = QFile::encodeName(ziel);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EAFehler::AusErrno(errno, ziel);
    ::close(fd);
    if (::access(pfad.constData(), X_OK) != 0) throw EAFehler::AusErrno(errno, ziel);
    if (ziel == ordner_) return;
    ordner_ = ziel;
    melde();
}
