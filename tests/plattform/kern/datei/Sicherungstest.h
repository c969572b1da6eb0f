#pragma once

#include "hilfen/Dateihilfen.h"
#include "hilfen/Speicherkind.h"
#include "plattform/kern/Fehler.h"
#include "plattform/kern/datei/Dateien.h"
#include "plattform/kern/datei/Sicherung.h"

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

// Was die Tests der Sicherungen teilen: eine alte und eine neue Fassung, ein
// frischer Ordner mit dem Privatordner darin, ein abgebrochenes Speichern.
namespace sicherungstest {
const QByteArray Alt = "Alt\r\n" + QByteArray(100000, 'a') + "^^^^^^^\r\n";
const QByteArray Neu = "Neu\r\n" + QByteArray(300000, 'n') + "^^^^^^^\r\n";

inline QByteArray pf(const QString& s) {
    return QFile::encodeName(s);
}

// Was in einem Ordner liegt; im Privatordner ohne den Schluessel des Benutzers.
inline QStringList eintraege(const QString& ordner) {
    QStringList e = QDir(ordner).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    e.removeAll("schluessel");
    return e;
}

inline QString fehlerBeim(const std::function<void()>& f) {
    try {
        f();
    } catch (const Fehler& e) {
        return e.Meldung();
    }
    return {};
}

struct Umgebung {
    std::unique_ptr<QTemporaryDir> tmp;

    // Fuer jeden Test: ein frischer Ordner, fuer "nobody" begehbar.
    bool Einrichten() {
        tmp = std::make_unique<QTemporaryDir>();
        if (!tmp->isValid()) return false;
        QFile::setPermissions(tmp->path(), QFileDevice::Permissions(0x7711));
        qputenv("XDG_STATE_HOME", pf(tmp->filePath("zustand")));
        qunsetenv("XDG_RUNTIME_DIR");
        SetzeSpeicherprobe(nullptr);
        return true;
    }
    QString pfad(const QString& name = QStringLiteral("l.lek")) const {
        return tmp->filePath(name);
    }
    QString privat() const { return tmp->filePath("zustand/paukaro"); }
    QString sicherungsPfad(const QString& datei, int platz = 0) const {
        const int fd = ::open(pf(datei).constData(), O_RDONLY | O_CLOEXEC);
        const QByteArray name = SicherungsName(IdentitaetVon(fd), platz);
        ::close(fd);
        return privat() + "/" + QString::fromLatin1(name);
    }
    // Alt mit einem zweiten Namen (also an Ort und Stelle), dann ein Speichern
    // von Neu, beim Schritt abgebrochen; Ergebnis: was in der Datei steht.
    QByteArray abgebrochen(Speicherschritt schritt = Speicherschritt::HalbGeschrieben,
                           const QByteArray& alt = Alt, const QByteArray& neu = Neu) {
        DateiSchreiben(pfad(), alt);
        ::link(pf(pfad()).constData(), pf(pfad("zwei.lek")).constData());
        const Speicherkind kind(Speicherkind::Sterben, schritt,
                                [&] { SchreibeDateiSicher(pfad(), neu); });
        if (!kind.erreicht) qWarning("Schritt nicht erreicht");
        return DateiInhalt(pfad());
    }
};
} // namespace sicherungstest
