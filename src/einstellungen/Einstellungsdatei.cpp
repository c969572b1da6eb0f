#include "Einstellungsdatei.h"

#include "Ini.h"

#include "plattform/kern/Fehler.h"
#include "plattform/kern/datei/Dateien.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

const QString Einstellungsdatei::Dateiname = QStringLiteral("glossel.ini");
const QString Einstellungsdatei::Sektion = QStringLiteral("Glossel");
const QString Einstellungsdatei::Version = QStringLiteral("Version");
const QString Einstellungsdatei::Abfrage = QStringLiteral("Abfrage");
const QString Einstellungsdatei::Zufall = QStringLiteral("Zufall");
const QString Einstellungsdatei::Path = QStringLiteral("Path");

namespace {
// Der eigene Ordner des Benutzers fuer Einstellungen: $XDG_CONFIG_HOME/paukaro,
// sonst ~/.config/paukaro.
QString benutzerordner() {
    QString basis = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (basis.isEmpty() || !QDir::isAbsolutePath(basis)) basis = QDir::homePath() + "/.config";
    return basis + QStringLiteral("/paukaro/");
}

// Wo glossel.ini liegt: im Ordner des Programms, wo der Benutzer sie dort
// schreiben kann (der Ordner oder die Datei ist fuer ihn beschreibbar: eine
// Kopie auf einem Stick, der Ordner des Entwicklers); sonst (systemweit
// installiert) in seinem eigenen Ordner, beim ersten Mal mit einer Kopie der
// glossel.ini des Programmordners (Vorgaben des Verwalters), falls es sie gibt.
QString ort(const QString& programmordner) {
    const QString imProgramm = programmordner + Einstellungsdatei::Dateiname;
    const QString ordner = programmordner.isEmpty() ? QStringLiteral(".") : programmordner;
    // Ein Ordner, den es nicht gibt (oder der keiner ist), bleibt der Ort: das
    // Schreiben meldet dann den Fehler mit seinem Pfad.
    if (DarfSchreiben(imProgramm) || DarfSchreiben(ordner) || !QFileInfo(ordner).isDir())
        return programmordner;
    const QString eigener = benutzerordner();
    const QString eigeneDatei = eigener + Einstellungsdatei::Dateiname;
    if (!QFileInfo::exists(eigeneDatei)) {
        // Nur fuer den Benutzer: seine Einstellungen liest niemand sonst.
        QDir().mkpath(QFileInfo(eigener).dir().path());
        QDir().mkdir(eigener);
        QFile::setPermissions(eigener, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        try {
            SchreibeDateiSicher(eigeneDatei, LeseGanzeDatei(imProgramm));
        } catch (const EAFehler&) {
            // Keine Vorgaben (oder keine lesbaren): die Datei entsteht beim
            // ersten Schreiben.
        }
    }
    return eigener;
}
} // namespace

Einstellungsdatei::Einstellungsdatei(const QString& programmordner)
    : pfad_(ort(programmordner) + Dateiname) {}

QString Einstellungsdatei::LeseText(const QString& schluessel, const QString& vorgabe) const {
    QByteArray inhalt;
    try {
        inhalt = LeseGanzeDatei(pfad_);
    } catch (const EAFehler&) {
        // Eine fehlende oder unlesbare Datei und alles, was keine gewoehnliche
        // Datei ist, liest sich wie ein fehlender Schluessel.
        return vorgabe;
    }
    return Ini::Lesen(inhalt, Sektion, schluessel).value_or(vorgabe);
}

std::int32_t Einstellungsdatei::LeseGanzzahl(const QString& schluessel,
                                             std::int32_t vorgabe) const {
    return Ini::Ganzzahl(LeseText(schluessel, QString())).value_or(vorgabe);
}

void Einstellungsdatei::SchreibeText(const QString& schluessel, const QString& wert) const {
    const Fehler schreibfehler(QStringLiteral("nach %1 kann nicht geschrieben werden").arg(pfad_));
    // Ein Zeilenumbruch wuerde weitere Zeilen in die Datei schmuggeln; ein NUL
    // kaeme nicht zurueck, das Lesen hoert dort auf.
    auto zeilenumbruch = [](const QString& s) {
        return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) ||
               s.contains(QChar(0));
    };
    if (zeilenumbruch(schluessel) || zeilenumbruch(wert)) throw schreibfehler;

    // Lesen, aendern, schreiben unter einer Sperre auf den Ordner: zwei laufende
    // Programme verlieren so keinen Schluessel des anderen.
    std::optional<Ordnersperre> sperre;
    try {
        sperre.emplace(Ordnerteil(pfad_));
    } catch (const EAFehler&) {
        throw schreibfehler;
    }
    QByteArray alt;
    try {
        alt = LeseGanzeDatei(pfad_);
    } catch (const EAFehler& e) {
        // Nur eine fehlende Datei wird neu angelegt; durch eine Pipe oder ein
        // Geraet wird nie geschrieben.
        if (e.Code() != 2) throw schreibfehler;
    }
    const QByteArray neu = Ini::Schreiben(alt, Sektion, schluessel, wert);
    if (neu == alt && !alt.isEmpty()) {
        // Schon so gespeichert: nichts zu schreiben, aber eine Datei, die sich
        // nicht schreiben liesse, meldet es trotzdem.
        if (!DarfSchreiben(pfad_)) throw schreibfehler;
        return;
    }
    try {
        SchreibeDateiSicher(pfad_, neu);
    } catch (const EAFehler&) {
        throw schreibfehler;
    }
}

void Einstellungsdatei::SchreibeGanzzahl(const QString& schluessel, std::int32_t wert) const {
    SchreibeText(schluessel, QString::number(wert));
}
