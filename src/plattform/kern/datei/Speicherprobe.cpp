/*
 * Passes the steps, syncs and settings of a save through one process-wide probe pointer; without a
 * probe the hooks do nothing and the settings fall back to the member defaults.
 */
#include "Speicherprobe.h"

namespace {
const Speicherprobe* probe_ = nullptr;
} // namespace

void SetzeSpeicherprobe(const Speicherprobe* probe) {
    // Only the pointer is kept, so the probe must live until another one or nullptr is set.
    probe_ = probe;
}

void Speicherprobe::Schritt(Speicherschritt s) {
    if (probe_ && probe_->schritt) probe_->schritt(s);
}

void Speicherprobe::Gesichert(int fd) {
    if (probe_ && probe_->gesichert) probe_->gesichert(fd);
}

bool Speicherprobe::OhneUnbenannteDateien() {
    return probe_ && probe_->ohneUnbenannteDateien;
}

bool Speicherprobe::OhneSperren() {
    return probe_ && probe_->ohneSperren;
}

int Speicherprobe::WartezeitMs() {
    return probe_ ? probe_->wartezeitMs : Speicherprobe().wartezeitMs;
}
