/*
 * Keeps the texts in a row of blocks, with a parallel vector holding the index of each block's
 * first entry. An index is turned into block and place by finde, and a change before the end then
 * recounts the starts of the later blocks. Insertions and deletions are announced to the observer
 * before and after they happen; between BeginUpdate and EndUpdate these calls are held back and
 * the series counts as one rebuild.
 */
#include "Stringliste.h"

#include "Fehler.h"

#include <algorithm>

namespace {
// Ein Block waechst bis zur doppelten Groesse und wird dann geteilt.
constexpr qsizetype Blockgroesse = 512;
} // namespace

Stringliste::Ort Stringliste::finde(int i) const {
    // Meist liegt der Eintrag im selben Block wie der vorige (Lesen, Schreiben, Zeichnen).
    if (zuletzt_ >= bloecke_.size() || i < anfaenge_[zuletzt_] ||
        i >= anfaenge_[zuletzt_] + bloecke_[zuletzt_].size()) {
        // Finds the first block that starts after i; the one before it holds i. With starts 0, 512
        // and 1024, i = 600 gives position 2, hence block 1 and place 88. The callers check the
        // range of i first.
        const auto it = std::upper_bound(anfaenge_.begin(), anfaenge_.end(), i);
        zuletzt_ = static_cast<std::size_t>(it - anfaenge_.begin()) - 1;
    }
    return {zuletzt_, i - anfaenge_[zuletzt_]};
}

// Each start builds on the block before it, so the starts below b must already be right.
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
    // Decided once, so that the calls before and after the change stay paired.
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorEinfuegen(i);
    if (i == anzahl_) {
        // Anhaengen: in den letzten Block, solange er nicht voll ist.
        if (bloecke_.empty() || bloecke_.back().size() >= Blockgroesse) {
            // Erst ab dem zweiten Block ganz vorbelegt: kurze Listen bleiben klein.
            const bool erster = bloecke_.empty();
            bloecke_.emplace_back().reserve(erster ? 0 : Blockgroesse);
            anfaenge_.push_back(anzahl_);
        }
        bloecke_.back().append(s);
    } else {
        const Ort o = finde(i);
        QStringList& block = bloecke_[o.block];
        block.insert(o.stelle, s);
        // At 1024 entries the block splits into two of 512. The start 0 inserted for the new block
        // is a placeholder that anfaengeAb overwrites below.
        if (block.size() >= 2 * Blockgroesse) {
            QStringList hinten = block.mid(Blockgroesse);
            block.resize(Blockgroesse);
            bloecke_.insert(bloecke_.begin() + static_cast<std::ptrdiff_t>(o.block) + 1,
                            std::move(hinten));
            anfaenge_.insert(anfaenge_.begin() + static_cast<std::ptrdiff_t>(o.block) + 1, 0);
        }
        anfaengeAb(o.block + 1);
    }
    ++anzahl_;
    // With selection 3, inserting at 3 makes it 4, so the same text stays selected; -1 never
    // passes the test.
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
    // An emptied block goes together with its start. The next block moves into its place, so
    // counting begins at o.block itself. zuletzt_ may now lie past the end, which finde checks.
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
    // An index out of range clears the selection instead of throwing.
    if (i < -1 || i >= Count()) i = -1;
    if (i == auswahl_) return;
    auswahl_ = i;
    melde();
}

void Stringliste::BeginUpdate() {
    if (aktualisierung_++ == 0 && Beobachter) Beobachter->VorNeuaufbau();
}

void Stringliste::EndUpdate() {
    // Only the outermost EndUpdate reports, and a surplus one does nothing.
    if (aktualisierung_ > 0 && --aktualisierung_ == 0 && Beobachter) Beobachter->NachNeuaufbau();
}
