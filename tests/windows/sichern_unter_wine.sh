#!/usr/bin/env bash
# The safe save of the Windows build, under Wine, with the file tool (it saves through the same
# code as the program): a full disk and a read-only file report their reason and keep the old
# file; saves killed at random moments leave the old or the new file, never a damaged one, and
# the next save removes what they left.
#   tests/windows/sichern_unter_wine.sh WINDOWS-WERKZEUG.exe LINUX-WERKZEUG DEMO.json
# Needs root (a small file system is mounted) and WINEPREFIX/WINEPATH as scripts/windows sets
# them. Prints one line per case; exit 1 when one fails.
set -uo pipefail
werkzeug=$1 linux=$2 demo=$3
arbeit=$(mktemp -d /tmp/ravirireru-wine-sichern.XXXXXX)
voll=$arbeit/voll
trap 'umount "$voll" 2>/dev/null; rm -rf "$arbeit"' EXIT
fehler=0
fall() { # name, ok (0/1), detail
  if [ "$2" = 0 ]; then echo "ok    $1"; else echo "FEHLER $1: $3"; fehler=1; fi
}
windows() { echo "Z:${1//\//\\}"; }

# Two versions of a course list: the old one on disk, the new one the saves write.
"$linux" zln "$demo" "$arbeit/alt.zln" > /dev/null
sed 's/"Halbjahrbezeichnung": *"[^"]*"/"Halbjahrbezeichnung": "Neue Fassung"/' "$demo" > "$arbeit/neu.json"
"$linux" zln "$arbeit/neu.json" "$arbeit/neu.zln" > /dev/null
cmp -s "$arbeit/alt.zln" "$arbeit/neu.zln" && { echo "alt und neu sind gleich" >&2; exit 1; }

# A full disk: a file system of 64 KiB, filled up.
mkdir -p "$voll"
mount -t tmpfs -o size=64k tmpfs "$voll"
cp "$arbeit/alt.zln" "$voll/k.zln"
dd if=/dev/zero of="$voll/fuellung" bs=1k count=1000 2> /dev/null
ausgabe=$(wine "$werkzeug" zln "$(windows "$arbeit/neu.json")" "$(windows "$voll/k.zln")" 2>&1 | tr -d '\r')
code=$?
cmp -s "$voll/k.zln" "$arbeit/alt.zln"; gleich=$?
rest=$(find "$voll" -name '.k.zln.*' | wc -l)
[ $code -ne 0 ] && [ $gleich -eq 0 ] && [ "$rest" = 0 ] && grep -q "Der Datenträger ist voll." <<< "$ausgabe"
fall "voller Datenträger: Grund genannt, alte Datei unverändert" $? "Ausgabe: $ausgabe (Code $code, gleich $gleich, Reste $rest)"
umount "$voll"

# A read-only file (Windows' read-only mark: no write right for anybody).
cp "$arbeit/alt.zln" "$arbeit/k.zln"
chmod 0444 "$arbeit/k.zln"
ausgabe=$(wine "$werkzeug" zln "$(windows "$arbeit/neu.json")" "$(windows "$arbeit/k.zln")" 2>&1 | tr -d '\r')
code=$?
cmp -s "$arbeit/k.zln" "$arbeit/alt.zln"; gleich=$?
[ $code -ne 0 ] && [ $gleich -eq 0 ] && grep -q "Keine Schreibrechte für" <<< "$ausgabe"
fall "schreibgeschützte Datei: Grund genannt, alte Datei unverändert" $? "Ausgabe: $ausgabe (Code $code)"
chmod 0644 "$arbeit/k.zln"

# Saves killed at random moments: always the old or the new file.
# How long one whole run takes here (most of it is starting Wine and Qt): the kills sweep from
# half of that to a little beyond it, across the moment of the save.
cp "$arbeit/alt.zln" "$arbeit/k.zln"
wine "$werkzeug" --version > /dev/null 2>&1 # Wine's server is running from here on
beginn=$(date +%s.%N)
wine "$werkzeug" zln "$(windows "$arbeit/neu.json")" "$(windows "$arbeit/k.zln")" > /dev/null 2>&1
dauer=$(awk -v b="$beginn" -v e="$(date +%s.%N)" 'BEGIN { print e - b }')
cp "$arbeit/alt.zln" "$arbeit/k.zln"
beschaedigt=0 neu=0
for n in $(seq 1 30); do
  (exec wine "$werkzeug" zln "$(windows "$arbeit/neu.json")" "$(windows "$arbeit/k.zln")" > /dev/null 2>&1) 2> /dev/null &
  sleep "$(awk -v n="$n" -v d="$dauer" 'BEGIN { printf "%.3f", d * (0.5 + n * 0.02) }')"
  pkill -KILL -f 'ravirireru-datei\.exe zln' 2> /dev/null # the Windows program's own process
  wait 2> /dev/null || true
  if cmp -s "$arbeit/k.zln" "$arbeit/neu.zln"; then
    neu=$((neu + 1)); cp "$arbeit/alt.zln" "$arbeit/k.zln"
  elif ! cmp -s "$arbeit/k.zln" "$arbeit/alt.zln"; then
    beschaedigt=$((beschaedigt + 1)); cp "$arbeit/alt.zln" "$arbeit/k.zln"
  fi
done 2> /dev/null # (the shell reports every killed run)
alt=$((30 - neu - beschaedigt))
fall "30 abgebrochene Sicherungen (ein Lauf ${dauer%???} s): nie beschädigt ($alt alt, $neu neu)" $beschaedigt "$beschaedigt beschädigt"
reste=$(find "$arbeit" -maxdepth 1 -name '.k.zln.*' | wc -l)
wine "$werkzeug" zln "$(windows "$arbeit/neu.json")" "$(windows "$arbeit/k.zln")" > /dev/null 2>&1
nachher=$(find "$arbeit" -maxdepth 1 -name '.k.zln.*' | wc -l)
cmp -s "$arbeit/k.zln" "$arbeit/neu.zln"
[ $? -eq 0 ] && [ "$nachher" = 0 ]
fall "die nächste Sicherung schreibt und räumt auf ($reste Reste vorher)" $? "$nachher Reste nachher"
exit $fehler
