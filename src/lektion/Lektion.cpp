#include "Lektion.h"

#include "plattform/kern/Fehler.h"
#include "plattform/kern/Komponenten.h"
#include "plattform/kern/Windows1252.h"
#include "plattform/kern/datei/Dateien.h"

#include <algorithm>
#include <cstring>
#include <functional>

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
    for (qsizetype i = 0; i < n; ++i) {
        const char c = daten[i];
        if (c == CR || c == CtrlZ || (c == Trenner && !trennerErlaubt)) return true;
    }
    return false;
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

QByteArray LektionKodieren(const QString& name, const Lektionsspalten& spalten) {
    QByteArray bytes;
    // Vorbelegt: die Bytes der Felder, sieben "^" und CR LF je Eintrag.
    qsizetype groesse = name.size() + 2 + qsizetype(spalten.Anzahl()) * 9;
    for (int k = 0; k < Eintrag::FelderAnzahl; ++k)
        groesse += spalten.Spalte(k).Bytes();
    bytes.reserve(groesse);
    kodiere(
        name, true, [] { return QStringLiteral("der Lektionsname"); }, bytes);
    bytes.append("\r\n");
    const int n = spalten.Anzahl();
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < Eintrag::FelderAnzahl; ++k) {
            if (k > 0) bytes.append(Trenner);
            // Nur die Bemerkung, das letzte Feld, darf "^" enthalten: beim Lesen
            // wuerde es sonst alle folgenden Felder verschieben.
            const bool trennerErlaubt = k == Eintrag::BemerkungFeld;
            // Meist liegen die Bytes schon so vor, wie sie in die Datei kommen.
            const qsizetype vorher = bytes.size();
            if (spalten.Spalte(k).Windows1252Anhaengen(i, bytes) &&
                !verboten(bytes.constData() + vorher, bytes.size() - vorher, trennerErlaubt))
                continue;
            bytes.truncate(vorher);
            kodiere(
                spalten.Spalte(k).Strings(i), trennerErlaubt,
                [&] {
                    return QStringLiteral("Eintrag %1 im Feld „%2“").arg(i + 1).arg(feldname(k));
                },
                bytes);
        }
        bytes.append("\r\n");
    }
    return bytes;
}

void LektionSchreiben(const QString& pfad, const QString& name, const Lektionsspalten& spalten) {
    SchreibeDateiSicher(pfad, LektionKodieren(name, spalten));
}
