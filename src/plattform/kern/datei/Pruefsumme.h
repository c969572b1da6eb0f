#pragma once

#include <cstddef>
#include <cstdint>

// Eine schnelle 64-Bit-Pruefsumme (kein Schutz gegen Absicht, nur gegen
// Zufall und Beschaedigung): erkennt, ob ein Block einer Datei die Bytes hat,
// die ein Speichern dort hinterliess.
std::uint64_t Pruefsumme(const char* daten, std::size_t n, std::uint64_t saat = 0);
