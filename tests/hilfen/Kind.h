#pragma once

#include <QElapsedTimer>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Ein Kindprozess des Tests, der arbeit ausfuehrt und mit ihrem Wert endet (1,
// wenn sie wirft); als Benutzer als (0: wie der Test, 99: der Wechsel
// scheiterte). Der Destruktor beendet ihn und wartet auf ihn, was auch geschieht:
// ein gescheiterter Vergleich kehrt aus der Testfunktion zurueck und laesst so
// keinen Prozess stehen, der die Ausgabe des Testlaufs offen hielte.
class Kind {
public:
    explicit Kind(const std::function<int()>& arbeit, uid_t als = 0) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        if (als != 0 && (::setgid(als) != 0 || ::setuid(als) != 0)) ::_exit(99);
        try {
            ::_exit(arbeit());
        } catch (...) {
            ::_exit(1);
        }
    }
    ~Kind() { Beenden(); }
    Kind(const Kind&) = delete;
    Kind& operator=(const Kind&) = delete;

    // Wartet auf das Ende: der Exit-Code, -1 nach einem Signal.
    int Warten() {
        if (pid_ > 0) {
            int st = 0;
            ::waitpid(pid_, &st, 0);
            pid_ = -1;
            code_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        }
        return code_;
    }
    // Ob der Prozess innerhalb von ms Millisekunden endet.
    bool EndetIn(int ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (pid_ > 0) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                code_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
                break;
            }
            if (uhr.elapsed() > ms) return false;
            ::usleep(2000);
        }
        return true;
    }
    void Beenden() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        code_ = -1;
    }

private:
    pid_t pid_ = -1;
    int code_ = -1;
};
