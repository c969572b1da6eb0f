"""Das installierte Paket, wie ein gewoehnlicher Benutzer es benutzt: Paukaro aus
/usr/bin unter Xvfb mit openbox, als "nobody" (als root) mit eigenem Heimordner,
bedient mit echten Tasten. Der Editor speichert eine Lektion ueber den echten
Dialog, die Einstellungen aendern die Abfragerichtung: sie landen in
~/.config/paukaro/glossel.ini, der Programmordner bleibt unberuehrt.

Aufruf (in einem eigenen Sitzungsbus): python3 pakettest.py
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from schreibtisch import Schreibtisch, tasten, tippe, warte  # noqa: E402


def pruefe(bedingung, text):
    if not bedingung:
        raise AssertionError(text)


def aktiv():
    r = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True,
                       text=True)
    return r.stdout.strip()


def warte_titel(titel, sekunden=10):
    pruefe(warte(lambda: aktiv() == titel, sekunden, 0.1),
           "aktives Fenster %r erwartet, ist %r" % (titel, aktiv()))
    time.sleep(0.3)


def lies(pfad):
    with open(pfad, "rb") as f:
        return f.read()


def main():
    heim = tempfile.mkdtemp(prefix="paukaro-benutzer-")
    uid, gid = (65534, 65534) if os.geteuid() == 0 else (os.getuid(), os.getgid())
    os.chown(heim, uid, gid)
    vorher = set(os.listdir("/usr/bin"))

    def als_benutzer():
        if os.geteuid() == 0:
            os.setgroups([])
            os.setgid(gid)
            os.setuid(uid)
    anfang = time.monotonic()
    try:
        with Schreibtisch(barrierefrei=False, fuer_alle=True):
            env = {"PATH": "/usr/bin:/bin", "HOME": heim, "DISPLAY": os.environ["DISPLAY"],
                   "LANG": "C.UTF-8"}
            p = subprocess.Popen(["/usr/bin/paukaro"], env=env, cwd=heim, preexec_fn=als_benutzer,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
            try:
                warte_titel("Paukaro", 20)
                tasten("alt+d", "n")
                warte_titel("Neue Lektion")
                tippe("Tiere")
                tasten("shift+Tab")  # rueckwaerts vom Namen zum Wort
                tippe("Haus")
                tasten("Tab", "Tab")  # ueber den Namen zur ersten Bedeutung
                tippe("house")
                tasten("Return")  # Enter im Feld: "&Wort hinzufügen"
                tasten("alt+s")
                pruefe(warte(lambda: aktiv() not in ("", "Neue Lektion"), 8, 0.1),
                       "kein Speichern-Dialog")
                time.sleep(0.6)
                lektion = os.path.join(heim, "tiere.lek")
                tippe(lektion)
                tasten("Return")
                pruefe(warte(lambda: os.path.exists(lektion), 5, 0.1), "nicht gespeichert")
                pruefe(warte(lambda: lies(lektion) == b"Tiere\r\nHaus^house^^^^^^\r\n", 3, 0.1),
                       "gespeichert: %r" % lies(lektion))
                tasten("alt+d", "z")
                warte_titel("Paukaro")
                # Ohne glossel.ini steht die Richtung auf der dritten Wahl; Pfeil
                # ab geht reihum zur ersten ("Wort abfragen", 0), OK speichert.
                tasten("alt+e")
                warte_titel("Abfrageeinstellungen")
                tasten("Down", "Return")
                warte_titel("Paukaro")
                ini = os.path.join(heim, ".config", "paukaro", "glossel.ini")
                pruefe(warte(lambda: os.path.exists(ini) and b"Abfrage=0" in lies(ini), 3, 0.1),
                       "Einstellungen nicht im Ordner des Benutzers: %r, %r"
                       % ([os.path.join(w, d) for w, _, ds in os.walk(heim) for d in ds],
                          lies(ini) if os.path.exists(ini) else None))
                pruefe(set(os.listdir("/usr/bin")) == vorher, "im Programmordner entstand etwas")
            finally:
                if p.poll() is None:
                    os.killpg(p.pid, signal.SIGTERM)
                    p.wait(5)
    except AssertionError as e:
        print("FAIL!  : installiert: %s" % e)
        return 1
    finally:
        shutil.rmtree(heim, ignore_errors=True)
    print("PASS   : installiert (%.1f s)" % (time.monotonic() - anfang))
    return 0


if __name__ == "__main__":
    sys.exit(main())
