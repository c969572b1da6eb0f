/*
 * Converts between Windows-1252 bytes and UTF-16 using one table for 0x80 to 0x9F: decoding
 * indexes it, encoding searches it, so both directions agree.
 */
#include "Windows1252.h"

#include <array>

namespace {
// Bytes 0x80 bis 0x9F; alle anderen Bytes sind ihr eigener Codepunkt.
constexpr std::array<char16_t, 32> obereSteuerzone = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Kehrwert fuer Zeichen ausserhalb von 0..0x7F und 0xA0..0xFF; -1: nicht darstellbar.
int byteFuer(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    // U+20AC is found at index 0 and gives 0x80, U+0081 gives 0x81; U+0080 is in no slot and ends
    // at -1.
    for (int i = 0; i < 32; ++i)
        if (obereSteuerzone[i] == c) return 0x80 + i;
    return -1;
}
} // namespace

namespace Windows1252 {

QString Dekodiere(const char* daten, qsizetype laenge) {
    QString text(laenge, Qt::Uninitialized);
    char16_t* ziel = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < laenge; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the table without
        // this cast.
        const auto b = static_cast<unsigned char>(daten[i]);
        ziel[i] = (b >= 0x80 && b < 0xA0) ? obereSteuerzone[b - 0x80] : char16_t(b);
    }
    return text;
}

qsizetype Kodiere(QStringView text, QByteArray& ziel) {
    const qsizetype alt = ziel.size();
    ziel.reserve(alt + text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = byteFuer(c);
        if (b < 0) {
            // For "a" followed by U+4E00 the byte of "a" is already appended; this removes it, and
            // 1 is returned.
            ziel.truncate(alt);
            return i;
        }
        ziel.append(static_cast<char>(b));
    }
    return -1;
}

bool Darstellbar(char16_t zeichen) {
    return byteFuer(zeichen) >= 0;
}

} // namespace Windows1252
