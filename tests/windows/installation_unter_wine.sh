#!/usr/bin/env bash
# The installer under Wine, silently as a school's IT runs it, in a Wine prefix of its own:
# the files in place, both document types in the registry, a Start menu entry; the
# uninstaller then leaves nothing of ours behind, and a teacher's file in the folder stays.
#   tests/windows/installation_unter_wine.sh SETUP.exe
# Prints one line per check; exit 1 when one fails.
set -uo pipefail
setup=$1
export WINEPREFIX=$(mktemp -d /tmp/ravirireru-wine-installation.XXXXXX) WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
wineboot --init > /dev/null 2>&1
fehler=0
pruefe() { # name, command...
  local name=$1; shift
  if "$@" > /dev/null 2>&1; then echo "ok    $name"; else echo "FEHLER $name"; fehler=1; fi
}
reg_wert() { # key [value]: the value's line, empty when there is none
  local wert=(/ve)
  [ -n "${2:-}" ] && wert=(/v "$2")
  wine reg query "$1" "${wert[@]}" 2>/dev/null | tr -d '\r' | grep -a 'REG_'
}
# Every line of HKLM\Software and HKCU\Software that names RAVIRIreru.
reg_spuren() {
  local z=$WINEPREFIX/drive_c/spuren.reg
  for schluessel in 'HKLM\Software' 'HKCU\Software'; do
    rm -f "$z"
    wine reg export "$schluessel" 'C:\spuren.reg' /y > /dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$z" 2>/dev/null | grep -a -i 'ravirireru'
  done
}
ordner="$WINEPREFIX/drive_c/Program Files/RAVIRIreru"
startmenue="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/RAVIRIreru"

pruefe "vorher nichts von RAVIRIreru in der Registrierung" test -z "$(reg_spuren)"
wine "$setup" /S /ALLUSERS
wineserver -w
pruefe "danach Einträge in der Registrierung" test -n "$(reg_spuren)"
pruefe "Programm installiert" test -f "$ordner/ravirireru.exe"
pruefe "Dateiwerkzeug installiert" test -f "$ordner/ravirireru-datei.exe"
pruefe "Qt und Laufzeit daneben" test -f "$ordner/Qt6Widgets.dll" -a -f "$ordner/libstdc++-6.dll" \
  -a -f "$ordner/platforms/qwindows.dll" -a -f "$ordner/translations/qtbase_de.qm"
pruefe "Deinstallationsprogramm" test -f "$ordner/Deinstallieren.exe"
pruefe "Startmenü-Eintrag" test -f "$startmenue/RAVIRIreru.lnk"
echo "--- wine reg query HKLM\\Software\\Classes\\.zln / .zle / Klassen"
reg_wert 'HKLM\Software\Classes\.zln' | grep -a REG_
reg_wert 'HKLM\Software\Classes\.zle' | grep -a REG_
reg_wert 'HKLM\Software\Classes\RAVIRIreru.NotenDatei' | grep -a REG_
reg_wert 'HKLM\Software\Classes\RAVIRIreru.Ergebnis' | grep -a REG_
reg_wert 'HKLM\Software\Classes\RAVIRIreru.NotenDatei\shell\open\command' | grep -a REG_
pruefe ".zln gehört RAVIRIreru" grep -q "RAVIRIreru.NotenDatei" <<< "$(reg_wert 'HKLM\Software\Classes\.zln')"
pruefe ".zle gehört RAVIRIreru" grep -q "RAVIRIreru.Ergebnis" <<< "$(reg_wert 'HKLM\Software\Classes\.zle')"
pruefe "Name „ZELTA-NotenDatei“" grep -q "ZELTA-NotenDatei" <<< "$(reg_wert 'HKLM\Software\Classes\RAVIRIreru.NotenDatei')"
pruefe "Name „RAVIRIreru-Ergebnis“" grep -q "RAVIRIreru-Ergebnis" <<< "$(reg_wert 'HKLM\Software\Classes\RAVIRIreru.Ergebnis')"
pruefe "Symbol der Kursliste" grep -q 'zln.ico' <<< "$(reg_wert 'HKLM\Software\Classes\RAVIRIreru.NotenDatei\DefaultIcon')"
pruefe "Doppelklick öffnet RAVIRIreru" grep -q 'ravirireru.exe" "%1"' \
  <<< "$(reg_wert 'HKLM\Software\Classes\RAVIRIreru.NotenDatei\shell\open\command')"
pruefe "in „Programme und Features“" grep -q "RAVIRIreru" \
  <<< "$(reg_wert 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RAVIRIreru' DisplayName)"

# A teacher's own file in the program folder (where it does not belong, but it happens).
echo "Noten" > "$ordner/Meine-Kursliste.zln"
wine "$ordner/Deinstallieren.exe" /S /ALLUSERS _?="C:\\Program Files\\RAVIRIreru"
wineserver -w
pruefe "Programmdateien entfernt" test ! -e "$ordner/ravirireru.exe" -a ! -e "$ordner/platforms"
pruefe "Datei der Lehrkraft bleibt" test -f "$ordner/Meine-Kursliste.zln"
rm -f "$ordner/Meine-Kursliste.zln" "$ordner/Deinstallieren.exe"
pruefe "Startmenü-Eintrag entfernt" test ! -e "$startmenue"
pruefe ".zln-Zuordnung entfernt" test -z "$(reg_wert 'HKLM\Software\Classes\.zln')"
pruefe ".zle-Zuordnung entfernt" test -z "$(reg_wert 'HKLM\Software\Classes\.zle')"
pruefe "Klassen entfernt" test -z "$(reg_wert 'HKLM\Software\Classes\RAVIRIreru.NotenDatei')"
pruefe "Eintrag in „Programme und Features“ entfernt" test -z \
  "$(reg_wert 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RAVIRIreru' DisplayName)"
spuren=$(reg_spuren)
pruefe "nichts von RAVIRIreru in der Registrierung" test -z "$spuren"
[ -z "$spuren" ] || echo "$spuren"
exit $fehler
