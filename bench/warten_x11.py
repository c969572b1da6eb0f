#!/usr/bin/env python3
"""Was der Benutzer wartet, auf einem echten X-Server (Xvfb mit openbox): von
Enter im Oeffnen-Dialog bis der Editor mit der Lektion das aktive Fenster ist
(gelesen wird vor dem Zeigen, die Wortliste malt er gleich danach), fuer
10.000, 100.000 und 1.000.000 Eintraege. Grundlinie im selben Lauf: dieselbe
Folge mit einer Lektion aus einem Eintrag. Jede Groesse in einem frischen
Programm. Aufruf (braucht die Pakete des Schreibtischtests):
    dbus-run-session -- python3 bench/warten_x11.py build-rel/src/paukaro
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))
from schreibtisch import Programm, Schreibtisch, tasten, tippe, warte  # noqa: E402


def aktives_fenster():
    r = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True,
                       text=True)
    return r.stdout.strip()


def einmal(exe, anzahl):
    p = Programm(exe)
    try:
        zeilen = ["Messung"] + ["Wort%d^Bedeutung eins %d^zwei^^^^^Bemerkung mit Ümlaut" % (i, i)
                                for i in range(anzahl)]
        p.lektion("l.lek", zeilen)
        if not warte(lambda: aktives_fenster().startswith("Paukaro"), 15):
            raise RuntimeError("kein Hauptfenster")
        tasten("alt+d", "b", "Return")
        if not warte(lambda: aktives_fenster() not in ("", "Paukaro"), 5):
            raise RuntimeError("kein Oeffnen-Dialog")
        time.sleep(0.5)
        tippe("l.lek")
        time.sleep(0.3)
        anfang = time.monotonic()
        subprocess.run(["xdotool", "key", "Return"], check=True)
        while not aktives_fenster().startswith("Lektion bearbeiten"):
            if time.monotonic() - anfang > 60:
                raise RuntimeError("kein Editor")
            time.sleep(0.005)
        return time.monotonic() - anfang
    finally:
        p.beenden()


def main():
    exe = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-rel/src/paukaro")
    # Ohne und mit eingeschalteter Barrierefreiheit (wie mit einem Bildschirmleser).
    for barrierefrei in (False, True):
        with Schreibtisch(barrierefrei):
            art = "mit Bildschirmleser" if barrierefrei else "ohne Bildschirmleser"
            basis = min(einmal(exe, 1) for _ in range(3))
            print("%s: Enter bis Editor, 1 Eintrag (Grundlinie): %6.0f ms" % (art, basis * 1000))
            for anzahl in (10000, 100000, 1000000):
                t = min(einmal(exe, anzahl) for _ in range(3))
                print("%s: Enter bis Editor, %7d Eintraege: %6.0f ms (%.2fx der Grundlinie)"
                      % (art, anzahl, t * 1000, t / basis))


if __name__ == "__main__":
    main()
