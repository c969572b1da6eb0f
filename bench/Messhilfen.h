#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <functional>

// Die Dauer eines Aufrufs in Millisekunden.
inline double ms(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Offscreen und ohne die Hinweise der Plattform ("does not support raise()"),
// die sonst zwischen den Zahlen stuenden. Vor dem QApplication-Objekt aufrufen.
inline void RuhigOffscreen() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
        if (typ != QtDebugMsg && typ != QtWarningMsg && typ != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

// Startet dieses Programm mit den Argumenten als frischen Prozess und wartet auf
// ihn; seine Ausgaben gehen durch. Ergebnis: ob er mit 0 endete.
inline bool ImFrischenProzess(const QStringList& argumente) {
    QProcess kind;
    kind.setProcessChannelMode(QProcess::ForwardedChannels);
    kind.start(QCoreApplication::applicationFilePath(), argumente);
    kind.waitForFinished(-1);
    if (kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0) return true;
    std::fprintf(stderr, "gescheitert: %s\n", qPrintable(argumente.join(QLatin1Char(' '))));
    return false;
}

// Ein Wert aus /proc/self/status in MiB (VmRSS: jetzt belegt, VmHWM: Spitze).
inline double Speicher(const char* schluessel) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(schluessel))
            return zeile.mid(qstrlen(schluessel) + 1).trimmed().split(' ').first().toDouble() /
                   1024.0;
    return -1;
}

// Der Speicher eines Prozesses, der eine Lektion haelt, neben ihrer Dateigroesse.
inline void SpeicherZeigen(const char* was, int anzahl, qint64 dateibytes, double mehrMiB) {
    const double datei = dateibytes / 1048576.0;
    std::printf("%8d Eintraege: Datei %7.1f MiB | %s: %7.1f MiB mehr als ohne Lektion "
                "(%.2fx die Datei, %.0f Bytes/Eintrag) | jetzt %7.1f MiB, Spitze %7.1f MiB\n",
                anzahl, datei, was, mehrMiB, mehrMiB / datei, mehrMiB * 1048576.0 / anzahl,
                Speicher("VmRSS:"), Speicher("VmHWM:"));
}
