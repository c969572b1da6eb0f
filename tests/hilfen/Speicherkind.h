#pragma once

#include "plattform/kern/datei/Speicherprobe.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Ein Kindprozess, der speichert (oder oeffnet) und beim treffer-ten Erreichen
// eines Schritts stirbt (SIGKILL) oder dort anhaelt, bis er beendet wird oder
// Weiter() ihn weiterlaufen laesst; als Benutzer als (0: wie der Test). Die
// Probe kann vorher eingerichtet werden. Der Destruktor beendet ihn.
struct Speicherkind {
    pid_t pid = -1;
    bool erreicht = false;

    enum Art { Sterben, Anhalten };
    Speicherkind(Art art, Speicherschritt schritt, const std::function<void()>& arbeit,
                 const std::function<void(Speicherprobe&)>& einrichten = {}, uid_t als = 0,
                 int treffer = 0) {
        int rohr[2];
        if (::pipe(rohr) != 0 || ::pipe(weiter_) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(rohr[0]);
            ::close(weiter_[1]);
            if (als != 0 && (::setgid(als) != 0 || ::setuid(als) != 0)) ::_exit(99);
            int gesehen = 0;
            Speicherprobe probe;
            if (einrichten) einrichten(probe);
            probe.schritt = [&](Speicherschritt s) {
                if (s != schritt || gesehen++ != treffer) return;
                if (art == Sterben) ::raise(SIGKILL);
                (void)!::write(rohr[1], "h", 1);
                char c = 0;
                if (::read(weiter_[0], &c, 1) != 1)
                    for (;;)
                        ::pause();
            };
            SetzeSpeicherprobe(&probe);
            try {
                arbeit();
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(rohr[1]);
        ::close(weiter_[0]);
        if (art == Anhalten) {
            char c = 0;
            erreicht = ::read(rohr[0], &c, 1) == 1;
        } else {
            int st = 0;
            ::waitpid(pid, &st, 0);
            erreicht = WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL;
            pid = -1;
        }
        ::close(rohr[0]);
    }
    ~Speicherkind() {
        Beenden();
        if (weiter_[1] >= 0) ::close(weiter_[1]);
    }
    Speicherkind(const Speicherkind&) = delete;
    Speicherkind& operator=(const Speicherkind&) = delete;

    // Laesst den angehaltenen Prozess weiterlaufen und wartet auf sein Ende:
    // sein Exit-Code, -1 nach einem Signal.
    int Weiter() {
        if (pid <= 0) return -1;
        (void)!::write(weiter_[1], "w", 1);
        int st = 0;
        ::waitpid(pid, &st, 0);
        pid = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }

    void Beenden() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    int weiter_[2] = {-1, -1};
};
