"""Paukaro, gehoert mit dem Bildschirmleser Orca: das Programm auf dem echten
Schreibtisch (schreibtisch.py), Orca im selben Sitzungs- und AT-SPI-Bus, mit
eigenem Heim-, Einstellungs- und Laufzeitordner, bedient mit echten Tasten.
Geprueft wird, was Orca spricht (sein Protokoll "speech"), nicht, was das
Programm meldet.

Aufruf (im eigenen Sitzungsbus, siehe skripte/desktoptest.sh):
    /usr/bin/python3 bildschirmleser.py PROGRAMM [fall_...]
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from schreibtisch import Programm, Schreibtisch, anwendung, laufe, tippe, warte

HIER = os.path.dirname(os.path.abspath(__file__))
PROGRAMM = None


class Orca:
    """Orca mit eigenen Ordnern; hoere() wartet auf gesprochene Zeilen."""

    def __init__(self):
        self.ordner = tempfile.mkdtemp(prefix="paukaro-orca-")
        self.sprechdatei = os.path.join(self.ordner, "gesprochen.txt")
        open(self.sprechdatei, "w").close()
        heim = os.path.join(self.ordner, "heim")
        laufzeit = os.path.join(self.ordner, "laufzeit")
        os.makedirs(heim)
        os.makedirs(laufzeit, mode=0o700)
        env = dict(os.environ, HOME=heim, XDG_CONFIG_HOME=heim + "/.config",
                   XDG_DATA_HOME=heim + "/.local/share", XDG_RUNTIME_DIR=laufzeit,
                   LANG="en_US.UTF-8")
        fehler = os.path.join(self.ordner, "orca.err")
        self.prozess = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HIER, "orca_starten.py"), self.sprechdatei,
             os.path.join(heim, "orca")],
            env=env, stdout=subprocess.DEVNULL, stderr=open(fehler, "w"), start_new_session=True)
        self.gelesen = 0
        if not warte(lambda: "Screen reader on" in self.alles(), 20, 0.2):
            raise RuntimeError("Orca startet nicht: %s" % open(fehler).read()[-2000:])

    def alles(self):
        with open(self.sprechdatei, encoding="utf-8") as f:
            return f.read()

    def neu(self):
        """Was seit dem letzten Aufruf gesprochen wurde, Zeile fuer Zeile."""
        text = self.alles()
        zeilen = text[self.gelesen:]
        self.gelesen = len(text)
        return [z[len("SPEECH OUTPUT: '"):].split("'")[0] if z.startswith("SPEECH OUTPUT: '") else z
                for z in zeilen.splitlines() if z.strip()]

    def hoere(self, *teile, sekunden=6):
        """Wartet, bis jeder Teil in einer gesprochenen Zeile vorkam; Ergebnis: die
        seither gesprochenen Zeilen. Wirft, wenn einer fehlt."""
        gesprochen = []
        ende = time.monotonic() + sekunden
        while time.monotonic() < ende:
            gesprochen += self.neu()
            if all(any(t in z for z in gesprochen) for t in teile):
                time.sleep(0.3)  # was gleich danach kommt, gehoert dazu
                return gesprochen + self.neu()
            time.sleep(0.1)
        raise AssertionError("Orca sprach nicht %r, sondern %r" % (teile, gesprochen))

    def sammle(self, sekunden):
        """Was nach einer Taste gesprochen wird: wartet bis zur ersten Zeile (hoechstens
        so lange), dann einen Augenblick auf, was dazugehoert."""
        ende = time.monotonic() + sekunden
        gesprochen = []
        while not gesprochen and time.monotonic() < ende:
            time.sleep(0.05)
            gesprochen = self.neu()
        time.sleep(0.3)
        return gesprochen + self.neu()

    def beenden(self):
        try:
            os.killpg(self.prozess.pid, signal.SIGTERM)
            self.prozess.wait(5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            os.killpg(self.prozess.pid, signal.SIGKILL)
        shutil.rmtree(self.ordner, ignore_errors=True)


def taste(*akkord):
    """Wie ein Mensch: Umschalter nieder, Taste, Umschalter los, je 0,1 s Abstand.
    (Ein Akkord in einem Augenblick schliesst ein Menue gleich wieder.)"""
    *umschalter, t = akkord
    for u in umschalter:
        subprocess.run(["xdotool", "keydown", u], check=True)
        time.sleep(0.1)
    subprocess.run(["xdotool", "key", t], check=True)
    time.sleep(0.1)
    for u in reversed(umschalter):
        subprocess.run(["xdotool", "keyup", u], check=True)
        time.sleep(0.1)
    time.sleep(0.2)


def tab_bis(orca, hoechstens, *namen):
    """Tab, bis Orca einen der Namen spricht (hoechstens so oft)."""
    for _ in range(hoechstens):
        taste("Tab")
        if any(n in z for z in orca.sammle(2) for n in namen):
            return
    raise AssertionError("%r nicht in der Tab-Reihe" % (namen,))


def start(orca, ini=None):
    p = Programm(PROGRAMM, None, ini)
    if anwendung(p.prozess.pid) is None:
        p.beenden()
        raise AssertionError("Programm nicht auf dem AT-SPI-Schreibtisch")
    orca.hoere("Paukaro frame")
    return p


def abfrage_oeffnen(orca, p, datei, titel):
    taste("alt", "d")
    taste("a")
    orca.hoere("Dateiname")
    time.sleep(0.3)
    tippe(datei)
    taste("Return")
    orca.hoere(titel)


def fall_abfrage(orca):
    """Die Frage, das Urteil, die richtige Antwort und die Bemerkung werden gesprochen."""
    p = start(orca)
    try:
        p.lektion("tiere.lek", ["Tiere", "Hund^dog^Köter^^^^^ein Tier"])
        abfrage_oeffnen(orca, p, "tiere.lek", "Lektion abfragen - [ Tiere ]")
        taste("alt", "s")  # Start!
        orca.hoere("Wort: text", "Bedeutungen: dog, Köter.", "Bemerkung: ein Tier")
        tippe("Katze")
        taste("Return")
        orca.hoere("FALSCH!", "Richtig ist: Hund.", "Bemerkung: ein Tier")
        taste("Return")  # Weiter: dieselbe Frage noch einmal
        orca.hoere("Bedeutungen: dog, Köter.")
        tippe("Hund")
        taste("Return")
        gesprochen = orca.hoere("RICHTIG!")
        if not any("RICHTIG!" in z and "Bemerkung: ein Tier" in z for z in gesprochen):
            raise AssertionError("RICHTIG! ohne Bemerkung: %r" % gesprochen)
    finally:
        p.beenden()


def fall_info(orca):
    """Das Info-Fenster nennt das Programm."""
    p = start(orca)
    try:
        taste("alt", "i")
        orca.hoere("Infos", "Produktname: Paukaro")
        taste("Return")
    finally:
        p.beenden()


def fall_listen(orca):
    """Hinzufuegen und Loeschen werden angesagt; Auf und Ab in der Wortliste und in
    der Ordnerliste sprechen den Eintrag."""
    p = start(orca)
    try:
        taste("alt", "d")
        taste("n")
        orca.hoere("Lektionsname")
        # Vom Namen zum Wort (es steht zuletzt in der Reihe). Der erste Tab in ein
        # leeres Feld bleibt bei Qt und Orca stumm: darauf wartet der Test nicht.
        taste("shift", "Tab")
        for n, wort in enumerate(("Hund", "Katze", "Maus"), 1):
            tippe(wort)
            taste("Return")  # "&Wort hinzufuegen"
            orca.hoere("%s hinzugefügt. Anzahl: %d" % (wort, n))
        tab_bis(orca, 15, "Wortliste")  # ueber Name, Bedeutungen und Bemerkung
        for t, wort in (("Down", "Hund"), ("Down", "Katze"), ("Down", "Maus"), ("Up", "Katze")):
            taste(t)
            orca.hoere(wort)
        taste("Escape")  # "Wort loeschen"
        orca.hoere("Katze gelöscht. Anzahl: 2")
        taste("alt", "d")
        taste("z")  # zurueck, ohne zu speichern
        orca.hoere("Speichern")
        taste("alt", "n")
        orca.hoere("Paukaro frame")
        # Die Ordnerliste der Einstellungen: ueber dem Lektionsordner sein Eltern-
        # ordner, dann wieder der Lektionsordner.
        taste("alt", "e")
        orca.hoere("Abfrageeinstellungen")
        tab_bis(orca, 10, "Standardordner", "lektionen")
        taste("Up")
        orca.hoere(os.path.basename(p.ordner))
        taste("Down")
        orca.hoere("lektionen")
        taste("Escape")
    finally:
        p.beenden()


def fall_einstellungen(orca):
    """Die Gruppen der Einstellungen nennen ihren Namen einmal."""
    p = start(orca)
    try:
        taste("alt", "e")
        gesprochen = orca.hoere("Abfrageeinstellungen dialog", "Abfragerichtung panel",
                                "Wort abfragen")
        doppelt = [z for z in gesprochen if z in ("Abfragerichtung.", "Wörterreihenfolge.")]
        if doppelt:
            raise AssertionError("Gruppenname doppelt: %r" % gesprochen)
        taste("Escape")
        orca.hoere("Paukaro frame")
    finally:
        p.beenden()


def fall_schliessen(orca):
    """Ein Fenster, das nach einer Rueckfrage schliesst, sagt keine Zeile mehr von
    sich an: nach der Antwort kommt gleich das Hauptfenster."""
    p = start(orca)
    try:
        taste("alt", "d")
        taste("n")
        orca.hoere("Lektionsname")
        tippe("Tiere")
        orca.sammle(1)
        taste("alt", "d")
        taste("z")
        orca.hoere("Speichern")
        taste("alt", "n")
        gesprochen = orca.hoere("Paukaro frame")
        if gesprochen[0] != "Paukaro frame.":
            raise AssertionError("vor dem Hauptfenster: %r" % gesprochen)
    finally:
        p.beenden()


FAELLE = [fall_abfrage, fall_info, fall_listen, fall_einstellungen, fall_schliessen]


def main():
    global PROGRAMM
    PROGRAMM = os.path.abspath(sys.argv[1])
    with Schreibtisch():
        orca = Orca()

        def rufe(fall):
            fall(orca)
            if os.environ.get("PAUKARO_ORCA_ZEIGEN"):
                print(orca.alles())

        try:
            return laufe(FAELLE, sys.argv[2:], "Bildschirmleser", rufe,
                         lambda: print("Orca sprach zuletzt: %r" % orca.alles()[-1500:]))
        finally:
            orca.beenden()


if __name__ == "__main__":
    sys.exit(main())
