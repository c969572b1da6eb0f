#include "Ordnerliste.h"

#include "Fehler.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Die Namen der Unterordner, ohne verborgene (Name mit "." vorn); ein Verweis
// zaehlt, wenn er auf einen Ordner zeigt. Direkt aus dem Verzeichnis gelesen:
// die Art eines Eintrags steht meist schon dort, ein stat() braucht es nur fuer
// Verweise und Dateisysteme, die sie nicht nennen. Laesst sich der Ordner nicht
// lesen, hat er keine.
QStringList unterordner(const QString& ordner) {
    QStringList namen;
    const QByteArray pfad = QFile::encodeName(ordner);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return namen;
    DIR* verzeichnis = ::fdopendir(fd);
    if (!verzeichnis) {
        ::close(fd);
        return namen;
    }
    while (const dirent* e = ::readdir(verzeichnis)) {
        if (e->d_name[0] == '.') continue; // verborgen, "." und ".."
        bool istOrdner = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            istOrdner = ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (istOrdner) namen << QFile::decodeName(e->d_name);
    }
    ::closedir(verzeichnis); // schliesst auch fd
    return namen;
}
} // namespace

Ordnerliste::Ordnerliste(QString name, const QString& startordner)
    : Komponente(name), Namen(name), ordner_(QDir::cleanPath(QDir(startordner).absolutePath())) {}

void Ordnerliste::Auflisten() const {
    if (!gelistet_) zeilenBilden();
}

void Ordnerliste::Oeffne(const QString& t) {
    if (t.isEmpty()) return;
    const QString ziel = QDir::cleanPath(QDir(ordner_).absoluteFilePath(t));
    const QByteArray pfad = QFile::encodeName(ziel);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EAFehler::AusErrno(errno, ziel);
    ::close(fd);
    if (::access(pfad.constData(), X_OK) != 0) throw EAFehler::AusErrno(errno, ziel);
    const bool anders = ziel != ordner_;
    ordner_ = ziel;
    // Wurde schon gelistet (die Liste ist zu sehen), gleich neu; sonst beim
    // ersten Bedarf.
    if (gelistet_) zeilenBilden();
    if (anders) melde();
}

void Ordnerliste::ZeileOeffnen(int zeile) {
    if (zeile < 0 || zeile >= static_cast<int>(Zeilen().size())) throw ListenFehler(zeile);
    Oeffne(zeilen_[static_cast<std::size_t>(zeile)].Pfad);
}

void Ordnerliste::zeilenBilden() const {
    gelistet_ = true;
    zeilen_.clear();
    QStringList namen{QStringLiteral("/")};
    zeilen_.push_back({QStringLiteral("/"), 0});
    QString weg;
    for (const QString& teil : ordner_.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        weg += QLatin1Char('/') + teil;
        zeilen_.push_back({weg, static_cast<int>(zeilen_.size())});
        namen << teil;
    }
    offen_ = static_cast<int>(zeilen_.size()) - 1;
    const int tiefe = offen_ + 1;

    // Unterordner ohne verborgene, in der Reihenfolge eines Dateimanagers:
    // Gross- und Kleinschreibung gleich, Zahlen nach ihrem Wert.
    const QStringList gelistet = unterordner(ordner_);
    QCollator ordnung{QLocale(QLocale::German, QLocale::Germany)};
    ordnung.setNumericMode(true);
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    // Jeden Schluessel einmal bilden, statt bei jedem Vergleich neu.
    std::vector<std::pair<QCollatorSortKey, QString>> sortiert;
    sortiert.reserve(static_cast<std::size_t>(gelistet.size()));
    for (const QString& name : gelistet)
        sortiert.emplace_back(ordnung.sortKey(name), name);
    std::sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) {
        const int v = a.first.compare(b.first);
        return v != 0 ? v < 0 : a.second < b.second;
    });
    QStringList unter;
    unter.reserve(gelistet.size());
    for (auto& [schluessel, name] : sortiert)
        unter << std::move(name);
    const QString vorne = ordner_ == QLatin1String("/") ? QString() : ordner_;
    for (const QString& name : unter) {
        zeilen_.push_back({vorne + QLatin1Char('/') + name, tiefe});
        namen << name;
    }

    Namen.BeginUpdate();
    Namen.Clear();
    for (const QString& name : namen)
        Namen.Add(name);
    Namen.EndUpdate();
    Namen.SetItemIndex(offen_);
}
