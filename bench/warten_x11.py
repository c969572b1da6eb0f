#!/usr/bin/env python3
"""Was der Benutzer wartet, auf einem echten X-Server (Xvfb mit openbox): von
Enter im Oeffnen-Dialog bis der Editor (oder die Abfrage) mit der Lektion das
aktive Fenster ist (gelesen wird vor dem Zeigen, gemalt gleich danach), fuer
10.000, 100.000 und 1.000.000 Eintraege; dazu, wie lange dabei gar kein
Fenster zu sehen ist (vom letzten Verschwinden eines Fensters bis zum
Erscheinen des Editors, abgelesen an den Map- und Unmap-Ereignissen des
Wurzelfensters). Grundlinie im selben Lauf: dieselbe Folge mit einer Lektion
aus einem Eintrag. Jede Groesse in einem frischen Programm. Aufruf (braucht die
Pakete des Schreibtischtests):
    dbus-run-session -- python3 bench/warten_x11.py build-rel/src/paukaro [Anzahl ...]
"""
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))
from schreibtisch import Programm, Schreibtisch, tasten, tippe, warte  # noqa: E402


def aktives_fenster():
    r = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True,
                       text=True)
    return r.stdout.strip()


class Kartenereignisse:
    """Zeitpunkte der Map- und Unmap-Ereignisse unter dem Wurzelfenster (xev)."""

    def __init__(self):
        self.ereignisse = []
        self.xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                    stdout=subprocess.PIPE, text=True)
        self.leser = threading.Thread(target=self._lesen, daemon=True)
        self.leser.start()

    def _lesen(self):
        for zeile in self.xev.stdout:
            for art in ("UnmapNotify", "MapNotify"):
                if zeile.startswith(art):
                    self.ereignisse.append((time.monotonic(), art))

    def ohne_fenster(self, ab):
        """Vom letzten Unmap vor dem ersten Map nach ab bis zu diesem Map."""
        letztes_weg = None
        for t, art in list(self.ereignisse):
            if t < ab:
                continue
            if art == "UnmapNotify":
                letztes_weg = t
            elif letztes_weg is not None:
                return t - letztes_weg
        return None

    def beenden(self):
        self.xev.terminate()
        self.xev.wait()


# Menuetaste und Fenstertitel
EDITOR = ("b", "Lektion bearbeiten")
ABFRAGE = ("a", "Lektion abfragen")


def einmal(exe, anzahl, fenster=EDITOR):
    p = Programm(exe)
    try:
        zeilen = ["Messung"] + ["Wort%d^Bedeutung eins %d^zwei^^^^^Bemerkung mit Ümlaut" % (i, i)
                                for i in range(anzahl)]
        p.lektion("l.lek", zeilen)
        if not warte(lambda: aktives_fenster().startswith("Paukaro"), 15):
            raise RuntimeError("kein Hauptfenster")
        tasten("alt+d", fenster[0], "Return")
        if not warte(lambda: aktives_fenster() not in ("", "Paukaro"), 5):
            raise RuntimeError("kein Oeffnen-Dialog")
        time.sleep(0.5)
        tippe("l.lek")
        time.sleep(0.3)
        karten = Kartenereignisse()
        try:
            time.sleep(0.2)
            anfang = time.monotonic()
            subprocess.run(["xdotool", "key", "Return"], check=True)
            while not aktives_fenster().startswith(fenster[1]):
                if time.monotonic() - anfang > 60:
                    raise RuntimeError("kein Fenster " + fenster[1])
                time.sleep(0.005)
            dauer = time.monotonic() - anfang
            time.sleep(0.2)
            leer = karten.ohne_fenster(anfang)
        finally:
            karten.beenden()
        if leer is None:
            raise RuntimeError("kein Map nach dem Unmap")
        return dauer, leer
    finally:
        p.beenden()


def main():
    exe = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-rel/src/paukaro")
    groessen = [int(a) for a in sys.argv[2:]] or [10000, 100000, 1000000]
    # Ohne und mit eingeschalteter Barrierefreiheit (wie mit einem Bildschirmleser).
    for barrierefrei in (False, True):
        with Schreibtisch(barrierefrei):
            art = "mit Bildschirmleser" if barrierefrei else "ohne Bildschirmleser"
            basis = [einmal(exe, 1) for _ in range(3)]
            b = min(d for d, _ in basis)
            print("%s: 1 Eintrag (Grundlinie): Enter bis Editor %6.0f ms, ohne Fenster %4.0f ms"
                  % (art, b * 1000, max(l for _, l in basis) * 1000))
            for anzahl in groessen:
                laeufe = [einmal(exe, anzahl) for _ in range(3)]
                t = min(d for d, _ in laeufe)
                leer = max(l for _, l in laeufe)
                print("%s: %7d Eintraege: Enter bis Editor %6.0f ms (%.2fx der Grundlinie), "
                      "laengste Zeit ohne Fenster %4.0f ms (%.2fx)"
                      % (art, anzahl, t * 1000, t / b, leer * 1000,
                         leer / max(l for _, l in basis)))
            abfrage = min(einmal(exe, 1, ABFRAGE)[0] for _ in range(3))
            gross = min(einmal(exe, groessen[-1], ABFRAGE)[0] for _ in range(3))
            print("%s: Enter bis Abfrage: 1 Eintrag %6.0f ms, %7d Eintraege %6.0f ms (%.2fx)"
                  % (art, abfrage * 1000, groessen[-1], gross * 1000, gross / abfrage))


if __name__ == "__main__":
    main()
