#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <functional>
#include <sys/resource.h>

inline QByteArray DateiInhalt(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<fehlt>");
    return f.readAll();
}

inline void DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("kann %s nicht anlegen", qPrintable(pfad));
    f.write(inhalt);
}

// Fuehrt tun aus, waehrend der Prozess (jeder seiner Faeden) nur bis zu bytes
// je Datei schreiben darf: ein Schreiben scheitert dann wie auf einer vollen
// Platte (EFBIG). Danach gilt die alte Grenze wieder, auch wenn tun wirft.
inline void MitGroessengrenze(rlim_t bytes, const std::function<void()>& tun) {
    struct Grenze {
        rlimit vorher{};
        void (*altesSignal)(int) = SIG_DFL;
        explicit Grenze(rlim_t bytes) {
            if (getrlimit(RLIMIT_FSIZE, &vorher) != 0) qFatal("getrlimit");
            altesSignal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit eng = vorher;
            eng.rlim_cur = bytes;
            if (setrlimit(RLIMIT_FSIZE, &eng) != 0) qFatal("setrlimit");
        }
        ~Grenze() {
            setrlimit(RLIMIT_FSIZE, &vorher);
            std::signal(SIGXFSZ, altesSignal);
        }
    } grenze(bytes);
    tun();
}
