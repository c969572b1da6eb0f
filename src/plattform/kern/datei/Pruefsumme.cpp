/*
 * Computes a fast 64-bit checksum by feeding 32-byte rounds into four lanes, merging them, folding
 * in the tail and mixing the bits.
 */
#include "Pruefsumme.h"

#include <cstring>

namespace {
constexpr std::uint64_t P1 = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t P2 = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t P3 = 0x94D049BB133111EBULL;

inline std::uint64_t rotiere(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

// memcpy permits any alignment; the value follows the machine's byte order.
inline std::uint64_t wort(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
} // namespace

std::uint64_t Pruefsumme(const char* daten, std::size_t n, std::uint64_t saat) {
    // Vier unabhaengige Spuren zu je 8 Bytes, dann gemischt.
    std::uint64_t s[4] = {saat ^ P1, saat ^ P2, saat ^ P3, saat + n * P1};
    const char* p = daten;
    std::size_t rest = n;
    // 100 bytes take three rounds (96); the remaining 4 skip the 8-byte loop and end up in the
    // partial word.
    while (rest >= 32) {
        for (int i = 0; i < 4; ++i)
            s[i] = rotiere(s[i] ^ (wort(p + 8 * i) * P2), 31) * P1;
        p += 32;
        rest -= 32;
    }
    std::uint64_t h = rotiere(s[0], 1) + rotiere(s[1], 7) + rotiere(s[2], 12) + rotiere(s[3], 18);
    while (rest >= 8) {
        h = rotiere(h ^ (wort(p) * P2), 27) * P1 + P3;
        p += 8;
        rest -= 8;
    }
    // The last 1 to 7 bytes are padded with zeros; adding rest separates real zeros from padding.
    if (rest > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, rest);
        h = rotiere(h ^ (w * P2), 23) * P1 + rest;
    }
    h ^= n;
    h = (h ^ (h >> 30)) * P2;
    h = (h ^ (h >> 27)) * P3;
    return h ^ (h >> 31);
}
