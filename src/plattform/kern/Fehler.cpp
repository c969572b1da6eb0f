/*
 * Builds the exceptions whose text ends up in the error window. System failures enter through
 * AusErrno, which groups errno values into the codes of the table; the constructor then fetches
 * the wording from Text. The remaining classes only pass a fixed text, or one with an index, to
 * the base Fehler.
 */
#include "Fehler.h"

#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

// The string is converted from the member, not from the parameter, which is already moved from;
// this relies on meldung_ being declared before utf8_. Holding the bytes here keeps the pointer
// from what() valid as long as the object.
Fehler::Fehler(QString meldung) : meldung_(std::move(meldung)), utf8_(meldung_.toStdString()) {}

namespace {
// Die Codes der Tabelle, ausgedrueckt als errno: so bleiben Code und Text getrennt.
constexpr int DateiNichtGefunden = 2;
constexpr int UngueltigerDateiname = 3;
constexpr int ZuVieleDateien = 4;
constexpr int ZugriffVerweigert = 5;
constexpr int KapazitaetErschoepft = 101;

bool ordnerVorhanden(const QString& pfad) {
    const QString ordner = QFileInfo(pfad).absolutePath();
    struct stat st {};
    // stat() follows links, so a link to a folder counts; if stat() fails for whatever reason, the
    // folder counts as missing.
    return ::stat(QFile::encodeName(ordner).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

EAFehler::EAFehler(int code) : Fehler(Text(code)), code_(code) {}
EAFehler::EAFehler(int code, QString text) : Fehler(std::move(text)), code_(code) {}

QString EAFehler::Text(int code) {
    switch (code) {
    case 2:
        return QStringLiteral("Datei nicht gefunden");
    case 3:
        return QStringLiteral("Ungültiger Dateiname");
    case 4:
        return QStringLiteral("Zu viele Dateien geöffnet");
    case 5:
        return QStringLiteral("Dateizugriff verweigert");
    case 100:
        return QStringLiteral("Lesen nach Dateiende (EOF)");
    case 101:
        return QStringLiteral("Kapazität der Diskette/Festplatte erschöpft");
    case 106:
        return QStringLiteral("Ungültige numerische Eingabe");
    default:
        return QStringLiteral("I/O-Fehler %1").arg(code);
    }
}

EAFehler EAFehler::AusErrno(int err, const QString& pfad) {
    switch (err) {
    case ENOENT:
        // ENOENT alone does not say which part of the path is missing. For "/a/b.lek" the folder
        // "/a" is checked: if it exists the result is code 2, otherwise code 3.
        return EAFehler(ordnerVorhanden(pfad) ? DateiNichtGefunden : UngueltigerDateiname);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return EAFehler(UngueltigerDateiname);
    case EMFILE:
    case ENFILE:
        return EAFehler(ZuVieleDateien);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return EAFehler(ZugriffVerweigert);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // eine Grenze fuer die Dateigroesse wirkt wie eine volle Platte
        return EAFehler(KapazitaetErschoepft);
    default:
        // Nicht zugeordnet: "I/O-Fehler" mit dem errno, auch wenn dieser zufaellig
        // einem Tabellencode gleicht (EIO ist 5).
        return EAFehler(err, QStringLiteral("I/O-Fehler %1").arg(err));
    }
}

BereichsFehler::BereichsFehler() : Fehler(QStringLiteral("Bereichsüberschreitung")) {}

ListenFehler::ListenFehler(int index)
    : Fehler(QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index)) {}

EinfuegeFehler::EinfuegeFehler() : Fehler(QStringLiteral("Zeile kann nicht eingefügt werden")) {}
