"""Paukaro auf einem Wayland-Schreibtisch: sway ohne Bildschirm (headless, mit
Software-Zeichnung), das Programm mit Qt's Wayland-Anbindung, bedient mit echten
Tasten und Klicks einer virtuellen Tastatur (deutsche Belegung) und eines
virtuellen Zeigers (tests/desktop/wayland/eingabe.c), die die ganze Zeit leben.
Die Titel der Fenster liest der Test aus dem Baum von sway, die Bytes aus den
Dateien. sway laeuft nicht als root: als root laeuft alles als "nobody".

Aufruf: python3 wayland.py PROGRAMM EINGABE
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from schreibtisch import beende, warte  # noqa: E402

BREITE, HOEHE = 1280, 1024


def pruefe(bedingung, text):
    if not bedingung:
        raise AssertionError(text)


class Wayland:
    """sway, die Eingabe und das Programm, jedes als der Benutzer des Tests."""

    def __init__(self, programm, eingabe):
        self.prozesse = []
        self.tmp = tempfile.mkdtemp(prefix="paukaro-wayland-")
        os.chmod(self.tmp, 0o755)
        self.uid, self.gid = (65534, 65534) if os.geteuid() == 0 else (os.getuid(), os.getgid())
        self.laufzeit = self._ordner("laufzeit", 0o700)
        self.ordner = self._ordner("programm", 0o755)
        self.lektionen = os.path.join(self.ordner, "lektionen")
        os.mkdir(self.lektionen)
        os.chown(self.lektionen, self.uid, self.gid)
        self.exe = os.path.join(self.ordner, "paukaro")
        shutil.copy(programm, self.exe)
        self.ini = os.path.join(self.ordner, "glossel.ini")
        with open(self.ini, "w", encoding="utf-8") as f:
            f.write("[Glossel]\nVersion=2\nAbfrage=0\nZufall=0\nPath=%s/\n" % self.lektionen)
        os.chown(self.ini, self.uid, self.gid)
        self.eingabe_pfad = eingabe
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.tmp,
                    "XDG_RUNTIME_DIR": self.laufzeit, "LANG": "C.UTF-8"}

    def _ordner(self, name, modus):
        pfad = os.path.join(self.tmp, name)
        os.mkdir(pfad, modus)
        os.chown(pfad, self.uid, self.gid)
        return pfad

    def _starte(self, befehl, env, **kw):
        def als_benutzer():
            if os.geteuid() == 0:
                os.setgroups([])
                os.setgid(self.gid)
                os.setuid(self.uid)
        p = subprocess.Popen(befehl, env=env, preexec_fn=als_benutzer, start_new_session=True,
                             **kw)
        self.prozesse.append(p)
        return p

    def __enter__(self):
        konfiguration = os.path.join(self.tmp, "sway.conf")
        with open(konfiguration, "w", encoding="utf-8") as f:
            f.write("output HEADLESS-1 resolution %dx%d position 0 0\n" % (BREITE, HOEHE))
            f.write("focus_follows_mouse no\n")
        env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1")
        self._starte(["sway", "-c", konfiguration], env, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)

        def sockel():
            namen = os.listdir(self.laufzeit)
            wl = [n for n in namen if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in namen if n.startswith("sway-ipc.")]
            return (wl[0], ipc[0]) if wl and ipc else None
        gefunden = warte(sockel, 15, 0.1)
        pruefe(gefunden, "sway startet nicht")
        self.env["WAYLAND_DISPLAY"] = gefunden[0]
        self.env["SWAYSOCK"] = os.path.join(self.laufzeit, gefunden[1])
        self.eingabe = self._starte([self.eingabe_pfad, str(BREITE), str(HOEHE)], self.env,
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        pruefe(self.eingabe.stdout.readline().strip() == "bereit",
               "keine virtuelle Tastatur und kein Zeiger")
        return self

    def __exit__(self, *args):
        beende(self.prozesse)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def programm(self):
        env = dict(self.env, QT_QPA_PLATFORM="wayland")
        return self._starte([self.exe], env, cwd=self.ordner, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)

    def _befehl(self, zeile):
        self.eingabe.stdin.write(zeile + "\n")
        self.eingabe.stdin.flush()
        antwort = self.eingabe.stdout.readline().strip()
        pruefe(antwort == "ok", "Eingabe %r: %r" % (zeile, antwort))
        time.sleep(0.1)

    def taste(self, name, *mods):
        self._befehl(" ".join(("taste", name) + mods))

    def tippe(self, text):
        self._befehl("text " + text)

    def klick(self, x, y):
        self._befehl("klick %d %d" % (x, y))

    def fenster(self):
        """Die Fenster nach sway: [(Titel, fokussiert, Ort des Inhalts)]."""
        aus = subprocess.run(["swaymsg", "-s", self.env["SWAYSOCK"], "-t", "get_tree", "-r"],
                             capture_output=True, text=True).stdout
        ergebnis = []

        def gehe(knoten):
            if knoten.get("pid"):
                r, w = knoten["rect"], knoten["window_rect"]
                ergebnis.append((knoten.get("name") or "", knoten.get("focused", False),
                                 (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])))
            for k in knoten.get("nodes", []) + knoten.get("floating_nodes", []):
                gehe(k)
        if aus:
            gehe(json.loads(aus))
        return ergebnis

    def aktiv(self):
        for titel, fokus, ort in self.fenster():
            if fokus:
                return titel, ort
        return "", None

    def warte_titel(self, titel, sekunden=8):
        pruefe(warte(lambda: self.aktiv()[0] == titel, sekunden, 0.1),
               "aktives Fenster %r erwartet, ist %r" % (titel, self.aktiv()[0]))
        time.sleep(0.3)
        return self.aktiv()[1]

    def warte_anderes(self, titel, sekunden=8):
        """Wartet, bis ein anderes Fenster als titel aktiv ist (ein Dialog)."""
        pruefe(warte(lambda: self.aktiv()[0] not in ("", titel), sekunden, 0.1),
               "kein Dialog ueber %r" % titel)
        time.sleep(0.4)
        return self.aktiv()[0]


def lies(pfad):
    with open(pfad, "rb") as f:
        return f.read()


def gang(w):
    """Der Weg eines Benutzers: Editor, Speichern, Abfrage, Einstellungen, Info."""
    w.programm()
    w.warte_titel("Paukaro", 15)
    gesehen = ["Paukaro"]

    # Der Editor: eine Lektion mit Umlaut und Euro, gespeichert ueber den echten Dialog.
    w.taste("d", "alt")
    w.taste("n")
    w.warte_titel("Neue Lektion")
    w.tippe("Tiere")
    w.taste("Tab", "shift")  # rueckwaerts vom Namen zum Wort
    w.tippe("Bär")
    w.taste("Tab")
    w.taste("Tab")  # ueber den Namen zur ersten Bedeutung
    w.tippe("bear €5")
    w.taste("Return")  # Enter im Feld: "&Wort hinzufügen"
    w.taste("s", "alt")
    gesehen.append(w.warte_anderes("Neue Lektion"))
    w.tippe("tiere.lek")
    w.taste("Return")
    datei = os.path.join(w.lektionen, "tiere.lek")
    pruefe(warte(lambda: os.path.exists(datei), 5, 0.1), "nicht gespeichert")
    soll = "Tiere\r\nBär^bear €5^^^^^^\r\n".encode("cp1252")
    pruefe(warte(lambda: lies(datei) == soll, 3, 0.1), "gespeichert: %r" % lies(datei))
    w.taste("d", "alt")
    w.taste("z")
    w.warte_titel("Paukaro")

    # Die Abfrage: "Start!" mit der Maus, eine falsche und eine richtige Antwort.
    w.taste("d", "alt")
    w.taste("a")
    w.warte_anderes("Paukaro")
    w.tippe("tiere.lek")
    w.taste("Return")
    titel = "Lektion abfragen - [ Tiere ]"
    x, y, _, _ = w.warte_titel(titel)
    gesehen.append(titel)
    # "&Start!" liegt bei 99, 333 (113 x 49) unter der Menueleiste.
    w.klick(x + 99 + 56, y + 333 + 24 + 22)
    w.tippe("Bor")
    w.taste("Return")  # FALSCH!
    w.taste("Return")  # Weiter: dieselbe Frage noch einmal
    w.tippe("Bär")
    w.taste("Return")  # RICHTIG!
    w.taste("d", "alt")
    w.taste("z")
    w.warte_titel("Information")
    gesehen.append("Information")
    w.taste("Return")
    w.warte_titel("Paukaro")

    # Die Einstellungen: eine andere Richtung, mit OK gespeichert.
    # Die Einstellungen: eine andere Richtung mit der Tastatur, "zufällig" mit der
    # Maus (der zweite Knopf der Gruppe bei 57, 48, 192 x 89), mit OK gespeichert.
    w.taste("e", "alt")
    x, y, _, _ = w.warte_titel("Abfrageeinstellungen")
    gesehen.append("Abfrageeinstellungen")
    w.taste("Down")
    w.klick(x + 57 + 50, y + 48 + 68)
    w.taste("Return")
    w.warte_titel("Paukaro")
    pruefe(b"Abfrage=1" in lies(w.ini) and b"Zufall=1" in lies(w.ini),
           "Einstellungen nicht gespeichert: %r" % lies(w.ini))

    # Das Info-Fenster.
    w.taste("i", "alt")
    w.warte_titel("Infos")
    gesehen.append("Infos")
    w.taste("Return")
    w.warte_titel("Paukaro")
    return gesehen


def main():
    programm, eingabe = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    anfang = time.monotonic()
    try:
        with Wayland(programm, eingabe) as w:
            gesehen = gang(w)
    except AssertionError as e:
        print("FAIL!  : wayland: %s" % e)
        return 1
    print("PASS   : wayland (%.1f s): %s" % (time.monotonic() - anfang, " > ".join(gesehen)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
