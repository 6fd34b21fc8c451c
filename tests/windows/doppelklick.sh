#!/usr/bin/env bash
# The program started as a double-click starts it, under Wine on a display
# (zip.sh runs this under xvfb-run, in a WINEPREFIX of its own):
#   tests/windows/doppelklick.sh BAUVERZEICHNIS ZIPORDNER
# In the zip's top folder it shows its menu, and the close event ends it at
# once; in a folder without druck.opt it keeps its window open with the
# message until a key is pressed, but not when a command prompt shares its
# console.
set -euo pipefail
bau=$1
top=$2
fehler=0
falsch() { echo "doppelklick.sh: $*" >&2; fehler=1; }

trap 'wineserver -k 2>/dev/null || true' EXIT
timeout 300 wineboot -i </dev/null >/dev/null 2>&1

probe_exe=$(winepath -w "$bau/konsolenprobe.exe" 2>/dev/null)
programm=$(winepath -w "$top/balkomat.exe" 2>/dev/null)
starte() {  # FOLDER ACTION PROGRAM [ARG...]: what the probe saw
  local ordner
  ordner=$(winepath -w "$1" 2>/dev/null)
  shift
  wine "$probe_exe" "$ordner" "$@" </dev/null 2>/dev/null | tr -d '\r'
}

bericht=$(starte "$top" schliessen "$programm")
grep -q '^| *Datei   Drucken   Setup' <<<"$bericht" || falsch "a double-click in the zip's folder shows no menu:
$bericht"
grep -q '^nach Schliessen: beendet c000013a' <<<"$bericht" || falsch "the close event did not end the program:
$bericht"

leer=$(mktemp -d /tmp/balkoleer-XXXXXX)
trap 'rm -rf "$leer"; wineserver -k 2>/dev/null || true' EXIT
bericht=$(starte "$leer" taste "$programm")
{ grep -q '^laeuft$' <<<"$bericht" && grep -q '^| Fehler beim Öffnen der Option-Datei !' <<<"$bericht" &&
  grep -q '^| Weiter mit einer beliebigen Taste' <<<"$bericht" && grep -q '^nach Taste: beendet 1 ' <<<"$bericht"; } ||
  falsch "without druck.opt the window did not wait for a key:
$bericht"
# From a command prompt the window is the prompt's: the program ends at once.
bericht=$(starte "$leer" taste 'C:\windows\system32\cmd.exe' /c "$programm")
grep -q '^beendet 1$' <<<"$bericht" || falsch "started from cmd the program waited:
$bericht"
exit "$fehler"
