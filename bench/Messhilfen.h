#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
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
