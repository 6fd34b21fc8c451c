#!/usr/bin/env bash
# The Windows zip as its users meet it:
#   tests/windows/zip.sh BAUVERZEICHNIS
# its layout (the top folder a working folder), LIESMICH.TXT and
# docs/windows.md naming what it holds, and under Wine, in a display of its
# own (xvfb-run), the program started as a double-click starts it: in the
# zip's top folder it shows its menu and ends at the close event; in a
# folder without druck.opt it keeps its window open with the message until
# a key is pressed, but not when a command prompt shares its console.
set -euo pipefail
cd "$(dirname "$0")/../.."
bau=$1
fehler=0
falsch() { echo "zip.sh: $*" >&2; fehler=1; }

zip=$(realpath "$bau"/balkomat-*-win64.zip)
probe=$(mktemp -d /tmp/balkozip-XXXXXX)
trap 'rm -rf "$probe"' EXIT
(cd "$probe" && unzip -q "$zip")
oben=$(basename "$zip" .zip)
top="$probe/$oben"

# The layout: programs, read-me and the sample folder's files at the top,
# the guides in doku/, nothing else.
erwartet=$( (printf '%s\n' balkomat.exe drvbau.exe LIESMICH.TXT doku/bedienung.md doku/TREIBER.md doku/windows.md
  (cd beispiel && find . -type f ! -name TREIBER.md | sed 's|^\./||')) | sort)
da=$(cd "$top" && find . -type f | sed 's|^\./||' | sort)
[ "$erwartet" = "$da" ] || falsch "the zip holds other files than expected:
$(diff <(echo "$erwartet") <(echo "$da") || true)"

# LIESMICH.TXT: UTF-8 with its mark, every line ending in CR LF, German,
# naming every file at the top and every folder.
liesmich="$top/LIESMICH.TXT"
[ "$(head -c 3 "$liesmich" | od -An -tx1 | tr -d ' ')" = efbbbf ] || falsch "LIESMICH.TXT lacks the UTF-8 mark"
iconv -f UTF-8 -t UTF-8 "$liesmich" >/dev/null || falsch "LIESMICH.TXT is no UTF-8"
[ "$(grep -c $'\r$' "$liesmich")" = "$(wc -l < "$liesmich")" ] || falsch "LIESMICH.TXT has lines without CR LF"
grep -q "Fehler beim Öffnen der Option-Datei !" "$liesmich" || falsch "LIESMICH.TXT does not name the start's message"
for eintrag in $(cd "$top" && find . -mindepth 1 -maxdepth 1 | sed 's|^\./||'); do
  name=$eintrag
  [ -d "$top/$eintrag" ] && name="$eintrag\\"
  grep -qF "$name" "$liesmich" || falsch "LIESMICH.TXT does not name $name"
done
# docs/windows.md: the files that are not the sample folder's, and every folder.
for name in balkomat.exe drvbau.exe LIESMICH.TXT druck.opt '*.drv' 'bogen\' 'quellen\' \
  'doku\bedienung.md' 'doku\TREIBER.md' 'doku\windows.md'; do
  grep -qF "$name" docs/windows.md || falsch "docs/windows.md does not name $name"
done
grep -q 'C:\\Programme' docs/windows.md && falsch "docs/windows.md sends users to C:\\Programme"

# The starts as a double-click, in a Wine of their own on a display of their
# own: Wine draws a console window only on a display.
if ! command -v xvfb-run >/dev/null; then
  echo "zip.sh: no xvfb-run, the starts by double-click are not tried" >&2
  exit $((fehler ? 1 : 77))
fi
WINEPREFIX=$(mktemp -d /tmp/balkowine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
trap 'rm -rf "$probe" "$WINEPREFIX"' EXIT
xvfb-run -a bash tests/windows/doppelklick.sh "$bau" "$top" || fehler=1

[ "$fehler" = 0 ] && echo "zip.sh: the zip's layout, its texts and the starts by double-click are as they should be"
exit "$fehler"
