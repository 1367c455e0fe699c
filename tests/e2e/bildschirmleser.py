#!/usr/bin/python3
"""The program as a screen reader reads it, end to end.

Runs under a private session bus (dbus-run-session) with the accessibility bus of
at-spi2-core and reads the real program's accessible tree through AT-SPI (python3-pyatspi),
as Orca does: the login (both fields named by their prompts, the hint of a wrong password an
alert that shows), the course selection window (no interactive control without a name, each
course's state readable as words) and a course window opened by keyboard (a cell's text with
its heading and student, the editor named like its cell, a refused value's reason an alert
that shows). Screenshots and logs land in --ausgabe.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import oberflaeche as ui                          # noqa: E402
import treiber                                   # noqa: E402
from notenweg import Lauf, NAME                  # noqa: E402
from xsitzung import Fehlschlag, frist_abwarten  # noqa: E402

# What a teacher works with; each of these must have a name a screen reader can say.
BEDIENBAR = {"push button", "toggle button", "check box", "text", "password text", "menu item",
             "menu", "combo box", "table cell", "radio button", "spin button"}
ZUSTAENDE = {"geändert", "gespeichert", "gesendet", "nicht geändert"}


class Leselauf(Lauf):
    """The login, the course selection and a course window, read through AT-SPI."""

    def ausfuehren(self):
        import pyatspi  # noqa: F401  (fails early and clearly when the package is missing)
        self.vorbereiten()
        try:
            self.sitzung(self.schritte)
        finally:
            self.aufbewahren()

    # --- Reading the tree --------------------------------------------------------------

    def anwendung(self):
        import pyatspi
        def suchen():
            schreibtisch = pyatspi.Registry.getDesktop(0)
            for i in range(schreibtisch.childCount):
                app = schreibtisch.getChildAtIndex(i)
                if app is not None and (app.name or "").lower() == "ravirireru":
                    return app
            return None
        return frist_abwarten(suchen, 20, takt=0.3, was="das Programm am AT-SPI-Bus")

    def knoten(self, wurzel, grenze=4000):
        """Every accessible below wurzel (showing ones), breadth first."""
        import pyatspi
        ergebnis, offen = [], [wurzel]
        while offen and len(ergebnis) < grenze:
            k = offen.pop(0)
            if k is None:
                continue
            ergebnis.append(k)
            try:
                kinder = [k.getChildAtIndex(i) for i in range(min(k.childCount, 400))]
            except Exception:
                kinder = []
            for kind in kinder:
                try:
                    if kind is not None and kind.getState().contains(pyatspi.STATE_SHOWING):
                        offen.append(kind)
                except Exception:
                    pass
        return ergebnis

    def fenster(self, titel):
        def suchen():
            for f in self.anwendung():
                if f is not None and f.name == titel:
                    return f
            return None
        return frist_abwarten(suchen, 15, takt=0.3, was="das Fenster „%s“ im Baum" % titel)

    def ohne_namen(self, wurzel):
        """The interactive controls without a name."""
        fehlend = []
        for k in self.knoten(wurzel):
            rolle = k.getRoleName()
            if rolle in BEDIENBAR and not (k.name or "").strip():
                try:
                    ort = "%s in %s „%s“" % (k.getIndexInParent(), k.parent.getRoleName(), k.parent.name)
                except Exception:
                    ort = "?"
                fehlend.append("%s %s" % (rolle, ort))
        return fehlend

    def mit_rolle(self, wurzel, rolle):
        return [k for k in self.knoten(wurzel) if k.getRoleName() == rolle]

    def meldung(self, wurzel, muster):
        """A showing alert whose name matches muster."""
        def suchen():
            for k in self.mit_rolle(wurzel, "alert"):
                if re.search(muster, k.name or ""):
                    return k.name
            return None
        try:
            return frist_abwarten(suchen, 10, takt=0.3, was="eine Meldung (alert) „%s“" % muster)
        except Fehlschlag as fehler:
            gesehen = ["%s „%s“" % (k.getRoleName(), k.name) for k in self.knoten(wurzel)]
            raise Fehlschlag("%s; im Baum: %s" % (fehler, "; ".join(gesehen)))

    def ohne_namen_pruefen(self, wurzel, wo):
        fehlend = self.ohne_namen(wurzel)
        if fehlend:
            raise Fehlschlag("%s: %d bedienbare Teile ohne Namen: %s" % (wo, len(fehlend), fehlend))
        self.melde("%s: jedes bedienbare Teil hat einen Namen" % wo)

    # --- The road ----------------------------------------------------------------------

    def zuhoeren(self):
        """Events as a screen reader gets them: focus and what shows, with role and name."""
        import pyatspi
        self.ereignisse = []

        def merken(ereignis):
            try:
                quelle = ereignis.source
                self.ereignisse.append((ereignis.type, ereignis.detail1, quelle.getRoleName(),
                                        quelle.name or ""))
            except Exception:
                pass
        self._zuhoerer = merken
        pyatspi.Registry.registerEventListener(
            merken, "object:state-changed:focused", "object:state-changed:showing")

    def ereignis(self, art, rolle, muster, was):
        """Waits for an event of that kind from a source of that role whose name matches."""
        from gi.repository import GLib
        kontext = GLib.MainContext.default()

        def suchen():
            while kontext.iteration(False):
                pass
            for typ, an, r, name in self.ereignisse:
                if typ.startswith(art) and an == 1 and r == rolle and re.search(muster, name):
                    return name
            return None
        try:
            return frist_abwarten(suchen, 10, takt=0.1, was=was)
        except Fehlschlag as fehler:
            raise Fehlschlag("%s; Ereignisse: %s" % (fehler, self.ereignisse[-30:]))

    def schritte(self):
        self.zuhoeren()
        bus = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
        if not bus:
            raise Fehlschlag("Kein Sitzungsbus: unter dbus-run-session starten")
        self.programm = ui.Programm(self.x, self.args.programm, self.kursliste, self.tmp,
                                    DBUS_SESSION_BUS_ADDRESS=bus,
                                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                    QT_ACCESSIBILITY="1")
        self.x.lebenszeichen = self.programm.lebt
        self.programm.starten()
        self.oeffnen()
        self.anmeldung_lesen()
        self.auswahl_lesen()
        self.kursfenster_lesen()

    def anmeldung_lesen(self):
        fenster = self.x.warte_auf_fenster(ui.ANMELDUNG)
        self.x.aktivieren(fenster)
        baum = self.fenster(ui.ANMELDUNG)
        felder = {k.getRoleName(): k.name for k in self.knoten(baum)
                  if k.getRoleName() in ("text", "password text")}
        erwartet = {"password text": "Geben Sie zunächst das Sicherheitspasswort ein.",
                    "text": "Geben Sie hier Ihren Namen an:"}
        if felder != erwartet:
            raise Fehlschlag("Die Felder der Anmeldung heißen %r statt %r" % (felder, erwartet))
        self.ohne_namen_pruefen(baum, "Anmeldung")
        self.x.tippen("falsch")
        self.x.taste("Return")
        hinweis = self.ereignis("object:state-changed:showing", "alert",
                                "Das Passwort ist falsch", "die Meldung „Das Passwort ist falsch …“")
        self.meldung(baum, "Das Passwort ist falsch")
        self.foto("anmeldung-hinweis")
        self.melde("Falsches Passwort: Meldung „%s“" % hinweis)
        self.x.tippen(self.vorher["NotenPass"])
        self.x.taste("Tab")
        self.x.tippen(NAME)
        self.x.taste("Return")
        self.x.warte_bis_weg(fenster, name="das Anmeldefenster")

    def auswahl_lesen(self):
        fenster = self.x.warte_auf_fenster(ui.KURSAUSWAHL)
        self.x.aktivieren(fenster)
        self.foto("kursauswahl")
        baum = self.fenster(ui.KURSAUSWAHL)
        self.ohne_namen_pruefen(baum, "Kursauswahl")
        zellen = self.mit_rolle(baum, "table cell")
        worte = [z.name for z in zellen if z.name in ZUSTAENDE]
        if len(worte) < len(self.vorher["alleKurse"]):
            raise Fehlschlag("Der Zustand ist nur bei %d von %d Kursen als Text zu lesen: %r"
                             % (len(worte), len(self.vorher["alleKurse"]), worte))
        self.melde("Zustände der Kurse: %s" % ", ".join(worte))

    def kursfenster_lesen(self):
        # The first course opens with Return, from the list that has the keyboard.
        self.x.taste("Return")
        titel = ui.kursfenster_titel(self.vorher["alleKurse"][0], self.vorher["HalbjahrKuerzel"],
                                     self.vorher["istAbiturListe"])
        fenster = self.x.warte_auf_fenster(titel)
        self.x.aktivieren(fenster)
        baum = self.fenster(titel)
        self.ohne_namen_pruefen(baum, "Kursfenster")
        zellen = [z.name for z in self.mit_rolle(baum, "table cell")]
        note = [n for n in zellen if re.match(r"^Note, [^,]+, [^:]+: ", n or "")]
        if not note:
            raise Fehlschlag("Keine Zelle nennt Überschrift und Schüler: %r" % zellen[:12])
        self.melde("Eine Zelle: „%s“" % note[0])
        editor = self.ereignis("object:state-changed:focused", "text", r"^Note, [^,]+, [^:]+$",
                               "der Fokus im Zelleneditor, benannt wie seine Zelle")
        self.melde("Der Editor hat den Fokus: „%s“" % editor)
        self.x.taste("ctrl+a")
        self.x.tippen("99")
        self.x.taste("Return")
        grund = self.ereignis("object:state-changed:showing", "alert", "keine Note",
                              "die Meldung des Ablehnungsgrunds")
        self.foto("kursfenster-abgelehnt")
        self.melde("Abgelehnt: Meldung „%s“" % grund)


if __name__ == "__main__":
    args = treiber.argumente(__doc__)
    args.fall = "bildschirmleser"
    sys.exit(treiber.ausfuehren(Leselauf, args))
