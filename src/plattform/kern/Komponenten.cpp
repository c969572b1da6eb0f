/*
 * Implements the setters of the components and the line lookup of the memo. A setter stores the
 * new value before melde(), so Anzeigen already reads the finished state.
 */
#include "Komponenten.h"

void Beschriftung::SetCaption(const QString& c) {
    if (c == caption_) return;
    caption_ = c;
    melde();
}

void Beschriftung::SetVisible(bool v) {
    if (v == sichtbar_) return;
    sichtbar_ = v;
    melde();
}

void Beschriftung::SetEnabled(bool e) {
    if (e == aktiviert_) return;
    aktiviert_ = e;
    melde();
}

void Eingabefeld::SetText(const QString& t) {
    if (t == text_) return;
    text_ = t;
    melde();
    // Runs last, when text and display are up to date. A handler that assigns the same text again
    // ends at the comparison above.
    if (OnChange) OnChange();
}

void Eingabefeld::SetReadOnly(bool r) {
    if (r == nurLesen_) return;
    nurLesen_ = r;
    melde();
}

// Skips k line breaks, then cuts up to the next one. With "a\r\nb\n", k = 1 starts at 3 and ends
// at 4, giving "b"; k = 2 starts at 5, the end of the text, and gives an empty string.
QString Memofeld::Zeile(int k) const {
    const QString& text = Text();
    if (k < 0) return {};
    qsizetype anfang = 0;
    for (int i = 0; i < k; ++i) {
        const qsizetype umbruch = text.indexOf(QLatin1Char('\n'), anfang);
        if (umbruch < 0) return {};
        anfang = umbruch + 1;
    }
    if (anfang >= text.size()) return {};
    qsizetype ende = text.indexOf(QLatin1Char('\n'), anfang);
    if (ende < 0) ende = text.size();
    QString zeile = text.mid(anfang, ende - anfang);
    // Ein Umbruch aus CR LF (eingefuegter Text) zaehlt wie einer aus LF.
    if (zeile.endsWith(QLatin1Char('\r'))) zeile.chop(1);
    return zeile;
}

void Auswahlgruppe::SetItemIndex(int v) {
    // Limited before comparing, so an excessive value that lands on the current index reports
    // nothing. With three entries 7 becomes 2; with none, 0 becomes -1.
    if (v < -1)
        v = -1;
    else if (v >= items_.size())
        v = static_cast<int>(items_.size()) - 1;
    if (v == index_) return;
    index_ = v;
    melde();
}

void Zeitgeber::SetEnabled(bool an) {
    if (an == an_) return;
    an_ = an;
    melde();
}
