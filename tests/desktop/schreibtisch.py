"""Ein echter Schreibtisch fuer Paukaro: Xvfb, openbox, der AT-SPI-Bus, echte
Tasten ueber den X-Server (xdotool) und das Lesen wie ein Bildschirmleser (AT-SPI).

Laeuft in einem eigenen Sitzungsbus (dbus-run-session, siehe skripte/desktoptest.sh).
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback


def warte(bedingung, sekunden, schritt=0.05):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        wert = bedingung()
        if wert:
            return wert
        time.sleep(schritt)
    return bedingung()


def laufe(faelle, nur, titel, rufe=lambda fall: fall(), nach_fehler=None):
    """Fuehrt die Faelle aus (nur die in `nur` genannten, wenn welche genannt sind),
    jeden ueber rufe(fall); meldet jeden mit PASS oder FAIL!, zuletzt die Zeile
    "N passed, N failed". Ergebnis: der Rueckgabewert des Programms."""
    bestanden = gescheitert = 0
    anfang = time.monotonic()
    for fall in faelle:
        if nur and fall.__name__ not in nur:
            continue
        t = time.monotonic()
        try:
            rufe(fall)
            bestanden += 1
            print("PASS   : %s (%.1f s)" % (fall.__name__, time.monotonic() - t), flush=True)
        except Exception:
            gescheitert += 1
            print("FAIL!  : %s (%.1f s)" % (fall.__name__, time.monotonic() - t))
            traceback.print_exc()
            if nach_fehler:
                nach_fehler()
            sys.stdout.flush()
    print("%s: %.0f s" % (titel, time.monotonic() - anfang))
    print("%d passed, %d failed" % (bestanden, gescheitert))
    return 1 if gescheitert else 0


class Schreibtisch:
    """Startet X-Server, Fenstermanager und Barrierefreiheitsbus; stoppt sie wieder."""

    jetzt = None  # der laufende Schreibtisch

    def __init__(self, barrierefrei=True, fuer_alle=False):
        self.prozesse = []
        self.barrierefrei = barrierefrei
        # Auch Programme anderer Benutzer duerfen sich verbinden (ein eigener
        # Test-Bildschirm, sonst niemandes).
        self.fuer_alle = fuer_alle
        Schreibtisch.jetzt = self

    def fenstermanager(self, klick_aktiviert=True):
        """Ersetzt openbox durch ein neues openbox. Ohne klick_aktiviert bleibt ein
        Klick in ein inaktives Fenster ohne Aktivierung: er kommt beim Programm an,
        bevor (und ob) der Fenstermanager das Fenster aktiviert, wie bei manchem
        anderen Fenstermanager und entfernten Schreibtisch."""
        befehl = ["openbox", "--sm-disable", "--replace"]
        if not klick_aktiviert:
            with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as f:
                rc = f.read()
            rc = re.sub(r'<context name="Client">.*?</context>', '<context name="Client"/>', rc,
                        flags=re.S)
            datei = os.path.join(tempfile.mkdtemp(prefix="paukaro-openbox-"), "rc.xml")
            with open(datei, "w", encoding="utf-8") as f:
                f.write(rc)
            befehl += ["--config-file", datei]
        vorher = wm_fenster()
        self._starte(befehl)
        warte(lambda: wm_fenster() not in ("", vorher), 10, 0.1)

    def __enter__(self):
        # Xvfb waehlt selbst eine freie Anzeige und nennt sie, sobald er bereit ist:
        # nichts, was einem anderen laufenden X-Server gehoert, wird beruehrt.
        lesen, schreiben = os.pipe()
        self._starte(["Xvfb", "-displayfd", str(schreiben), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"] + (["-ac"] if self.fuer_alle else []),
                     pass_fds=(schreiben,))
        os.close(schreiben)
        with os.fdopen(lesen) as rohr:
            bereit, _, _ = select.select([rohr], [], [], 10)
            nummer = rohr.readline().strip() if bereit else ""
        if not nummer.isdigit():
            raise RuntimeError("Xvfb startet nicht")
        os.environ["DISPLAY"] = ":" + nummer
        self._starte(["openbox", "--sm-disable"])
        self._starte(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # Wie ein Bildschirmleser beim Start: Barrierefreiheit einschalten.
        import dbus

        bus = dbus.SessionBus()

        def eingeschaltet():
            try:
                obj = bus.get_object("org.a11y.Bus", "/org/a11y/bus")
                eigenschaften = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
                eigenschaften.Set("org.a11y.Status", "IsEnabled", dbus.Boolean(True))
                return True
            except dbus.DBusException:
                return False

        if self.barrierefrei and not warte(eingeschaltet, 10, 0.1):
            raise RuntimeError("AT-SPI-Bus startet nicht")
        # Der Fenstermanager braucht einen Augenblick, bis er Fenster verwaltet.
        warte(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                      capture_output=True, text=True).stdout.count("window id") > 0,
               10, 0.1)
        return self

    def _starte(self, befehl, **kw):
        p = subprocess.Popen(befehl, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True, **kw)
        self.prozesse.append(p)
        return p

    def __exit__(self, *args):
        beende(self.prozesse)


def beende(prozesse):
    """Beendet Prozesse (jeden mit seiner Sitzung), die zuletzt gestarteten zuerst."""
    for p in reversed(prozesse):
        try:
            os.killpg(p.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    for p in reversed(prozesse):
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()


def wm_fenster():
    """Das Fenster, mit dem sich der laufende Fenstermanager ausweist."""
    return subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                          text=True).stdout.strip()


def tasten(*folge):
    """Echte Tastendruecke ueber den X-Server an das aktive Fenster."""
    for t in folge:
        subprocess.run(["xdotool", "key", "--delay", "40", t], check=True)
        time.sleep(0.12)


def tippe(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    time.sleep(0.1)


def bildschirmfoto(datei):
    subprocess.run(["import", "-window", "root", "-depth", "8", datei], check=True)


def lies_ppm(datei):
    """Liest ein binaeres PPM (P6): (breite, hoehe, bytes)."""
    with open(datei, "rb") as f:
        daten = f.read()
    teile = []
    pos = 0
    while len(teile) < 4:
        while daten[pos:pos + 1].isspace():
            pos += 1
        if daten[pos:pos + 1] == b"#":
            pos = daten.index(b"\n", pos) + 1
            continue
        anfang = pos
        while not daten[pos:pos + 1].isspace():
            pos += 1
        teile.append(daten[anfang:pos])
    pos += 1
    if teile[0] != b"P6" or int(teile[3]) != 255:
        raise ValueError("kein 8-Bit-PPM")
    return int(teile[1]), int(teile[2]), daten[pos:]


class Programm:
    """Paukaro in einem frischen Programmordner (dort liegt seine glossel.ini)."""

    def __init__(self, programm, umgebung=None, ini=None):
        self.ordner = tempfile.mkdtemp(prefix="paukaro-desktop-")
        self.lektionen = os.path.join(self.ordner, "lektionen")
        os.mkdir(self.lektionen)
        self.exe = os.path.join(self.ordner, "paukaro")
        shutil.copy(programm, self.exe)
        if ini is None:
            ini = "[Glossel]\nVersion=2\nAbfrage=0\nZufall=0\nPath=%s/\n" % self.lektionen
        with open(os.path.join(self.ordner, "glossel.ini"), "w", encoding="utf-8") as f:
            f.write(ini)
        env = dict(os.environ)
        for weg in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "GTK_THEME", "NO_AT_BRIDGE",
                    "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_SCALE_FACTOR"):
            env.pop(weg, None)
        env.update(umgebung or {})
        self.prozess = subprocess.Popen([self.exe], cwd=self.ordner, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        start_new_session=True)

    def beenden(self):
        if self.prozess.poll() is None:
            os.killpg(self.prozess.pid, signal.SIGTERM)
            try:
                self.prozess.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.prozess.pid, signal.SIGKILL)
                self.prozess.wait()
        shutil.rmtree(self.ordner, ignore_errors=True)

    def lektion(self, name, zeilen):
        """Legt eine Lektion an (Windows-1252, CR LF)."""
        pfad = os.path.join(self.lektionen, name)
        with open(pfad, "wb") as f:
            f.write(("\r\n".join(zeilen) + "\r\n").encode("cp1252"))
        return pfad


# --- Lesen wie ein Bildschirmleser -------------------------------------------

def atspi():
    import pyatspi  # erst hier: braucht DISPLAY und den Sitzungsbus

    return pyatspi


def pumpe(sekunden=0.0):
    """Laesst die Ereignisse des Barrierefreiheitsbusses ankommen."""
    from gi.repository import GLib

    ctx = GLib.MainContext.default()
    ende = time.monotonic() + sekunden
    while True:
        while ctx.pending():
            ctx.iteration(False)
        if time.monotonic() >= ende:
            break
        time.sleep(0.02)


def anwendung(pid, sekunden=15):
    """Das Programm auf dem AT-SPI-Schreibtisch, oder None."""
    pyatspi = atspi()

    def suche():
        schreibtisch = pyatspi.Registry.getDesktop(0)
        for i in range(schreibtisch.childCount):
            try:
                app = schreibtisch.getChildAtIndex(i)
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        return None

    return warte(suche, sekunden, 0.2)


def kinder(obj):
    try:
        n = obj.childCount
    except Exception:
        return []
    ergebnis = []
    for i in range(min(n, 200)):
        try:
            k = obj.getChildAtIndex(i)
        except Exception:
            k = None
        if k is not None:
            ergebnis.append(k)
    return ergebnis


def alle(wurzel):
    stapel = [wurzel]
    while stapel:
        o = stapel.pop()
        yield o
        stapel.extend(reversed(kinder(o)))


def hat(obj, zustand):
    try:
        # Den Zustand beim Programm erfragen, nicht aus dem Zwischenspeicher.
        obj.clear_cache()
        return obj.getState().contains(zustand)
    except Exception:
        return False


def rolle(obj):
    try:
        return obj.getRoleName()
    except Exception:
        return ""


def name(obj):
    try:
        return obj.name or ""
    except Exception:
        return ""


def finde(wurzel, rollenname=None, text=None):
    for o in alle(wurzel):
        if (rollenname is None or rolle(o) == rollenname) and (text is None or name(o) == text):
            return o
    return None


def fenster(app, titel=None):
    """Das aktive Fenster des Programms (oder das mit diesem Titel)."""
    pyatspi = atspi()
    for f in kinder(app):
        if titel is not None and name(f) == titel:
            return f
        if titel is None and hat(f, pyatspi.STATE_ACTIVE):
            return f
    return None


def fokus(app):
    """Das Objekt mit dem Tastaturfokus im aktiven Fenster."""
    pyatspi = atspi()
    f = fenster(app)
    if f is None:
        return None
    for o in alle(f):
        if hat(o, pyatspi.STATE_FOCUSED):
            return o
    return None


def text_von(obj):
    try:
        t = obj.queryText()
        return t.getText(0, -1)
    except Exception:
        return None


class Horcher:
    """Sammelt AT-SPI-Ereignisse, wie ein Bildschirmleser sie bekommt."""

    def __init__(self, *arten):
        self.ereignisse = []
        self.arten = arten
        atspi().Registry.registerEventListener(self._neu, *arten)

    def _neu(self, e):
        try:
            self.ereignisse.append((e.type, name(e.source), str(e.any_data)))
        except Exception:
            pass

    def aus(self):
        atspi().Registry.deregisterEventListener(self._neu, *self.arten)
