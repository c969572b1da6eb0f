#pragma once

#include <sys/stat.h>

// Gibt der neuen Fassung einer Datei Besitzer, Gruppe, Rechte (auch Set-ID- und
// Sticky-Bit) und alle erweiterten Attribute der alten, Zugriffslisten
// eingeschlossen; was der Kern der neuen mitgab (etwa die Vorgabeliste des
// Ordners), die alte aber nicht hatte, kommt weg. false, wo das nicht ganz
// gelingt: dann wird an Ort und Stelle geschrieben.
bool EigenschaftenUebernehmen(int neu, int altFd, const struct stat& alt);
