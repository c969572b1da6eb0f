#include "Stringliste.h"

#include "Fehler.h"
#include "Lager.h"
#include "Windows1252.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {
// Ein Block waechst bis zur doppelten Groesse und wird dann geteilt; beim
// Anhaengen beginnt nach Blockgroesse Eintraegen ein neuer.
constexpr int Blockgroesse = 512;
// Mehr Bytes bewegt keine Aenderung, es sei denn, ein einzelner Text ist so gross.
constexpr qsizetype BlockBytes = 1 << 20;
// Die Enden sind 32 Bit breit.
constexpr qsizetype HoechstBytes = std::numeric_limits<quint32>::max();
// Ab so vielen am Stueck angehaengten Bytes nehmen neue Bloecke ihren Speicher
// aus dem Lager der Liste: kurze Listen bleiben im gewoehnlichen Speicher. Bei
// der Haelfte wird es schon angelegt, damit sein erstes Stueck bereitliegt.
constexpr qsizetype LagerAb = qsizetype(1) << 20;

// Kopiert n Bytes; die meisten Felder einer Lektion sind kurz, und fuer sie
// sind zwei feste, sich ueberlappende Kopien schneller als ein memcpy-Aufruf.
inline void kurzKopieren(char* ziel, const char* quelle, std::size_t n) {
    const auto fest = [&](auto wort) {
        decltype(wort) vorn, hinten;
        std::memcpy(&vorn, quelle, sizeof vorn);
        std::memcpy(&hinten, quelle + n - sizeof hinten, sizeof hinten);
        std::memcpy(ziel, &vorn, sizeof vorn);
        std::memcpy(ziel + n - sizeof hinten, &hinten, sizeof hinten);
    };
    if (n > 16)
        std::memcpy(ziel, quelle, n);
    else if (n >= 8)
        fest(quint64{});
    else if (n >= 4)
        fest(quint32{});
    else
        for (std::size_t i = 0; i < n; ++i)
            ziel[i] = quelle[i];
}

// Die Bytes eines Blocks: ein eigener String, oder, solange eine lange Liste
// am Stueck angehaengt wird, ein Stueck ihres Lagers, das am Ende waechst. Wer
// sie anders aendert als durch Anhaengen, holt sie erst in den eigenen String.
class Blockbytes {
public:
    const char* data() const { return fremd_ ? fremd_ : eigen_.data(); }
    std::size_t size() const { return fremd_ ? n_ : eigen_.size(); }
    std::string& Eigen() {
        if (fremd_) {
            eigen_.assign(fremd_, n_);
            fremd_ = nullptr;
            n_ = 0;
        }
        return eigen_;
    }
    // Leer, am Ende des Lagers, wenn es Speicher hat.
    void ImLager(Lager& lager) {
        fremd_ = lager.Nehmen(0);
        n_ = 0;
    }
    void Anhaengen(const char* daten, std::size_t n, Lager* lager) {
        if (!fremd_) {
            eigen_.append(daten, n);
            return;
        }
        if (!lager->Verlaengern(fremd_, n_, n_ + n)) {
            // Das Stueck ist voll: einmal in ein neues umziehen.
            char* neu = lager->Nehmen(n_ + n);
            if (!neu) {
                Eigen().append(daten, n);
                return;
            }
            std::memcpy(neu, fremd_, n_);
            fremd_ = neu;
        }
        kurzKopieren(fremd_ + n_, daten, n);
        n_ += n;
    }
    void shrink_to_fit() { eigen_.shrink_to_fit(); }
    // Gibt zurueck, was deutlich (mehr als ein Sechzehntel) zu viel vorbelegt ist.
    void UeberschussZurueckgeben() {
        if (!fremd_ && eigen_.capacity() - eigen_.size() > eigen_.size() / 16)
            eigen_.shrink_to_fit();
    }

private:
    std::string eigen_;
    char* fremd_ = nullptr;
    std::size_t n_ = 0;
};

// Das Ende jedes Textes eines Blocks: 16 Bit breit, solange der Block
// hoechstens 65535 Bytes hat (so gut wie immer), sonst 32.
// Wie die Bytes liegen sie beim Laden einer langen Liste in deren Lager (mit
// Platz fuer einen ganzen Block), bis etwas anderes als Anhaengen sie aendert.
class Enden {
public:
    std::size_t size() const { return fremd_ ? n_ : lang_ ? l_.size() : k_.size(); }
    quint32 operator[](std::size_t s) const { return fremd_ ? fremd_[s] : lang_ ? l_[s] : k_[s]; }
    void ImLager(quint16* platz, std::size_t anzahl) {
        fremd_ = platz;
        platz_ = anzahl;
        n_ = 0;
    }
    // Fuer Enden bis einschliesslich hoechstes.
    void Platz(qsizetype hoechstes);
    void push_back(quint32 e) {
        if (fremd_) {
            if (n_ < platz_ && e <= 0xFFFF) {
                fremd_[n_++] = static_cast<quint16>(e);
                return;
            }
            eigen();
        }
        if (lang_ || e > 0xFFFF) {
            Platz(e);
            l_.push_back(e);
        } else {
            k_.push_back(static_cast<quint16>(e));
        }
    }
    void insert(std::size_t s, quint32 e);
    void erase(std::size_t s);
    // Addiert delta (modulo 2^32) zu den Enden ab s.
    void AddierenAb(std::size_t s, quint32 delta);
    void Verdoppeln();
    // Die Enden ab s, um abzug vermindert; danach bleiben hier nur s.
    Enden Abtrennen(std::size_t s, quint32 abzug);
    void reserve(std::size_t n) {
        eigen();
        lang_ ? l_.reserve(n) : k_.reserve(n);
    }
    const quint16* Kurz() const { return fremd_ ? fremd_ : lang_ ? nullptr : k_.data(); }
    const quint32* Lang() const { return fremd_ || !lang_ ? nullptr : l_.data(); }
    void shrink_to_fit() {
        k_.shrink_to_fit();
        l_.shrink_to_fit();
    }

private:
    // Aus dem Lager in den eigenen Speicher.
    void eigen() {
        if (!fremd_) return;
        k_.assign(fremd_, fremd_ + n_);
        fremd_ = nullptr;
        n_ = platz_ = 0;
    }

    std::vector<quint16> k_;
    std::vector<quint32> l_;
    bool lang_ = false;
    quint16* fremd_ = nullptr;
    std::size_t n_ = 0;
    std::size_t platz_ = 0;
};
} // namespace

struct Stringliste::Block {
    Blockbytes bytes;   // die Texte hintereinander
    Enden enden;        // Ende jedes Textes in bytes
    bool breit = false; // UTF-16 statt Windows-1252

    int Anzahl() const { return static_cast<int>(enden.size()); }
    qsizetype groesse() const { return static_cast<qsizetype>(bytes.size()); }
    qsizetype Anfang(qsizetype s) const { return s == 0 ? 0 : enden[std::size_t(s - 1)]; }
    qsizetype Ende(qsizetype s) const { return enden[std::size_t(s)]; }
    QString Text(qsizetype s, qsizetype hoechstens) const;
    // Kodiert s fuer diesen Block; macht ihn dazu breit, wenn noetig.
    QByteArray Kodieren(const QString& s);
    void Verbreitern();
    void Ersetzen(qsizetype s, const QByteArray& kodiert);
    void Einfuegen(qsizetype s, const QByteArray& kodiert);
    void Entfernen(qsizetype s);
};

struct Stringliste::Ort {
    std::size_t block;
    qsizetype stelle;
};

Stringliste::Stringliste(QString name) : Komponente(std::move(name)) {}
Stringliste::~Stringliste() = default;

void Enden::Platz(qsizetype hoechstes) {
    if (lang_ || hoechstes <= 0xFFFF) return;
    eigen();
    l_.assign(k_.begin(), k_.end());
    k_ = {};
    lang_ = true;
}

void Enden::insert(std::size_t s, quint32 e) {
    eigen();
    Platz(e);
    if (lang_)
        l_.insert(l_.begin() + std::ptrdiff_t(s), e);
    else
        k_.insert(k_.begin() + std::ptrdiff_t(s), static_cast<quint16>(e));
}

void Enden::erase(std::size_t s) {
    eigen();
    if (lang_)
        l_.erase(l_.begin() + std::ptrdiff_t(s));
    else
        k_.erase(k_.begin() + std::ptrdiff_t(s));
}

void Enden::AddierenAb(std::size_t s, quint32 delta) {
    eigen();
    if (lang_) {
        for (auto it = l_.begin() + std::ptrdiff_t(s); it != l_.end(); ++it)
            *it += delta;
    } else {
        for (auto it = k_.begin() + std::ptrdiff_t(s); it != k_.end(); ++it)
            *it = static_cast<quint16>(*it + delta);
    }
}

void Enden::Verdoppeln() {
    eigen();
    if (size() > 0) Platz(qsizetype((*this)[size() - 1]) * 2);
    if (lang_) {
        for (quint32& e : l_)
            e *= 2;
    } else {
        for (quint16& e : k_)
            e = static_cast<quint16>(e * 2);
    }
}

Enden Enden::Abtrennen(std::size_t s, quint32 abzug) {
    eigen();
    Enden hinten;
    hinten.lang_ = lang_ && size() > s && (*this)[size() - 1] - abzug > 0xFFFF;
    for (std::size_t i = s; i < size(); ++i)
        hinten.push_back((*this)[i] - abzug);
    if (lang_)
        l_.resize(s);
    else
        k_.resize(s);
    return hinten;
}

QString Stringliste::Block::Text(qsizetype s, qsizetype hoechstens) const {
    const qsizetype a = Anfang(s);
    const qsizetype laenge = Ende(s) - a;
    if (!breit) return Windows1252::Dekodiere(bytes.data() + a, std::min(laenge, hoechstens));
    return QString(reinterpret_cast<const QChar*>(bytes.data() + a),
                   std::min(laenge / 2, hoechstens));
}

void Stringliste::Block::Verbreitern() {
    if (groesse() > HoechstBytes / 2) throw EinfuegeFehler();
    // Jedes Byte wird zu genau einem UTF-16-Zeichen: die Enden verdoppeln sich.
    const QString text = Windows1252::Dekodiere(bytes.data(), groesse());
    bytes.Eigen().assign(reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * 2);
    enden.Verdoppeln();
    breit = true;
}

QByteArray Stringliste::Block::Kodieren(const QString& s) {
    if (!breit) {
        QByteArray k;
        if (Windows1252::Kodiere(s, k) < 0) return k;
        Verbreitern();
    }
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

void Stringliste::Block::Ersetzen(qsizetype s, const QByteArray& kodiert) {
    const qsizetype a = Anfang(s);
    const qsizetype alt = Ende(s) - a;
    if (groesse() - alt + kodiert.size() > HoechstBytes) throw EinfuegeFehler();
    enden.Platz(groesse() - alt + kodiert.size());
    bytes.Eigen().replace(std::size_t(a), std::size_t(alt), kodiert.constData(),
                          std::size_t(kodiert.size()));
    enden.AddierenAb(std::size_t(s), static_cast<quint32>(kodiert.size() - alt)); // modulo 2^32
}

void Stringliste::Block::Einfuegen(qsizetype s, const QByteArray& kodiert) {
    if (groesse() + kodiert.size() > HoechstBytes) throw EinfuegeFehler();
    const qsizetype a = Anfang(s);
    enden.Platz(groesse() + kodiert.size());
    bytes.Eigen().insert(std::size_t(a), kodiert.constData(), std::size_t(kodiert.size()));
    enden.insert(std::size_t(s), static_cast<quint32>(a));
    enden.AddierenAb(std::size_t(s), static_cast<quint32>(kodiert.size()));
}

void Stringliste::Block::Entfernen(qsizetype s) {
    const qsizetype a = Anfang(s);
    const auto n = static_cast<quint32>(Ende(s) - a);
    bytes.Eigen().erase(std::size_t(a), n);
    enden.erase(std::size_t(s));
    enden.AddierenAb(std::size_t(s), 0u - n);
}

Stringliste::Ort Stringliste::finde(int i) const {
    // Meist liegt der Eintrag im selben Block wie der vorige (Lesen, Schreiben, Zeichnen).
    if (zuletzt_ >= bloecke_.size() || i < anfaenge_[zuletzt_] ||
        i >= anfaenge_[zuletzt_] + bloecke_[zuletzt_].Anzahl()) {
        const auto it = std::upper_bound(anfaenge_.begin(), anfaenge_.end(), i);
        zuletzt_ = static_cast<std::size_t>(it - anfaenge_.begin()) - 1;
    }
    return {zuletzt_, i - anfaenge_[zuletzt_]};
}

void Stringliste::anfaengeAb(std::size_t b) {
    int anfang = b == 0 ? 0 : anfaenge_[b - 1] + bloecke_[b - 1].Anzahl();
    for (; b < bloecke_.size(); ++b) {
        anfaenge_[b] = anfang;
        anfang += bloecke_[b].Anzahl();
    }
}

void Stringliste::teilen(std::size_t b) {
    auto zuGross = [this](std::size_t k) {
        const Block& block = bloecke_[k];
        return block.Anzahl() >= 2 &&
               (block.Anzahl() >= 2 * Blockgroesse || block.groesse() > BlockBytes);
    };
    if (!zuGross(b)) return;
    std::vector<std::size_t> offen{b};
    while (!offen.empty()) {
        const std::size_t k = offen.back();
        offen.pop_back();
        if (!zuGross(k)) continue;
        Block& vorne = bloecke_[k];
        const qsizetype mitte = vorne.Anzahl() / 2;
        const qsizetype schnitt = vorne.Anfang(mitte);
        Block hinten;
        hinten.breit = vorne.breit;
        hinten.bytes.Eigen() = vorne.bytes.Eigen().substr(std::size_t(schnitt));
        hinten.enden = vorne.enden.Abtrennen(std::size_t(mitte), static_cast<quint32>(schnitt));
        vorne.bytes.Eigen().resize(std::size_t(schnitt));
        vorne.bytes.shrink_to_fit();
        bloecke_.insert(bloecke_.begin() + std::ptrdiff_t(k) + 1, std::move(hinten));
        anfaenge_.insert(anfaenge_.begin() + std::ptrdiff_t(k) + 1, 0);
        // Die Stellen im Stapel hinter k rutschen um eins.
        for (std::size_t& o : offen)
            if (o > k) ++o;
        offen.push_back(k + 1);
        offen.push_back(k);
    }
    anfaengeAb(b);
    zuletzt_ = 0;
}

Stringliste::Block& Stringliste::neuerBlock(bool amStueck) {
    // Erst ab dem zweiten Block vorbelegt: kurze Listen bleiben klein. Der neue
    // Block bekommt gleich so viele Bytes wie der fertige und etwas mehr: beim
    // Laden sind Bloecke derselben Liste fast gleich gross, und so wird keiner
    // beim Wachsen und danach beim Zurueckgeben umkopiert.
    std::size_t vorher = 0;
    if (!bloecke_.empty()) {
        // Der fertige Block gibt zurueck, was er deutlich zu viel belegt hat.
        Block& fertig = bloecke_.back();
        vorher = fertig.bytes.size();
        fertig.bytes.UeberschussZurueckgeben();
        fertig.enden.shrink_to_fit();
        angehaengt_ = amStueck ? angehaengt_ + fertig.groesse() + fertig.Anzahl() * 2 : 0;
    }
    const bool erster = bloecke_.empty();
    Block& b = bloecke_.emplace_back();
    anfaenge_.push_back(anzahl_);
    if (amStueck && !lager_ && angehaengt_ >= LagerAb / 2) lager_ = std::make_unique<Lager>();
    if (amStueck && angehaengt_ >= LagerAb) {
        if (char* enden = lager_->Nehmen(Blockgroesse * sizeof(quint16), alignof(quint16))) {
            b.enden.ImLager(reinterpret_cast<quint16*>(enden), Blockgroesse);
            b.bytes.ImLager(*lager_);
            return b;
        }
    }
    if (!erster) {
        b.enden.reserve(Blockgroesse);
        b.bytes.Eigen().reserve(std::min(vorher + vorher / 32 + 64, std::size_t(BlockBytes)));
    }
    return b;
}

QString Stringliste::Strings(int i) const {
    return Anfang(i, std::numeric_limits<qsizetype>::max());
}

QString Stringliste::Anfang(int i, qsizetype n) const {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    const Ort o = finde(i);
    return bloecke_[o.block].Text(o.stelle, n);
}

bool Stringliste::Windows1252Anhaengen(int i, QByteArray& ziel) const {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    const Ort o = finde(i);
    const Block& b = bloecke_[o.block];
    if (!b.breit) {
        const qsizetype a = b.Anfang(o.stelle);
        ziel.append(b.bytes.data() + a, b.Ende(o.stelle) - a);
        return true;
    }
    return Windows1252::Kodiere(b.Text(o.stelle, std::numeric_limits<qsizetype>::max()), ziel) < 0;
}

Stringliste::Lauf Stringliste::LaufVon(int b) const {
    const Block& block = bloecke_[static_cast<std::size_t>(b)];
    Lauf l;
    l.erster = anfaenge_[static_cast<std::size_t>(b)];
    l.anzahl = block.Anzahl();
    l.schmal = !block.breit;
    l.bytes = block.bytes.data();
    l.enden16 = block.enden.Kurz();
    l.enden32 = block.enden.Lang();
    return l;
}

qsizetype Stringliste::Bytes() const {
    qsizetype summe = 0;
    for (const Block& b : bloecke_)
        summe += b.groesse();
    return summe;
}

QStringList Stringliste::Alle() const {
    QStringList alle;
    alle.reserve(anzahl_);
    for (int i = 0; i < anzahl_; ++i)
        alle << Strings(i);
    return alle;
}

void Stringliste::Add(const QString& s) {
    Insert(Count(), s);
}

void Stringliste::AddWindows1252(const char* daten, qsizetype laenge) {
    if (Count() == std::numeric_limits<int>::max() || laenge > HoechstBytes) throw EinfuegeFehler();
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorEinfuegen(anzahl_);
    if (bloecke_.empty() || bloecke_.back().breit || bloecke_.back().Anzahl() >= Blockgroesse ||
        bloecke_.back().groesse() + laenge > BlockBytes)
        neuerBlock(true);
    Block& b = bloecke_.back();
    b.bytes.Anhaengen(daten, std::size_t(laenge), lager_.get());
    b.enden.push_back(static_cast<quint32>(b.bytes.size()));
    ++anzahl_;
    if (melden) Beobachter->NachEinfuegen();
}

void Stringliste::Insert(int i, const QString& s) {
    if (i < 0 || i > Count()) throw ListenFehler(i);
    if (Count() == std::numeric_limits<int>::max()) throw EinfuegeFehler();
    const bool melden = Beobachter && aktualisierung_ == 0;
    std::size_t block;
    qsizetype stelle;
    if (i == anzahl_) {
        // Anhaengen: in den letzten Block, solange er nicht voll ist.
        if (bloecke_.empty() || bloecke_.back().Anzahl() >= Blockgroesse) neuerBlock();
        block = bloecke_.size() - 1;
        stelle = bloecke_.back().Anzahl();
    } else {
        const Ort o = finde(i);
        block = o.block;
        stelle = o.stelle;
    }
    Block& b = bloecke_[block];
    // Erst kodieren, dann melden: scheitert es, bleibt die Liste, wie sie war.
    const QByteArray kodiert = b.Kodieren(s);
    if (b.groesse() + kodiert.size() > HoechstBytes) throw EinfuegeFehler();
    if (melden) Beobachter->VorEinfuegen(i);
    b.Einfuegen(stelle, kodiert);
    ++anzahl_;
    anfaengeAb(block + 1);
    teilen(block);
    if (auswahl_ >= i) ++auswahl_;
    if (melden) Beobachter->NachEinfuegen();
}

void Stringliste::Delete(int i) {
    if (i < 0 || i >= Count()) throw ListenFehler(i);
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorLoeschen(i);
    const Ort o = finde(i);
    Block& block = bloecke_[o.block];
    block.Entfernen(o.stelle);
    if (block.Anzahl() == 0) {
        bloecke_.erase(bloecke_.begin() + static_cast<std::ptrdiff_t>(o.block));
        anfaenge_.erase(anfaenge_.begin() + static_cast<std::ptrdiff_t>(o.block));
        anfaengeAb(o.block);
        zuletzt_ = 0;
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
    Block& b = bloecke_[o.block];
    b.Ersetzen(o.stelle, b.Kodieren(s));
    teilen(o.block);
    if (Beobachter && aktualisierung_ == 0) Beobachter->Ersetzt(i);
}

void Stringliste::Clear() {
    if (anzahl_ == 0 && auswahl_ < 0) return;
    const bool melden = Beobachter && aktualisierung_ == 0;
    if (melden) Beobachter->VorNeuaufbau();
    bloecke_.clear();
    bloecke_.shrink_to_fit();
    anfaenge_.clear();
    anfaenge_.shrink_to_fit();
    lager_.reset();
    angehaengt_ = 0;
    anzahl_ = 0;
    zuletzt_ = 0;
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
    if (aktualisierung_ == 0 || --aktualisierung_ > 0) return;
    // Der letzte Block wurde so gross angelegt wie sein Vorgaenger.
    if (!bloecke_.empty()) bloecke_.back().bytes.UeberschussZurueckgeben();
    if (lager_) lager_->Abschliessen();
    if (Beobachter) Beobachter->NachNeuaufbau();
}
