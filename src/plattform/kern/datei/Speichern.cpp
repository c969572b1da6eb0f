#include "Attribute.h"
#include "Dateien.h"
#include "Sicherung.h"
#include "Systemaufrufe.h"
#include "Verweise.h"
#include "Wiederherstellen.h"
#include "Zwischendatei.h"
#include "plattform/kern/Fehler.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {
// Ab dieser Groesse entsteht die neue Fassung, waehrend die alte gesichert wird:
// darunter kostet der Faden mehr, als er spart.
constexpr qint64 NebenherAb = qint64(1) << 20;

// Die Wege eines Speicherns, einmal gewaehlt.
enum class Weg {
    Anlegen,        // die Datei gibt es noch nicht: neu daneben, dann benannt
    Ersetzen,       // neu daneben, mit allem der alten, dann ueber sie umbenannt
    AnOrtUndStelle, // in die Datei selbst, mit einer Sicherung der alten Fassung
};

// Was ueber die Datei vor dem Speichern bekannt ist.
struct Ziel {
    Fd ordner;
    QByteArray name;       // im Ordner
    QByteArray echterPfad; // ohne Verweise, fuer die Sicherung
    bool vorhanden = false;
    struct stat alt {};
};

Ziel zielPruefen(const QByteArray& pfad) {
    Ziel z;
    const QByteArray aufgeloest = VerweiseAufloesen(pfad);
    z.name = NameVon(aufgeloest);
    if (z.name.isEmpty()) WirfSystemfehler(EISDIR);
    z.ordner = Oeffne(OrdnerVon(aufgeloest), O_RDONLY | O_DIRECTORY);
    Pruefe(z.ordner.Offen());
    z.vorhanden = ::fstatat(*z.ordner, z.name.constData(), &z.alt, AT_SYMLINK_NOFOLLOW) == 0;
    if (!z.vorhanden) {
        Pruefe(errno == ENOENT);
        return z;
    }
    if (S_ISDIR(z.alt.st_mode)) WirfSystemfehler(EISDIR);
    // Nur gewoehnliche Dateien: eine Pipe oder ein Geraet wuerde blockieren.
    if (!S_ISREG(z.alt.st_mode)) WirfSystemfehler(EACCES);
    // Eine schreibgeschuetzte Datei bleibt geschuetzt, auch wenn der Ordner das
    // Umbenennen erlauben wuerde.
    Pruefe(::faccessat(*z.ordner, z.name.constData(), W_OK, AT_EACCESS) == 0);
    char echt[PATH_MAX];
    Pruefe(::realpath(aufgeloest.constData(), echt) != nullptr);
    z.echterPfad = echt;
    return z;
}

// Waehlt den Weg; fuer Anlegen und Ersetzen liegt die neue Datei danach bereit,
// beim Ersetzen ist alteFassung die alte Datei, offen.
Weg wegWaehlen(const Ziel& z, std::optional<Zwischendatei>& neu, Fd& alteFassung) {
    if (!z.vorhanden) {
        neu.emplace(Zwischendatei::Anlegen(*z.ordner, 0666));
        Speicherprobe::Schritt(Speicherschritt::Angelegt);
        return Weg::Anlegen;
    }
    // Mehrere Namen: ein Umbenennen trennte sie.
    if (z.alt.st_nlink > 1) return Weg::AnOrtUndStelle;
    // Die alte Fassung bleibt offen, bis ihre Attribute kopiert sind.
    Fd altFd = OeffneIn(*z.ordner, z.name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (!altFd.Offen()) return Weg::AnOrtUndStelle;
    try {
        // Bis sie fertig ist, nur fuer den Benutzer lesbar.
        neu.emplace(Zwischendatei::Anlegen(*z.ordner, 0600));
    } catch (const Systemfehler& f) {
        // Der Ordner erlaubt keine neue Datei, die Datei selbst ist beschreibbar.
        if (f.err == EACCES || f.err == EPERM || f.err == EROFS) return Weg::AnOrtUndStelle;
        throw;
    }
    Speicherprobe::Schritt(Speicherschritt::Angelegt);
    if (!EigenschaftenUebernehmen(neu->Datei(), *altFd, z.alt)) {
        neu.reset();
        return Weg::AnOrtUndStelle;
    }
    alteFassung = std::move(altFd);
    return Weg::Ersetzen;
}

void ersetzen(const Ziel& z, Zwischendatei& neu, const Erzeuger& inhalt) {
    // Was geschrieben ist, geht schon waehrend des Erzeugens auf die Platte: das
    // Sichern am Ende wartet dann nur noch auf den Rest.
    qint64 ort = 0, angestossen = 0;
    inhalt([&](const char* daten, qsizetype n) {
        SchreibeAb(neu.Datei(), daten, n, ort);
        ort += n;
        if (ort - angestossen >= Anstossen) {
            ::sync_file_range(neu.Datei(), angestossen, ort - angestossen, SYNC_FILE_RANGE_WRITE);
            angestossen = ort;
        }
    });
    Sichern(neu.Datei());
    Speicherprobe::Schritt(Speicherschritt::Geschrieben);
    // Erst jetzt, fertig geschrieben, bekommt eine unbenannte Datei einen Namen;
    // Benennen und Umbenennen folgen unmittelbar aufeinander.
    neu.Ersetze(z.name);
    // Auch der neue Name soll einen Absturz ueberstehen.
    OrdnerSichern(*z.ordner);
}

// Schreibt bytes an Ort und Stelle und sichert sie; halb meldet die Mitte.
void anOrtSchreiben(int fd, const QByteArray& bytes, bool halb) {
    constexpr qint64 Stueck = Anstossen; // je Stueck wird das Zurueckschreiben angestossen
    const qint64 n = bytes.size();
    bool gemeldet = !halb;
    for (qint64 a = 0; a < n || n == 0; a += Stueck) {
        const qint64 k = std::min(Stueck, n - a);
        // Die Mitte an einer Blockgrenze, wie ein Abbruch im Kern sie trifft (er
        // kopiert Seite fuer Seite): dort laesst er beide Haelften sehen.
        const qint64 mitte = n / 2 / Blockgroesse * Blockgroesse;
        if (!gemeldet && a + k > mitte) {
            SchreibeAb(fd, bytes.constData() + a, mitte - a, a);
            gemeldet = true;
            Speicherprobe::Schritt(Speicherschritt::HalbGeschrieben);
            SchreibeAb(fd, bytes.constData() + mitte, a + k - mitte, mitte);
        } else {
            SchreibeAb(fd, bytes.constData() + a, k, a);
        }
        if (n == 0) break;
        ::sync_file_range(fd, a, k, SYNC_FILE_RANGE_WRITE);
    }
    Pruefe(::ftruncate(fd, n) == 0);
    Sichern(fd);
}

// Fuehrt nebenher auf einem zweiten Faden aus, waehrend vorn hier laeuft, und
// wartet auf beide; wirft den Fehler von vorn, sonst den von nebenher. Ohne
// Faden nacheinander.
void nebenherWaehrend(const std::function<void()>& nebenher, const std::function<void()>& vorn) {
    std::exception_ptr fehler;
    std::thread faden;
    try {
        faden = std::thread([&] {
            try {
                nebenher();
            } catch (...) {
                fehler = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        vorn();
        nebenher();
        return;
    }
    try {
        vorn();
    } catch (...) {
        faden.join();
        throw;
    }
    faden.join();
    if (fehler) std::rethrow_exception(fehler);
}

// Fuer Dateien, deren Ordner keine neue Datei erlaubt, die einem anderen
// gehoeren, deren Attribute sich nicht uebertragen lassen oder die mehrere Namen
// haben. Die alte Fassung liegt in ihrer Sicherung auf der Platte, bis die neue
// es tut; scheitert das Schreiben, wird sie sofort zurueckgeschrieben. Bei einer
// grossen Datei entsteht die neue Fassung, waehrend die alte in ihre Sicherung
// geschrieben wird.
void anOrtUndStelle(const Ziel& z, const Erzeuger& inhalt) {
    Fd fd = OeffneIn(*z.ordner, z.name, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    Pruefe(fd.Offen());
    QByteArray alt, neu;
    QList<std::uint64_t> neueSummen;
    bool kodiert = false;
    const auto kodieren = [&] {
        // Die neue Fassung ist meist so gross wie die alte.
        if (z.alt.st_size > 0 && z.alt.st_size < (qint64(1) << 40)) {
            neu.reserve(qsizetype(z.alt.st_size));
            GrosseSeiten(neu);
        }
        // Ihre Blocksummen entstehen mit ihr (beim Schreiben einer grossen
        // Lektion auf deren schreibendem Faden).
        Blocksummen summen;
        inhalt([&](const char* daten, qsizetype n) {
            neu.append(daten, n);
            summen.Bis(neu);
        });
        neueSummen = summen.Ende(neu);
        kodiert = true;
    };
    std::optional<Sicherung> sicherung;
    for (int runde = 0;; ++runde) {
        // Was ein abgebrochenes Speichern hinterliess, kommt zuerst zurueck; auf
        // ein laufendes wird gewartet.
        Nachsehen(*fd, false);
        Sicherungsplatz platz = SicherungsplatzSuchen(*fd);
        if (platz.andererSchreibt) {
            // Nach Nachsehen von vorn.
        } else if (!platz.ordner) {
            // Ohne Sicherung: nur das Zurueckschreiben bei einem Fehler bleibt.
            if (!kodiert) kodieren();
            alt = LiesBisEnde(*fd);
            break;
        } else {
            if (!kodiert && z.alt.st_size < NebenherAb) kodieren();
            // Entsteht die neue Fassung erst nebenher: sie wird selten um mehr als
            // ein Achtel groesser.
            const qint64 groessteNeue = kodiert ? neu.size() : z.alt.st_size / 8 * 9 + (1 << 20);
            Sicherungsentwurf entwurf(*platz.ordner, z.echterPfad, groessteNeue);
            const auto alteSichern = [&] {
                alt = LiesBisEnde(*fd);
                entwurf.AlteSchreiben(alt);
            };
            if (kodiert)
                alteSichern();
            else
                nebenherWaehrend(alteSichern, kodieren);
            try {
                sicherung.emplace(
                    entwurf.Fertigstellen(platz.platz, platz.datei, neu.size(), neueSummen));
                break;
            } catch (const Systemfehler& f) {
                if (f.err != EEXIST) throw; // sonst kam ein anderes Speichern zuvor
            }
        }
        if (runde == 100) WirfSystemfehler(EBUSY);
    }
    Speicherprobe::Schritt(Speicherschritt::SicherungAngelegt);
    try {
        anOrtSchreiben(*fd, neu, true);
    } catch (const Systemfehler&) {
        try {
            anOrtSchreiben(*fd, alt, false); // passte vorher hinein, passt also wieder
            if (sicherung) sicherung->Erledigt();
        } catch (const Systemfehler&) {
            // Die Sicherung bleibt: das naechste Oeffnen legt sie zurueck.
        }
        throw;
    }
    Speicherprobe::Schritt(Speicherschritt::Geschrieben);
    fd.SchliessenGeprueft();
    if (sicherung) sicherung->Erledigt();
}

void speichern(const QByteArray& pfad, const Erzeuger& inhalt) {
    const Ziel z = zielPruefen(pfad);
    std::optional<Zwischendatei> neu;
    Fd alteFassung;
    switch (wegWaehlen(z, neu, alteFassung)) {
    case Weg::Anlegen:
    case Weg::Ersetzen:
        ersetzen(z, *neu, inhalt);
        ImHintergrundSchliessen(std::move(alteFassung), z.alt.st_size);
        break;
    case Weg::AnOrtUndStelle:
        anOrtUndStelle(z, inhalt);
        break;
    }
    ZwischendateienAufraeumen(*z.ordner);
    SicherungenAufraeumen();
}
} // namespace

void SchreibeDateiSicher(const QString& pfad, const QByteArray& inhalt) {
    SchreibeDateiSicher(pfad, [&inhalt](const std::function<void(const char*, qsizetype)>& s) {
        s(inhalt.constData(), inhalt.size());
    });
}

void SchreibeDateiSicher(const QString& pfad, const Erzeuger& inhalt) {
    try {
        speichern(QFile::encodeName(pfad), inhalt);
    } catch (const Systemfehler& f) {
        throw EAFehler::AusErrno(f.err, pfad);
    }
}
