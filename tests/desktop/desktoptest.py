"""Paukaro auf einem echten Schreibtisch: echte Tasten ueber den X-Server, gelesen
wie ein Bildschirmleser ueber AT-SPI, Farben vom Bildschirm gemessen.

Aufruf (in einem eigenen Sitzungsbus): python3 desktoptest.py PROGRAMM
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from schreibtisch import (Horcher, Programm, Schreibtisch, alle, anwendung, laufe,  # noqa: E402
                          warte, atspi, bildschirmfoto, fenster, finde, fokus, hat, kinder, lies_ppm,
                          name, pumpe, rolle, tasten, text_von, tippe)

PROGRAMM = None
ERGEBNISSE = []


def pruefe(bedingung, text):
    if not bedingung:
        raise AssertionError(text)


def warte_fokus(app, feldname, sekunden=4):
    gefunden = warte(lambda: name(fokus(app)) == feldname, sekunden, 0.1)
    pruefe(gefunden, "Fokus auf %r erwartet, ist auf %r (%s)"
           % (feldname, name(fokus(app)), rolle(fokus(app))))


def warte_titel(app, titel, sekunden=6):
    f = warte(lambda: name(fenster(app)) == titel and fenster(app), sekunden, 0.1)
    pruefe(f, "aktives Fenster %r erwartet, ist %r" % (titel, name(fenster(app))))
    return f


def start(umgebung=None, ini=None):
    p = Programm(PROGRAMM, umgebung, ini)
    app = anwendung(p.prozess.pid)
    if app is None:
        p.beenden()
        raise AssertionError("Programm nicht auf dem AT-SPI-Schreibtisch")
    warte_titel(app, "Paukaro")
    return p, app


# "B" steht zweimal im Menue "Datei" ("Lektion &bearbeiten", "&Beenden"): Enter waehlt.
BEARBEITEN = ("alt+d", "b", "Return")
ABFRAGEN = ("alt+d", "a")


def lektion_oeffnen(app, menue_tasten, pfad, titel):
    """Oeffnet eine Lektion aus dem Hauptfenster ueber den echten Dateidialog."""
    tasten(*menue_tasten)
    pruefe(warte(lambda: rolle(fenster(app)) == "dialog", 4), "kein Oeffnen-Dialog")
    time.sleep(0.4)  # bis das Namensfeld den Fokus hat
    tippe(os.path.basename(pfad))
    tasten("Return")
    return warte_titel(app, titel)


def editor_schliessen(app, bei_frage=None):
    """Alt+D, Z im Editor; fragt er "Speichern?", lautet die Antwort Nein."""
    tasten("alt+d", "z")
    frage = warte(lambda: name(fenster(app)) == "Bestätigen" and fenster(app), 3)
    if frage:
        if bei_frage:
            bei_frage(frage)
        tasten("alt+n")
    warte_titel(app, "Paukaro")


def meldung_bestaetigen(app, sekunden=4):
    """Eine Meldung des Programms (Titel "Paukaro", ein OK-Knopf) mit Enter schliessen."""
    def meldung():
        f = fenster(app)
        return f is not None and rolle(f) != "frame" and finde(f, "push button", "OK")
    pruefe(warte(meldung, sekunden, 0.1), "keine Meldung")
    tasten("Return")


def kontrast(a, b):
    def leuchtdichte(rgb):
        def kanal(c):
            c = c / 255.0
            return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
        r, g, bl = (kanal(x) for x in rgb)
        return 0.2126 * r + 0.7152 * g + 0.0722 * bl
    la, lb = leuchtdichte(a), leuchtdichte(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def beschriftungen_lesbar(app, f, bildschirm, bericht):
    """Jede sichtbare, bedienbare Beschriftung eines Fensters: Kontrast zwischen
    ihrem Hintergrund (der haeufigsten Farbe ihrer Flaeche) und ihrer Schrift
    (der Farbe, die davon am staerksten absticht) mindestens 7."""
    pyatspi = atspi()
    breite, hoehe, pixel = bildschirm
    rollen = {"label", "push button", "radio button", "menu item", "panel", "page tab",
              "check box", "text", "list item"}
    geprueft = 0
    for o in alle(f):
        r = rolle(o)
        if r not in rollen or not name(o) and r != "text":
            continue
        if not (hat(o, pyatspi.STATE_SHOWING) and hat(o, pyatspi.STATE_VISIBLE)):
            continue
        if not hat(o, pyatspi.STATE_ENABLED):
            continue  # gesperrte Beschriftungen duerfen blasser sein
        if re.fullmatch(r"\d+:\d+", name(o)):
            continue  # die laufende Uhr aendert Text und Groesse, waehrend sie gemessen wird
        try:
            e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except Exception:
            continue
        # Etwas nach innen: die Kanten eines Knopfs oder Feldes zaehlen nicht.
        x0, y0 = max(e.x + 3, 0), max(e.y + 3, 0)
        x1, y1 = min(e.x + e.width - 3, breite), min(e.y + e.height - 3, hoehe)
        if x1 - x0 < 4 or y1 - y0 < 4:
            continue
        zaehler = {}
        for y in range(y0, y1):
            zeile = pixel[(y * breite + x0) * 3:(y * breite + x1) * 3]
            for i in range(0, len(zeile), 3):
                c = zeile[i:i + 3]
                zaehler[c] = zaehler.get(c, 0) + 1
        grund = max(zaehler, key=zaehler.get)
        if r == "text" and not text_von(o):
            continue
        schrift = max(zaehler, key=lambda c: kontrast(c, grund))
        k = kontrast(schrift, grund)
        geprueft += 1
        bericht.append("%s %r: Schrift %s auf %s, Kontrast %.1f"
                       % (r, name(o) or text_von(o), schrift.hex(), grund.hex(), k))
        pruefe(k >= 7, "zu wenig Kontrast: " + bericht[-1])
    pruefe(geprueft > 0, "keine Beschriftung gefunden in " + name(f))
    return geprueft


def bild_des_bildschirms(datei):
    bildschirmfoto(datei)
    return lies_ppm(datei)


# --- die Faelle --------------------------------------------------------------

def fall_fokus_nach_menue_schliessen():
    """Nach "&Datei" > "&Zurueck" kommt der Fokus beim naechsten Zeigen dahin, wo
    er war; ebenso nach einem Schliessen, das ein gescheitertes Speichern aufhaelt."""
    p, app = start()
    try:
        tasten("alt+d", "n")
        warte_titel(app, "Neue Lektion")
        warte_fokus(app, "Lektionsname:")
        for _ in range(3):
            tasten("alt+d", "z")
            warte_titel(app, "Paukaro")
            tasten("alt+d", "n")
            warte_titel(app, "Neue Lektion")
            warte_fokus(app, "Lektionsname:")
        # Eine Lektion in einem Ordner, der dann verschwindet: Speichern scheitert.
        ordner = os.path.join(p.lektionen, "weg")
        os.mkdir(ordner)
        pfad = os.path.join(ordner, "a.lek")
        with open(pfad, "wb") as f:
            f.write(b"Name\r\nHaus^house^^^^^^\r\n")
        with open(os.path.join(p.ordner, "glossel.ini"), "w") as f:
            f.write("[Glossel]\nVersion=2\nAbfrage=0\nZufall=0\nPath=%s/\n" % ordner)
        tasten("alt+d", "z")
        warte_titel(app, "Paukaro")
        lektion_oeffnen(app, BEARBEITEN, pfad, "Lektion bearbeiten")
        tasten("Tab")  # Lektionsname -> Bedeutung 1
        warte_fokus(app, "Bedeutung 1")
        tippe("x")
        os.remove(pfad)
        os.rmdir(ordner)
        tasten("alt+d", "z")
        warte(lambda: name(fenster(app)) not in ("", "Lektion bearbeiten"), 4)
        tasten("alt+j")  # "Speichern?" - Ja
        fehler = warte(lambda: name(fenster(app)) == "Paukaro" and
                        finde(fenster(app), "push button", "OK"), 6)
        pruefe(fehler, "keine Fehlermeldung nach gescheitertem Speichern")
        tasten("Return")
        warte_titel(app, "Lektion bearbeiten")
        warte_fokus(app, "Bedeutung 1")
    finally:
        p.beenden()


def fall_text_von_hilfstechnik():
    """Text, den eine Hilfstechnik ueber AT-SPI einfuegt, zaehlt wie getippter."""
    pyatspi = atspi()
    p, app = start()
    try:
        tasten("alt+d", "n")
        editor = warte_titel(app, "Neue Lektion")
        wort = finde(editor, "text", "Wort:")
        pruefe(wort is not None, "Feld Wort: fehlt")
        wort.queryEditableText().insertText(0, "Baum", 4)
        warte(lambda: text_von(wort) == "Baum", 3)
        tasten("alt+w")
        liste = finde(editor, "list", "Wortliste:")
        pruefe(liste is not None, "Wortliste ohne Namen")
        warte(lambda: [name(k) for k in kinder(liste)] == ["Baum"], 3)
        pruefe([name(k) for k in kinder(liste)] == ["Baum"],
               "Wortliste: %r" % [name(k) for k in kinder(liste)])
        # Speichern und in der Abfrage mit eingefuegter Antwort beantworten.
        lek = p.lektion("baum.lek", ["Wald", "Baum^tree^^^^^Laubbaum"])
        editor_schliessen(app)
        quiz = lektion_oeffnen(app, ABFRAGEN, lek, "Lektion abfragen - [ Wald ]")
        horcher = Horcher("object:property-change:accessible-name",
                          "object:property-change:accessible-description")
        try:
            tasten("alt+s")  # Start!
            feld = warte(lambda: next((o for o in alle(quiz) if rolle(o) == "text" and
                                        hat(o, pyatspi.STATE_EDITABLE) and
                                        hat(o, pyatspi.STATE_FOCUSED)), None), 4)
            pruefe(feld is not None, "kein Antwortfeld mit Fokus")
            feld.queryEditableText().insertText(0, "Baum", 4)
            warte(lambda: text_von(feld) == "Baum", 3)
            tasten("Return")
            warte(lambda: pumpe(0.1) or any("RICHTIG!" in n for _, n, _ in horcher.ereignisse), 4)
            gehoert = [n for _, n, _ in horcher.ereignisse]
            pruefe(any("RICHTIG!" == n for n in gehoert),
                   "Bildschirmleser hoert kein RICHTIG!: %r" % gehoert)
            pruefe(any("Laubbaum" == n for n in gehoert),
                   "Bildschirmleser hoert die Bemerkung nicht: %r" % gehoert)
        finally:
            horcher.aus()
    finally:
        p.beenden()


def fall_bildschirmleser_rollen():
    """Rollen, Namen und Zustaende der Einstellungen, des Info-Fensters und des
    gesperrten Hauptfensters, und ein Weg mit der Tastatur durch die Einstellungen."""
    pyatspi = atspi()
    ini = "[Glossel]\nVersion=2\nAbfrage=-1\nZufall=1\nPath=/tmp/\n"
    p = Programm(PROGRAMM, None, ini)
    horcher = None
    try:
        app = anwendung(p.prozess.pid)
        horcher = Horcher("object:state-changed:enabled", "object:state-changed:sensitive")
        pruefe(app is not None, "Programm nicht auf dem AT-SPI-Schreibtisch")
        meldung_bestaetigen(app)  # "Bereichsueberschreitung" beim Laden
        haupt = warte_titel(app, "Paukaro")
        pruefe(hat(haupt, pyatspi.STATE_ENABLED), "Hauptfenster gesperrt gemeldet")
        tasten("alt+e")
        meldung_bestaetigen(app)  # dieselbe beim Oeffnen
        einst = warte_titel(app, "Abfrageeinstellungen")
        pruefe(rolle(einst) == "dialog", "Einstellungen: Rolle %r" % rolle(einst))
        radios = [o for o in alle(einst) if rolle(o) == "radio button"]
        pruefe(len(radios) == 5, "Radioknoepfe: %r" % [(rolle(o), name(o)) for o in alle(einst)
                                                         if "check" in rolle(o) or "radio" in rolle(o)])
        haupt = fenster(app, "Paukaro")
        pruefe(not hat(haupt, pyatspi.STATE_ENABLED) and not hat(haupt, pyatspi.STATE_SENSITIVE),
               "gesperrtes Hauptfenster als bedienbar gemeldet")
        # Ohne gewaehlte Richtung: der erste Fokus auf der gewaehlten Reihenfolge.
        warte_fokus(app, "zufällig")
        pruefe(rolle(fokus(app)) == "radio button", "Fokus nicht auf einem Radioknopf")
        tasten("Up")  # "sortiert" waehlen
        warte_fokus(app, "sortiert")
        tasten("Tab")
        warte_fokus(app, "OK")
        tasten("Tab")
        warte_fokus(app, "Abbrechen")
        # OK speicherte die Richtung -1 nicht ("Bereichsueberschreitung"): Esc.
        tasten("Escape")
        warte_titel(app, "Paukaro")
        # Das Entsperren erfaehrt der Bildschirmleser als Ereignis.
        warte(lambda: pumpe(0.05) or any(t.endswith(":enabled") and n == "Paukaro"
                                          for t, n, _ in horcher.ereignisse), 4)
        gemeldet = [(t, n) for t, n, _ in horcher.ereignisse if n == "Paukaro"]
        pruefe(any(t == "object:state-changed:enabled" for t, _ in gemeldet),
               "Sperren/Entsperren nicht gemeldet: %r" % gemeldet)
        pruefe(warte(lambda: pumpe(0.05) or hat(fenster(app, "Paukaro"), pyatspi.STATE_ENABLED), 4),
               "Hauptfenster bleibt gesperrt: %r" % [(rolle(f), name(f), hat(f, pyatspi.STATE_ENABLED), hat(f, pyatspi.STATE_SHOWING)) for f in kinder(app)])
        # Info-Fenster: ein Dialog, Enter schliesst es.
        tasten("alt+i")
        info = warte_titel(app, "Infos")
        pruefe(rolle(info) == "dialog", "Info: Rolle %r" % rolle(info))
        warte_fokus(app, "OK")
        tasten("Return")
        warte_titel(app, "Paukaro")
    finally:
        if horcher:
            horcher.aus()
        p.beenden()


def fall_fokus_nach_ueberschreiben():
    """Nach der Rueckfrage "... existiert bereits" ist der Editor wieder aktiv, mit
    dem Fokus, wo er war."""
    p, app = start()
    try:
        p.lektion("da.lek", ["Alt", "a^b^^^^^^"])
        for runde in range(4):
            tasten("alt+d", "n")
            warte_titel(app, "Neue Lektion")
            if runde > 0:
                warte_fokus(app, "Wort:")  # wo er zuletzt war
                tasten("Tab")  # vom Wort zum Lektionsnamen
            warte_fokus(app, "Lektionsname:")
            tippe("Neu%d" % runde)
            tasten("alt+w")
            warte_fokus(app, "Wort:")
            tasten("alt+s")
            time.sleep(0.6)
            tippe("da.lek")
            tasten("Return")
            frage = warte(lambda: finde(fenster(app) or app, "push button", "Ja"), 4)
            pruefe(frage, "keine Rueckfrage zum Ueberschreiben")
            tasten("alt+j")
            warte_titel(app, "Neue Lektion")
            warte_fokus(app, "Wort:")
            # Die Tasten kommen an: Alt+D, Z schliesst den Editor.
            tasten("alt+d", "z")
            warte_titel(app, "Paukaro")
            with open(os.path.join(p.lektionen, "da.lek"), "rb") as f:
                pruefe(f.read().startswith(b"Neu%d\r\n" % runde), "nicht gespeichert")
    finally:
        p.beenden()


def fall_helles_und_dunkles_schema():
    """Unter einem hellen und einem dunklen Desktop-Schema (GTK) ist jede
    Beschriftung jedes Fensters lesbar, und ein Bildschirmleser findet das
    Programm auch unter der GTK-Plattformschnittstelle."""
    schemata = [("hell", {}),
                ("dunkel", {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})]
    for schema, umgebung in schemata:
        p, app = start(umgebung)
        bericht = []
        try:
            shot = os.path.join(p.ordner, "schirm.ppm")
            lek = p.lektion("farbe.lek", ["Farben", "Haus^house^^^^^^Bemerkung"])
            warte_titel(app, "Paukaro")
            time.sleep(0.4)
            beschriftungen_lesbar(app, fenster(app), bild_des_bildschirms(shot), bericht)
            tasten("alt+d")  # das offene Menue
            time.sleep(0.5)
            menue = next((o for o in alle(app) if rolle(o) == "popup menu" and
                          hat(o, atspi().STATE_SHOWING)), None)
            pruefe(menue is not None, "Menue Datei fehlt")
            beschriftungen_lesbar(app, menue, bild_des_bildschirms(shot), bericht)
            tasten("Escape", "Escape")
            editor = lektion_oeffnen(app, BEARBEITEN, lek, "Lektion bearbeiten")
            time.sleep(0.4)
            beschriftungen_lesbar(app, editor, bild_des_bildschirms(shot), bericht)
            editor_schliessen(app, lambda frage: beschriftungen_lesbar(
                app, frage, bild_des_bildschirms(shot), bericht))
            quiz = lektion_oeffnen(app, ABFRAGEN, lek, "Lektion abfragen - [ Farben ]")
            tasten("alt+s")
            tippe("falsch")
            tasten("Return")
            time.sleep(0.4)
            beschriftungen_lesbar(app, quiz, bild_des_bildschirms(shot), bericht)
            tasten("alt+d", "z")
            if warte(lambda: finde(fenster(app) or app, "push button", "OK"), 3):
                tasten("Return")  # die Zusammenfassung
            warte_titel(app, "Paukaro")
            # Einstellungen und Info: oeffnen, messen, schliessen.
            for taste, titel, schliessen in (("alt+e", "Abfrageeinstellungen", "Escape"),
                                             ("alt+i", "Infos", "Return")):
                tasten(taste)
                dialog = warte_titel(app, titel)
                time.sleep(0.4)
                beschriftungen_lesbar(app, dialog, bild_des_bildschirms(shot), bericht)
                tasten(schliessen)
                warte_titel(app, "Paukaro")
        except AssertionError as e:
            raise AssertionError("[%s] %s" % (schema, e))
        finally:
            p.beenden()
        kleinster = min(float(z.rsplit(" ", 1)[1]) for z in bericht)
        print("    %s: %d Beschriftungen, kleinster Kontrast %.1f" % (schema, len(bericht), kleinster))


def klicke_in(obj):
    """Ein echter Mausklick in die Mitte eines Widgets (Ort ueber AT-SPI)."""
    pyatspi = atspi()
    x, y, b, h = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + b // 2), str(y + h // 2), "click", "1"],
                   check=True)


def x_fenster(titel):
    aus = subprocess.run(["xdotool", "search", "--name", "^%s$" % re.escape(titel)], capture_output=True,
                         text=True).stdout.split()
    return aus[-1] if aus else None


def fall_klick_gewinnt():
    """Ein Klick in ein inaktives Fenster bleibt, wo er hinging, ob der
    Fenstermanager das Fenster vor oder nach dem Klick aktiviert: im Editor in ein
    Bedeutungsfeld, in der Abfrage in das Wortfeld, in den Einstellungen auf eine
    Reihenfolge."""
    anderes = subprocess.Popen(["xmessage", "-title", "anderes Programm", "-geometry", "+900+850",
                                "anderes Programm"],
                               start_new_session=True)
    try:
        pruefe(warte(lambda: x_fenster("anderes Programm"), 5, 0.1), "xmessage startet nicht")
        for klick_aktiviert in (False, True):
            Schreibtisch.jetzt.fenstermanager(klick_aktiviert)
            wie = "Klick vor der Aktivierung" if not klick_aktiviert else "Aktivierung zuerst"
            p, app = start()
            try:
                def klick(titel, feld, rolle_):
                    subprocess.run(["xdotool", "windowactivate", "--sync",
                                    x_fenster("anderes Programm")], check=True)
                    pruefe(warte(lambda: fenster(app) is None, 4, 0.1),
                           "%s: das andere Programm ist nicht aktiv" % wie)
                    ziel = finde(fenster(app, titel), rolle_, feld)
                    pruefe(ziel is not None, "%s: %s fehlt" % (wie, feld))
                    klicke_in(ziel)
                    if not klick_aktiviert:
                        time.sleep(0.05)
                        subprocess.run(["xdotool", "windowactivate", "--sync", x_fenster(titel)],
                                       check=True)
                    warte_titel(app, titel)
                    time.sleep(0.3)  # Zeit fuer jede Regel, die den Fokus zuruecksetzen wollte
                    return ziel

                p.lektion("t.lek", ["Tiere", "Haus^house^^^^^^"])
                tasten("alt+d", "n")
                warte_titel(app, "Neue Lektion")
                warte_fokus(app, "Lektionsname:")
                tippe("Tiere")
                feld = klick("Neue Lektion", "Bedeutung 3", "text")
                tippe("drei")
                pruefe(text_von(feld) == "drei", "%s: Bedeutung 3 hat %r, Fokus auf %r"
                       % (wie, text_von(feld), name(fokus(app))))
                editor_schliessen(app)

                abfrage = "Lektion abfragen - [ Tiere ]"
                lektion_oeffnen(app, ABFRAGEN, os.path.join(p.lektionen, "t.lek"), abfrage)
                warte_fokus(app, "Start!")
                wort = klick(abfrage, "Wort:", "text")
                tippe("Haus")
                pruefe(text_von(wort) == "Haus", "%s: Wortfeld hat %r, Fokus auf %r"
                       % (wie, text_von(wort), name(fokus(app))))
                tasten("alt+d", "z")
                warte_titel(app, "Paukaro")

                tasten("alt+e")
                warte_titel(app, "Abfrageeinstellungen")
                klick("Abfrageeinstellungen", "zufällig", "radio button")
                warte_fokus(app, "zufällig")
                knopf = finde(fenster(app), "radio button", "zufällig")
                pruefe(hat(knopf, atspi().STATE_CHECKED), "%s: zufällig nicht gewaehlt" % wie)
            finally:
                p.beenden()
    finally:
        anderes.kill()
        anderes.wait()
        Schreibtisch.jetzt.fenstermanager(True)


def fall_verworfene_wahl():
    """Eine Wahl in den Einstellungen, verworfen mit Esc: beim naechsten Oeffnen
    steht der Fokus auf der Wahl der Datei, und Tab erreicht sie wieder."""
    p, app = start()
    try:
        tasten("alt+e")
        warte_titel(app, "Abfrageeinstellungen")
        # Ein fester Dialog: ein Dialogfenster ueber dem Hauptfenster, feste Groesse,
        # und die Motif-Hinweise erlauben weder Minimieren noch Maximieren.
        # (openbox bietet das Minimieren trotzdem an: es liest diesen Hinweis nicht.)
        merkmale = subprocess.run(
            ["xprop", "-id", x_fenster("Abfrageeinstellungen"), "_NET_WM_WINDOW_TYPE",
             "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS", "WM_TRANSIENT_FOR"],
            capture_output=True, text=True).stdout
        motif = re.search(r"_MOTIF_WM_HINTS\S* = (\S+), (\S+),", merkmale)
        pruefe("_NET_WM_WINDOW_TYPE_DIALOG" in merkmale and "window id" in merkmale and motif
               and int(motif.group(2).rstrip(","), 16) & 0x18 == 0
               and "MAXIMIZE" not in merkmale, "kein fester Dialog: %s" % merkmale)
        warte_fokus(app, "Wort abfragen")
        tasten("Down")
        warte_fokus(app, "Bedeutung(en) abfragen")
        tasten("Escape")
        warte_titel(app, "Paukaro")
        tasten("alt+e")
        warte_titel(app, "Abfrageeinstellungen")
        warte_fokus(app, "Wort abfragen")
        pruefe(hat(fokus(app), atspi().STATE_CHECKED), "der Fokus steht auf einer leeren Wahl")
        gesehen = []
        for _ in range(5):
            tasten("Tab")
            time.sleep(0.1)
            gesehen.append(name(fokus(app)))
        pruefe(gesehen[-1] == "Wort abfragen", "Tab erreicht die Wahl nicht: %r" % gesehen)
        tasten("Escape")
    finally:
        p.beenden()


FAELLE = [
    fall_fokus_nach_menue_schliessen,
    fall_text_von_hilfstechnik,
    fall_bildschirmleser_rollen,
    fall_fokus_nach_ueberschreiben,
    fall_helles_und_dunkles_schema,
    fall_klick_gewinnt,
    fall_verworfene_wahl,
]


def main():
    global PROGRAMM
    PROGRAMM = os.path.abspath(sys.argv[1])
    with Schreibtisch():
        return laufe(FAELLE, sys.argv[2:], "Schreibtisch")


if __name__ == "__main__":
    sys.exit(main())
