#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Fuehrt f in einem Kindprozess aus, als Benutzer "nobody", wenn wir root sind
// (CI laeuft als root, und root darf jede Datei schreiben und jeden Ordner
// betreten). Ergebnis: f's Wert; 99, wenn der Wechsel scheiterte.
inline int AlsNiemand(const std::function<int()>& f) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        ::_exit(f());
    }
    int st = 0;
    ::waitpid(kind, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}
