#include "Woertlich.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString Woertlich(const QString& titel) {
    // Qt liest "[*]" in einem Fenstertitel als Zeichen fuer "geaendert" und
    // laesst es weg; "[*][*]" zeigt es einmal.
    QString t = titel;
    t.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return t;
}

QString RohText(const QPlainTextEdit* w) {
    // toPlainText() macht aus einem geschuetzten Leerzeichen ein gewoehnliches;
    // der rohe Text behaelt jedes Zeichen, nur der Absatztrenner ist "\n".
    QString t = w->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}
