// Die INI-Regeln: reine Funktionen auf den Bytes einer Datei.
#include "Ini.h"

#include "plattform/kern/Windows1252.h"

#include <QStringDecoder>
#include <vector>

namespace {
constexpr qsizetype TextHoechstlaenge = 1023;

// Eine Zeile der Datei: ihr Inhalt [anfang, ende) und wo ihr Zeilenende aufhoert.
struct Zeile {
    qsizetype anfang;
    qsizetype ende;
    qsizetype naechste; // hinter dem Zeilenende (CR LF, CR oder LF)
};

bool istZeilenende(char c) {
    return c == '\r' || c == '\n';
}

// Die Zeilen; Laeufe von CR und LF trennen, leere Zeilen entfallen.
std::vector<Zeile> zeilen(const QByteArray& b) {
    std::vector<Zeile> ergebnis;
    qsizetype i = 0;
    const qsizetype n = b.size();
    while (i < n) {
        while (i < n && istZeilenende(b[i]))
            ++i;
        if (i == n) break;
        const qsizetype anfang = i;
        while (i < n && !istZeilenende(b[i]))
            ++i;
        const qsizetype ende = i;
        if (i < n && b[i] == '\r' && i + 1 < n && b[i + 1] == '\n')
            i += 2;
        else if (i < n)
            ++i;
        ergebnis.push_back({anfang, ende, i});
    }
    return ergebnis;
}

// Wie die Profilfunktionen: Leerzeichen, Tabulatoren, Vorschuebe, Zeilenenden
// und Strg+Z zaehlen um Namen und Werte nicht mit.
bool istLeer(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\v':
    case '\f':
    case '\r':
    case '\n':
    case 0x1A:
        return true;
    default:
        return false;
    }
}

QString trimme(const QString& s) {
    qsizetype a = 0, e = s.size();
    auto leer = [](QChar c) { return istLeer(c); };
    while (a < e && leer(s[a]))
        ++a;
    while (e > a && leer(s[e - 1]))
        --e;
    return s.mid(a, e - a);
}

// Gross und klein gleich, nur fuer ASCII-Buchstaben.
bool gleichOhneFall(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// Die Kodierung der Datei: UTF-8, wenn sie gueltiges UTF-8 ist, sonst
// Windows-1252 (eine aeltere Datei, etwa ein Pfad mit Umlauten).
struct Kodierung {
    bool utf8 = true;
    explicit Kodierung(const QByteArray& b) {
        // Zustandslos: eine unvollstaendige Folge am Ende ist ein Fehler.
        QStringDecoder pruefer(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString probe = pruefer(b);
        utf8 = !pruefer.hasError();
    }
    QString dekodiere(const char* p, qsizetype n) const {
        return utf8 ? QString::fromUtf8(p, n) : Windows1252::Dekodiere(p, n);
    }
    // Eine Zeile in der Kodierung der Datei; nichts, wo Windows-1252 ein Zeichen fehlt.
    std::optional<QByteArray> kodiere(const QString& s) const {
        if (utf8) return s.toUtf8();
        QByteArray b;
        if (Windows1252::Kodiere(s, b) >= 0) return std::nullopt;
        return b;
    }
};

struct Gelesen {
    enum Art { Leer, Sektion, Schluessel, Sonstiges } art;
    QString name;
    QString wert;
};

Gelesen deute(const QByteArray& b, const Zeile& z, const Kodierung& k) {
    // Ein NUL beendet die Zeile.
    const char* anfang = b.constData() + z.anfang;
    const void* nul = std::memchr(anfang, 0, size_t(z.ende - z.anfang));
    const qsizetype laenge = nul ? static_cast<const char*>(nul) - anfang : z.ende - z.anfang;
    const QString text = trimme(k.dekodiere(anfang, laenge));
    if (text.isEmpty()) return {Gelesen::Leer, {}, {}};
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype zu = text.lastIndexOf(QLatin1Char(']'));
        if (zu > 0) return {Gelesen::Sektion, trimme(text.mid(1, zu - 1)), {}};
    }
    const qsizetype gleich = text.indexOf(QLatin1Char('='));
    if (gleich < 0) return {Gelesen::Sonstiges, text, {}};
    return {Gelesen::Schluessel, trimme(text.left(gleich)), trimme(text.mid(gleich + 1))};
}

// Wo ein Schluessel steht und wo ein neuer hingehoert.
struct Fundstelle {
    bool sektionGefunden = false;
    qsizetype letzteZeileDerSektion = -1; // Index in zeilen()
    qsizetype schluesselZeile = -1;
    qsizetype nurNameZeile = -1; // eine Zeile mit dem Namen, aber ohne "="
};

Fundstelle suche(const QByteArray& b, const std::vector<Zeile>& zs, const QString& sektion,
                 const QString& schluessel, const Kodierung& k) {
    Fundstelle f;
    bool inSektion = false;
    for (qsizetype i = 0; i < static_cast<qsizetype>(zs.size()); ++i) {
        const Gelesen g = deute(b, zs[i], k);
        if (g.art == Gelesen::Sektion) {
            // Nur die erste Sektion eines Namens zaehlt.
            if (inSektion) break;
            if (gleichOhneFall(g.name, sektion)) {
                inSektion = true;
                f.sektionGefunden = true;
                f.letzteZeileDerSektion = i;
            }
            continue;
        }
        if (!inSektion) continue;
        f.letzteZeileDerSektion = i;
        if (g.art == Gelesen::Schluessel && gleichOhneFall(g.name, schluessel)) {
            f.schluesselZeile = i;
            break;
        }
        if (g.art == Gelesen::Sonstiges && f.nurNameZeile < 0 && gleichOhneFall(g.name, schluessel))
            f.nurNameZeile = i;
    }
    return f;
}
} // namespace

namespace Ini {

namespace {
int hexziffer(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

namespace {
bool inAnfuehrung(const QString& w) {
    return w.size() >= 2 && (w.front() == QLatin1Char('"') || w.front() == QLatin1Char('\'')) &&
           w.back() == w.front();
}

QString ohneAnfuehrung(const QString& w) {
    return inAnfuehrung(w) ? w.mid(1, w.size() - 2) : w;
}

// Ein Wert, der so nicht zurueckgelesen wuerde (Leerraum am Rand, schon in
// Anfuehrung), wird in doppelte Anfuehrungszeichen gesetzt, die das Lesen abnimmt.
QString geschrieben(const QString& w) {
    const bool rand = !w.isEmpty() && (istLeer(w.front()) || istLeer(w.back()));
    return rand || inAnfuehrung(w) ? QLatin1Char('"') + w + QLatin1Char('"') : w;
}
} // namespace

std::optional<QString> Lesen(const QByteArray& inhalt, const QString& sektion,
                             const QString& schluessel) {
    const Kodierung k(inhalt);
    const auto zs = zeilen(inhalt);
    const Fundstelle f = suche(inhalt, zs, sektion, schluessel, k);
    if (f.schluesselZeile < 0) return std::nullopt;
    return ohneAnfuehrung(deute(inhalt, zs[f.schluesselZeile], k).wert).left(TextHoechstlaenge);
}

namespace {
// Schreibt in der gegebenen Kodierung; nichts, wo sie ein Zeichen nicht kennt.
std::optional<QByteArray> schreibeIn(const QByteArray& inhalt, const Kodierung& k,
                                     const QString& sektion, const QString& schluessel,
                                     const QString& wert) {
    const std::optional<QByteArray> zeile =
        k.kodiere(schluessel + QLatin1Char('=') + geschrieben(wert));
    const std::optional<QByteArray> kopf = k.kodiere(QLatin1Char('[') + sektion + QLatin1Char(']'));
    if (!zeile || !kopf) return std::nullopt;
    QByteArray ergebnis = inhalt;
    const auto zs = zeilen(ergebnis);
    const Fundstelle f = suche(ergebnis, zs, sektion, schluessel, k);
    const qsizetype ersetzen = f.schluesselZeile >= 0 ? f.schluesselZeile : f.nurNameZeile;
    if (ersetzen >= 0) {
        // Eine Zeile mit dem Namen allein liest sich als fehlend; geschrieben wird
        // an ihrer Stelle. Der Name behaelt seine Schreibweise.
        const Zeile& z = zs[ersetzen];
        const Gelesen g = deute(ergebnis, z, k);
        if (f.schluesselZeile >= 0 && ohneAnfuehrung(g.wert) == wert) return ergebnis;
        const std::optional<QByteArray> neu =
            k.kodiere(g.name + QLatin1Char('=') + geschrieben(wert));
        if (!neu) return std::nullopt;
        ergebnis.replace(z.anfang, z.ende - z.anfang, *neu);
        return ergebnis;
    }
    const QByteArray neueZeile = *zeile + "\r\n";
    if (f.sektionGefunden) {
        const Zeile& z = zs[f.letzteZeileDerSektion];
        if (z.naechste == z.ende) {
            // Letzte Zeile der Datei ohne Zeilenende.
            ergebnis.insert(z.ende, "\r\n" + neueZeile);
        } else {
            ergebnis.insert(z.naechste, neueZeile);
        }
        return ergebnis;
    }
    if (!ergebnis.isEmpty() && !istZeilenende(ergebnis.back())) ergebnis.append("\r\n");
    ergebnis.append(*kopf + "\r\n" + neueZeile);
    return ergebnis;
}

bool nurAscii(const QByteArray& b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
} // namespace

QByteArray Schreiben(const QByteArray& inhalt, const QString& sektion, const QString& schluessel,
                     const QString& wert) {
    const Kodierung k(inhalt);
    if (!k.utf8) {
        // Eine alte Windows-1252-Datei bleibt es, Byte fuer Byte, solange sie sich
        // danach auch so liest (nicht ploetzlich als gueltiges UTF-8 mit Umlauten).
        const std::optional<QByteArray> alt = schreibeIn(inhalt, k, sektion, schluessel, wert);
        if (alt && (!Kodierung(*alt).utf8 || nurAscii(*alt))) return *alt;
    }
    // Sonst, oder wo Windows-1252 ein Zeichen fehlt: die ganze Datei als UTF-8.
    const QByteArray utf8 =
        k.utf8 ? inhalt : k.dekodiere(inhalt.constData(), inhalt.size()).toUtf8();
    return *schreibeIn(utf8, Kodierung(utf8), sektion, schluessel, wert);
}

std::optional<std::int32_t> Ganzzahl(const QString& eingabe) {
    QString text = eingabe;
    if (text.size() > 2 && text[0] == QLatin1Char('0') &&
        (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X')))
        text.replace(0, 2, QStringLiteral("$"));
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i == n) return std::nullopt;

    if (text[i] == QLatin1Char('$')) {
        ++i;
        if (i == n) return std::nullopt;
        std::uint64_t wert = 0;
        for (; i < n; ++i) {
            const int ziffer = hexziffer(text[i].unicode());
            if (ziffer < 0) return std::nullopt;
            wert = wert * 16 + static_cast<std::uint64_t>(ziffer);
            if (wert > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(wert));
    }

    bool negativ = false;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
        negativ = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == n) return std::nullopt;
    std::int64_t wert = 0;
    for (; i < n; ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return std::nullopt;
        wert = wert * 10 + (text[i].unicode() - '0');
        if (wert > 2147483648LL) return std::nullopt;
    }
    if (negativ) wert = -wert;
    if (wert > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

} // namespace Ini
