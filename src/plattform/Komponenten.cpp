/*
 * Changes the data records behind a window's widgets and reports the changes. Setters compare
 * first, then store, then call melde(), so a value echoed back by a widget ends there. Stringliste
 * keeps its texts in blocks beside a table of their start indexes; finde() searches that table, so
 * Insert and Delete must repair it before the next lookup. They report to Beobachter in
 * before/after pairs, which BeginUpdate and EndUpdate replace by one rebuild pair. Ordnerliste
 * checks a folder first, then rebuilds its rows and the matching entries in Namen.
 */
#include "Komponenten.h"

#include "Fehler.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <algorithm>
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

// The display is updated before OnChange runs, so a handler finds record and widget in agreement.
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

namespace {
// Ein Block waechst bis zur doppelten Groesse und wird dann geteilt.
constexpr qsizetype Blockgroesse = 512;
} // namespace

Stringliste::Ort Stringliste::finde(int i) const {
    // Meist liegt der Eintrag im selben Block wie der vorige (Lesen, Schreiben, Zeichnen).
    if (zuletzt_ >= bloecke_.size() || i < anfaenge_[zuletzt_] ||
        i >= anfaenge_[zuletzt_] + bloecke_[zuletzt_].size()) {
        // Finds the last block starting at or before i: with starts 0, 512 and 1024, entry 600
        // lies in block 1 at position 88. This needs the first start to be 0 and no block to be
        // empty.
        const auto it = std::upper_bound(anfaenge_.begin(), anfaenge_.end(), i);
        zuletzt_ = static_cast<std::size_t>(it - anfaenge_.begin()) - 1;
    }
    return {zuletzt_, i - anfaenge_[zuletzt_]};
}

// Builds on the start of block b - 1, which must already be right. With b equal to the number of
// blocks nothing is left to do.
void Stringliste::anfaengeAb(std::size_t b) {
    int anfang = b == 0 ? 0 : anfaenge_[b - 1] + static_cast<int>(bloecke_[b - 1].size());
    for (; b < bloecke_.size(); ++b) {
        anfaenge_[b] = anfang;
        anfang += static_cast<int>(bloecke_[b].size());
    }
}

const QString& Stringliste::Strings(int i) const {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    const Ort o = finde(i);
    return bloecke_[o.block][o.stelle];
}

QStringList Stringliste::Alle() const {
    QStringList alle;
    alle.reserve(anzahl_);
    for (const QStringList& block : bloecke_)
        alle += block;
    return alle;
}

void Stringliste::Add(const QString& s) {
    Insert(Count(), s);
}

void Stringliste::Insert(int i, const QString& s) {
    if (i < 0 || i > Count()) throw ListenFehler(i);
    if (Count() == std::numeric_limits<int>::max()) throw EinfuegeFehler();
    const bool melden = Beobachter && aktualisierung_ == 0;
    // The observer must hear this while the list still has its old count, and NachEinfuegen only
    // once texts, count and selection agree again.
    if (melden) Beobachter->VorEinfuegen(i);
    if (i == anzahl_) {
        // Anhaengen: in den letzten Block, solange er nicht voll ist.
        if (bloecke_.empty() || bloecke_.back().size() >= Blockgroesse) {
            // Erst ab dem zweiten Block ganz vorbelegt: kurze Listen bleiben klein.
            const bool erster = bloecke_.empty();
            bloecke_.emplace_back().reserve(erster ? 0 : Blockgroesse);
            // anzahl_ is still the old count here, which is exactly the index of the entry about
            // to be appended.
            anfaenge_.push_back(anzahl_);
        }
        bloecke_.back().append(s);
    } else {
        const Ort o = finde(i);
        QStringList& block = bloecke_[o.block];
        block.insert(o.stelle, s);
        // At 1024 entries the block keeps its first 512 and the rest become a new block behind it.
        // Inserting into bloecke_ invalidates the reference block, so it must not be used
        // afterwards.
        if (block.size() >= 2 * Blockgroesse) {
            QStringList hinten = block.mid(Blockgroesse);
            block.resize(Blockgroesse);
            bloecke_.insert(bloecke_.begin() + static_cast<std::ptrdiff_t>(o.block) + 1,
                            std::move(hinten));
            // The 0 only keeps both vectors the same length; anfaengeAb() below fills in the real
            // start.
            anfaenge_.insert(anfaenge_.begin() + static_cast<std::ptrdiff_t>(o.block) + 1, 0);
        }
        anfaengeAb(o.block + 1);
    }
    ++anzahl_;
    // The selection stays on its text, not its number: with entry 3 selected, an insertion at 3
    // makes it 4.
    if (auswahl_ >= i) ++auswahl_;
    if (melden) Beobachter->NachEinfuegen();
}

void Stringliste::Delete(int i) {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorLoeschen(i);
    const Ort o = finde(i);
    QStringList& block = bloecke_[o.block];
    block.removeAt(o.stelle);
    // An empty block would share its start with the next one, so it is removed together with its
    // table entry.
    if (block.isEmpty()) {
        bloecke_.erase(bloecke_.begin() + static_cast<std::ptrdiff_t>(o.block));
        anfaenge_.erase(anfaenge_.begin() + static_cast<std::ptrdiff_t>(o.block));
        anfaengeAb(o.block);
    } else {
        anfaengeAb(o.block + 1);
    }
    --anzahl_;
    if (auswahl_ == i)
        auswahl_ = -1;
    else if (auswahl_ > i)
        --auswahl_;
    if (melden) Beobachter->NachLoeschen();
}

void Stringliste::Put(int i, const QString& s) {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    const Ort o = finde(i);
    bloecke_[o.block][o.stelle] = s;
    if (Beobachter && aktualisierung_ == 0) Beobachter->Ersetzt(i);
}

void Stringliste::Clear() {
    if (anzahl_ == 0 && auswahl_ < 0) return;
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorNeuaufbau();
    bloecke_.clear();
    anfaenge_.clear();
    anzahl_ = 0;
    zuletzt_ = 0;
    auswahl_ = -1;
    if (melden) Beobachter->NachNeuaufbau();
}

void Stringliste::SetItemIndex(int i) {
    // An index outside the list clears the selection instead of being moved to the nearest entry.
    if (i < -1 || i >= Count()) i = -1;
    if (i == auswahl_) return;
    auswahl_ = i;
    melde();
}

void Stringliste::BeginUpdate() {
    // Calls may nest; only the outermost pair reaches the observer. The changes in between see a
    // counter above 0 and stay silent.
    if (aktualisierung_++ == 0 && Beobachter) Beobachter->VorNeuaufbau();
}

void Stringliste::EndUpdate() {
    if (aktualisierung_ > 0 && --aktualisierung_ == 0 && Beobachter) Beobachter->NachNeuaufbau();
}

void Auswahlgruppe::SetItemIndex(int v) {
    // With three entries 7 becomes 2; with none, 0 becomes -1.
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
    : Komponente(name), Namen(name),
      ordner_(QDir::cleanPath(QDir(startordner).absolutePath())) {
    zeilenBilden();
}

void Ordnerliste::Oeffne(const QString& t) {
    if (t.isEmpty()) return;
    // An absolute t replaces the open folder; ".." from "/a/b" gives "/a". ZeileOeffnen passes a
    // reference into zeilen_, which zeilenBilden() clears, so t must not be read after this line.
    const QString ziel = QDir::cleanPath(QDir(ordner_).absoluteFilePath(t));
    const QByteArray pfad = QFile::encodeName(ziel);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EAFehler::AusErrno(errno, ziel);
    ::close(fd);
    if (::access(pfad.constData(), X_OK) != 0) throw EAFehler::AusErrno(errno, ziel);
    const bool anders = ziel != ordner_;
    // Assigned only after the checks, so a throw leaves folder and rows as they were.
    ordner_ = ziel;
    zeilenBilden();
    if (anders) melde();
}

void Ordnerliste::ZeileOeffnen(int zeile) {
    if (zeile < 0 || zeile >= static_cast<int>(zeilen_.size())) throw ListenFehler(zeile);
    Oeffne(zeilen_[static_cast<std::size_t>(zeile)].Pfad);
}

// Keeps namen parallel to zeilen_, because a row number in Namen also indexes zeilen_. For "/a/b"
// the rows "/", "/a" and "/a/b" get depths 0 to 2, offen_ is 2 and the subfolders have depth 3.
void Ordnerliste::zeilenBilden() {
    zeilen_.clear();
    QStringList namen{QStringLiteral("/")};
    zeilen_.push_back({QStringLiteral("/"), 0});
    QString weg;
    for (const QString& teil : ordner_.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        weg += QLatin1Char('/') + teil;
        zeilen_.push_back({weg, static_cast<int>(zeilen_.size())});
        namen << teil;
    }
    offen_ = static_cast<int>(zeilen_.size()) - 1;
    const int tiefe = offen_ + 1;

    // Unterordner ohne verborgene, in der Reihenfolge eines Dateimanagers:
    // Gross- und Kleinschreibung gleich, Zahlen nach ihrem Wert.
    const QStringList gelistet =
        QDir(ordner_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    QCollator ordnung{QLocale(QLocale::German, QLocale::Germany)};
    ordnung.setNumericMode(true);
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    // Jeden Schluessel einmal bilden, statt bei jedem Vergleich neu.
    std::vector<std::pair<QCollatorSortKey, QString>> sortiert;
    sortiert.reserve(static_cast<std::size_t>(gelistet.size()));
    for (const QString& name : gelistet)
        sortiert.emplace_back(ordnung.sortKey(name), name);
    std::sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) {
        const int v = a.first.compare(b.first);
        // Names differing only in case can compare equal; the plain comparison gives them a fixed
        // order, which std::sort alone does not promise.
        return v != 0 ? v < 0 : a.second < b.second;
    });
    QStringList unter;
    unter.reserve(gelistet.size());
    for (auto& [schluessel, name] : sortiert)
        unter << std::move(name);
    // Empty for the root, so that its subfolders become "/x" and not "//x".
    const QString vorne = ordner_ == QLatin1String("/") ? QString() : ordner_;
    for (const QString& name : unter) {
        zeilen_.push_back({vorne + QLatin1Char('/') + name, tiefe});
        namen << name;
    }

    Namen.BeginUpdate();
    Namen.Clear();
    for (const QString& name : namen)
        Namen.Add(name);
    Namen.EndUpdate();
    // Must follow EndUpdate: SetItemIndex reports at once even during an update. Clear has reset
    // the selection to -1, so this call always reports.
    Namen.SetItemIndex(offen_);
}
