"""Startet den Bildschirmleser Orca fuer den Test, ohne den Startbefehl `orca`:
der verweigert den Start, solange eine andere Orca-Instanz des Benutzers laeuft,
und `orca --replace` beendet jede. Was Orca spricht, kommt Zeile fuer Zeile in
eine Datei (sein Protokoll "speech", dieselben Zeilen wie "SPEECH OUTPUT" im
Fehlerprotokoll).

Aufruf: /usr/bin/python3 orca_starten.py SPRECHDATEI EINSTELLUNGSORDNER
"""

import logging
import sys


class Zeilenweise(logging.FileHandler):
    def emit(self, record):
        super().emit(record)
        self.flush()


def main():
    sprechdatei, einstellungen = sys.argv[1], sys.argv[2]
    sys.argv = ["orca"]
    import os

    from orca import debug
    from orca import speech  # legt das Protokoll "speech" an

    if os.environ.get("PAUKARO_ORCA_DEBUG"):
        # Zur Fehlersuche: Orcas ganzes Protokoll.
        debug.debugLevel = debug.LEVEL_INFO
        debug.debugFile = open(os.environ["PAUKARO_ORCA_DEBUG"], "w")

    h = Zeilenweise(sprechdatei, encoding="utf-8")
    h.setFormatter(logging.Formatter("%(message)s"))
    logging.getLogger("speech").addHandler(h)
    from orca import orca

    manager = orca.getSettingsManager()
    # Tastenecho aus: gesprochen wird, was das Programm sagt, nicht jede Taste.
    manager.activate(einstellungen, {"enableKeyEcho": False, "enableEchoByWord": False,
                                     "enableEchoByCharacter": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
