#include "Lektion.h"

#include "Ausgabe.h"

#include "plattform/kern/Fehler.h"
#include "plattform/kern/Komponenten.h"
#include "plattform/kern/Windows1252.h"
#include "plattform/kern/datei/Dateien.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char CtrlZ = 0x1A;
constexpr char Trenner = '^';

// Zerlegt den Dateiinhalt in Zeilen: eine Zeile endet vor CR, vor Ctrl-Z oder
// am Datenende. CR wird verbraucht, ein LF direkt danach auch; ein anderes LF
// ist ein gewoehnliches Zeichen. Ctrl-Z ist das Dateiende und wird nie verbraucht.
class Zeilenleser {
public:
    // lies fuellt bis zu n Bytes in den Puffer und gibt ihre Zahl zurueck, 0 am Ende.
    using Quelle = std::function<qsizetype(char* ziel, qsizetype n)>;
    explicit Zeilenleser(Quelle lies) : lies_(std::move(lies)) {}

    bool AmEnde() {
        const int b = naechstes();
        return b < 0 || b == CtrlZ;
    }

    // Die naechste Zeile als Bytes; gilt bis zum naechsten Aufruf.
    std::pair<const char*, qsizetype> Zeile() {
        teil_.clear();
        for (;;) {
            if (pos_ == laenge_ && !fuellen()) break; // Datenende
            const char* anfang = puffer_ + pos_;
            const char* ende = puffer_ + laenge_;
            // Das naechste CR (vektorisiert gesucht); ein Ctrl-Z davor beendet die Zeile.
            const char* p =
                static_cast<const char*>(std::memchr(anfang, CR, size_t(ende - anfang)));
            if (!p) p = ende;
            if (const void* z = std::memchr(anfang, CtrlZ, size_t(p - anfang)))
                p = static_cast<const char*>(z);
            const qsizetype n = p - anfang;
            pos_ += n;
            if (p != ende && *p == CtrlZ) {
                if (teil_.isEmpty()) return {anfang, n};
                teil_.append(anfang, n);
                break;
            }
            if (p != ende && p + 1 != ende) {
                // CR mitten im Puffer: ein LF dahinter gehoert zum Zeilenende.
                pos_ += p[1] == LF ? 2 : 1;
                if (teil_.isEmpty()) return {anfang, n};
                teil_.append(anfang, n);
                break;
            }
            // Die Zeile (oder das LF nach ihrem CR) reicht ueber den Puffer
            // hinaus: vor dem Nachfuellen sichern.
            teil_.append(anfang, n);
            if (p != ende) {
                ++pos_;
                if (naechstes() == LF) ++pos_;
                break;
            }
        }
        return {teil_.constData(), teil_.size()};
    }

private:
    int naechstes() {
        if (pos_ == laenge_ && !fuellen()) return -1;
        return static_cast<unsigned char>(puffer_[pos_]);
    }

    bool fuellen() {
        if (ende_) return false;
        // Eine unvollstaendige Zeile liegt dann schon in teil_.
        laenge_ = lies_(puffer_, sizeof puffer_);
        pos_ = 0;
        if (laenge_ == 0) ende_ = true;
        return laenge_ > 0;
    }

    Quelle lies_;
    char puffer_[1 << 16];
    qsizetype pos_ = 0;
    qsizetype laenge_ = 0;
    bool ende_ = false;
    QByteArray teil_;
};

// Teilt eine Zeile in acht Felder und haengt sie, wie sie sind, an die Spalten:
// die ersten sieben enden je am naechsten "^" (fehlt es, bleibt das Feld leer und
// der Rest unveraendert), die Bemerkung ist der Rest.
void zerlegeInSpalten(const char* r, qsizetype n, Lektionsspalten& spalten) {
    for (int k = 0; k < Eintrag::BemerkungFeld; ++k) {
        const void* t = n > 0 ? std::memchr(r, Trenner, static_cast<size_t>(n)) : nullptr;
        if (!t) {
            spalten.Spalte(k).AddWindows1252(r, 0);
            continue;
        }
        const qsizetype laenge = static_cast<const char*>(t) - r;
        spalten.Spalte(k).AddWindows1252(r, laenge);
        r += laenge + 1;
        n -= laenge + 1;
    }
    spalten.Spalte(Eintrag::BemerkungFeld).AddWindows1252(r, n);
}

struct Aktualisierung {
    explicit Aktualisierung(Lektionsspalten& s) : spalten(s) { spalten.BeginUpdate(); }
    ~Aktualisierung() { spalten.EndUpdate(); }
    Lektionsspalten& spalten;
};

QString feldname(int k) {
    if (k == Eintrag::WortFeld) return QStringLiteral("Wort");
    if (k == Eintrag::BemerkungFeld) return QStringLiteral("Bemerkung");
    return QStringLiteral("Bedeutung %1").arg(k);
}

QString zeichenname(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c == QLatin1Char(CR)) return QStringLiteral("einen Zeilenumbruch (CR)");
    if (c == QLatin1Char(CtrlZ)) return QStringLiteral("das Dateiende-Zeichen Strg+Z");
    char32_t punkt = c.unicode();
    QString zeichen(c);
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        punkt = QChar::surrogateToUcs4(c, text[i + 1]);
        zeichen += text[i + 1];
    }
    if (c == QLatin1Char(Trenner)) return QStringLiteral("das Zeichen „^“");
    return QStringLiteral("das Zeichen „%1“ (U+%2), das Windows-1252 nicht kennt")
        .arg(zeichen, QString::number(static_cast<uint>(punkt), 16)
                          .toUpper()
                          .rightJustified(4, QLatin1Char('0')));
}

// wo(): die Stelle, nur im Fehlerfall gebildet.
template <class Stelle>
[[noreturn]] void abweisen(const Stelle& wo, QStringView text, qsizetype i) {
    throw Fehler(QStringLiteral("Die Lektion kann nicht gespeichert werden: %1 enthält %2")
                     .arg(wo(), zeichenname(text, i)));
}

// Ob Bytes in Windows-1252 ein Zeichen enthalten, das ein Feld nicht halten kann.
bool verboten(const char* daten, qsizetype n, bool trennerErlaubt) {
    // memchr durchsucht viele Bytes auf einmal: fuer einen ganzen Block schneller
    // als ein Vergleich Byte fuer Byte.
    const auto k = static_cast<size_t>(n);
    return n > 0 && (std::memchr(daten, CR, k) || std::memchr(daten, CtrlZ, k) ||
                     (!trennerErlaubt && std::memchr(daten, Trenner, k)));
}

// Haengt text an; weist Zeichen ab, die die Datei nicht halten kann.
template <class Stelle>
void kodiere(QStringView text, bool trennerErlaubt, const Stelle& wo, QByteArray& ziel) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(CR) || c == QLatin1Char(CtrlZ) ||
            (!trennerErlaubt && c == QLatin1Char(Trenner)))
            abweisen(wo, text, i);
    }
    const qsizetype falsch = Windows1252::Kodiere(text, ziel);
    if (falsch >= 0) abweisen(wo, text, falsch);
}
} // namespace

int Lektionsspalten::Anzahl() const {
    return spalten_[Eintrag::WortFeld]->Count();
}

Eintrag Lektionsspalten::Holen(int i) const {
    Eintrag e;
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        e.Felder[k] = spalten_[k]->Strings(i);
    return e;
}

void Lektionsspalten::Anhaengen(const Eintrag& e) {
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        spalten_[k]->Add(e.Felder[k]);
}

void Lektionsspalten::Leeren() {
    for (Stringliste* s : spalten_)
        s->Clear();
}

void Lektionsspalten::BeginUpdate() {
    for (Stringliste* s : spalten_)
        s->BeginUpdate();
}

void Lektionsspalten::EndUpdate() {
    for (Stringliste* s : spalten_)
        s->EndUpdate();
}

namespace {
void lesen(Zeilenleser& leser, Lektionsspalten& spalten,
           const std::function<void(const QString&)>& nameGelesen) {
    const auto [name, namenslaenge] = leser.Zeile();
    nameGelesen(Windows1252::Dekodiere(name, namenslaenge));

    // Nach der Namenszeile folgt immer mindestens ein Eintrag.
    Aktualisierung aktualisierung(spalten);
    do {
        const auto [zeile, laenge] = leser.Zeile();
        zerlegeInSpalten(zeile, laenge, spalten);
    } while (!leser.AmEnde());
}
} // namespace

void LektionLesen(const QString& pfad, Lektionsspalten& spalten,
                  const std::function<void(const QString&)>& nameGelesen,
                  const std::function<void()>& geoeffnet) {
    Lesedatei datei(pfad);
    if (geoeffnet) geoeffnet();
    // Die Datei wird gestreamt, nicht erst ganz gelesen.
    Zeilenleser leser([&datei](char* ziel, qsizetype n) { return datei.Lies(ziel, n); });
    lesen(leser, spalten, nameGelesen);
}

void LektionLesenAusBytes(const QByteArray& bytes, Lektionsspalten& spalten,
                          const std::function<void(const QString&)>& nameGelesen) {
    qsizetype pos = 0;
    Zeilenleser leser([&bytes, &pos](char* ziel, qsizetype n) {
        const qsizetype k = std::min(n, bytes.size() - pos);
        std::memcpy(ziel, bytes.constData() + pos, static_cast<size_t>(k));
        pos += k;
        return k;
    });
    lesen(leser, spalten, nameGelesen);
}

namespace {
// Ein Feld ab p mit einer festen Kopie von 16 oder 32 Bytes (fast jedes Feld ist
// so kurz), wo hinter daten so viele lesbar sind und ab p so viel Platz ist;
// danach steht p hinter dem Feld. nullptr, wo es so nicht geht.
inline char* kurzesFeld(char* p, const char* daten, qsizetype n, qsizetype lesbar) {
    if (n <= 16 && lesbar >= 16) {
        std::memcpy(p, daten, 16);
        return p + n;
    }
    if (n <= 32 && lesbar >= 32) {
        std::memcpy(p, daten, 32);
        return p + n;
    }
    return nullptr;
}
// Platz fuer einen Eintrag aus kurzen Feldern: jedes mit Trenner, und Raum fuer
// die feste Kopie des letzten.
constexpr qsizetype EintragPlatz = Eintrag::FelderAnzahl * 33 + 32;

// Die Bytes der Datei: die der Felder, sieben "^" und CR LF je Eintrag (so lang,
// wo jedes Feld in Windows-1252 gespeichert ist).
qsizetype geschaetzteGroesse(const QString& name, const Lektionsspalten& spalten) {
    qsizetype groesse = name.size() + 2 + qsizetype(spalten.Anzahl()) * 9;
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        groesse += spalten.Spalte(k).Bytes();
    return groesse;
}

// Ab dieser Groesse schreibt ein zweiter Faden, waehrend kodiert wird: darunter
// kostet sein Start mehr, als er spart.
constexpr qsizetype NebenherAb = qsizetype(1) << 20;

// Liest eine Spalte der Reihe nach, Block fuer Block (Lauf fuer Lauf). Ein
// schmaler Block, in dem kein verbotenes Zeichen vorkommt (einmal je Block
// geprueft), gibt seine Texte ohne weitere Pruefung her, wie sie gespeichert sind.
class Spaltenleser {
public:
    Spaltenleser(const Stringliste& liste, bool trennerErlaubt)
        : liste_(liste), trennerErlaubt_(trennerErlaubt) {}
    // Eintrag i (der naechste) in die Ausgabe; wo ruft die Stelle fuer einen Fehler.
    template <class Stelle> void Naechster(int i, Ausgabe& aus, const Stelle& wo) {
        Bereit();
        const int s = stelle_++;
        if (lauf_.schmal) {
            const qsizetype a = lauf_.Anfang(s), n = lauf_.Ende(s) - a;
            if (sauber_ || !verboten(lauf_.bytes + a, n, trennerErlaubt_)) {
                char* p = aus.Platz(EintragPlatz);
                if (char* bis = kurzesFeld(p, lauf_.bytes + a, n, lauf_.Groesse() - a))
                    aus.Gefuellt(bis);
                else
                    aus.Anhaengen(lauf_.bytes + a, n);
                return;
            }
        }
        QByteArray bytes;
        kodiere(liste_.Strings(i), trennerErlaubt_, wo, bytes);
        aus.Anhaengen(bytes.constData(), bytes.size());
    }

    // Stellt den naechsten Eintrag bereit (beginnt, wenn noetig, den naechsten Lauf).
    void Bereit() {
        while (stelle_ >= lauf_.anzahl) {
            lauf_ = liste_.LaufVon(++block_);
            stelle_ = 0;
            sauber_ = lauf_.schmal && !verboten(lauf_.bytes, lauf_.Groesse(), trennerErlaubt_);
        }
    }
    // Wie viele Eintraege ab hier ohne jede Pruefung gehen: im selben sauberen,
    // schmalen Lauf mit 16-Bit-Enden; sonst 0.
    int Glatt() const { return sauber_ && lauf_.enden16 ? lauf_.anzahl - stelle_ : 0; }
    const char* Bytes() const { return lauf_.bytes; }
    const quint16* Enden() const { return lauf_.enden16; }
    qsizetype Groesse() const { return lauf_.Groesse(); }
    int Stelle() const { return stelle_; }
    void Weiter(int m) { stelle_ += m; }

private:
    const Stringliste& liste_;
    bool trennerErlaubt_;
    int block_ = -1;
    Stringliste::Lauf lauf_;
    int stelle_ = 0;
    bool sauber_ = false;
};

} // namespace

void LektionStreamen(const QString& name, const Lektionsspalten& spalten,
                     const std::function<void(const char*, qsizetype)>& schreibe) {
    Ausgabe aus(schreibe, geschaetzteGroesse(name, spalten) >= NebenherAb);
    QByteArray kopf;
    kodiere(
        name, true, [] { return QStringLiteral("der Lektionsname"); }, kopf);
    aus.Anhaengen(kopf.constData(), kopf.size());
    aus.Anhaengen("\r\n", 2);
    // Nur die Bemerkung, das letzte Feld, darf "^" enthalten: beim Lesen wuerde
    // es sonst alle folgenden Felder verschieben.
    std::vector<Spaltenleser> leser;
    leser.reserve(Eintrag::FelderAnzahl);
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        leser.emplace_back(spalten.Spalte(k), k == Eintrag::BemerkungFeld);
    const int n = spalten.Anzahl();
    constexpr int F = Eintrag::FelderAnzahl;
    for (int i = 0; i < n;) {
        // Solange alle Spalten in sauberen Laeufen stehen (fast immer), Eintrag
        // fuer Eintrag ohne jede Pruefung.
        int m = n - i;
        for (auto& l : leser) {
            l.Bereit();
            m = std::min(m, l.Glatt());
        }
        if (m > 0) {
            const char* bytes[F];
            const quint16* enden[F];
            qsizetype groesse[F], ort[F];
            int stelle[F];
            for (int k = 0; k < F; ++k) {
                const Spaltenleser& l = leser[static_cast<std::size_t>(k)];
                bytes[k] = l.Bytes();
                enden[k] = l.Enden();
                groesse[k] = l.Groesse();
                stelle[k] = l.Stelle();
                ort[k] = stelle[k] == 0 ? 0 : enden[k][stelle[k] - 1];
            }
            for (int r = 0; r < m; ++r) {
                char* p = aus.Platz(EintragPlatz);
                // Ausgerollt: die acht Spalten bleiben in Registern.
#pragma GCC unroll 8
                for (int k = 0; k < F; ++k) {
                    const qsizetype ende = enden[k][stelle[k] + r];
                    const char* daten = bytes[k] + ort[k];
                    if (char* bis = kurzesFeld(p, daten, ende - ort[k], groesse[k] - ort[k])) {
                        p = bis;
                    } else {
                        aus.Gefuellt(p);
                        aus.Anhaengen(daten, ende - ort[k]);
                        p = aus.Platz(EintragPlatz);
                    }
                    ort[k] = ende;
                    *p++ = Trenner;
                }
                // Der Trenner hinter dem letzten Feld wird das Zeilenende.
                p[-1] = CR;
                *p++ = LF;
                aus.Gefuellt(p);
            }
            for (auto& l : leser)
                l.Weiter(m);
            i += m;
            continue;
        }
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k) {
            if (k > 0) aus.Anhaengen(&Trenner, 1);
            leser[static_cast<std::size_t>(k)].Naechster(i, aus, [&] {
                return QStringLiteral("Eintrag %1 im Feld „%2“").arg(i + 1).arg(feldname(k));
            });
        }
        aus.Anhaengen("\r\n", 2);
        ++i;
    }
    aus.Ende();
}

QByteArray LektionKodieren(const QString& name, const Lektionsspalten& spalten) {
    QByteArray bytes;
    bytes.reserve(geschaetzteGroesse(name, spalten));
    LektionStreamen(name, spalten,
                    [&bytes](const char* daten, qsizetype n) { bytes.append(daten, n); });
    return bytes;
}

void LektionSchreiben(const QString& pfad, const QString& name, const Lektionsspalten& spalten) {
    // Ein Text, den die Datei nicht halten kann, bricht das Streamen in die neue
    // Fassung ab: sie wird verworfen, die alte bleibt, wie sie war.
    SchreibeDateiSicher(pfad, [&](const std::function<void(const char*, qsizetype)>& schreibe) {
        LektionStreamen(name, spalten, schreibe);
    });
}
