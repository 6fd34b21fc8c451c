#!/usr/bin/env bash
# The replace of a file on DOS (platform/dos_neufassung.c) under DOSBox: each
# state that a stop can leave, resolved by the start's clean-up; replaces
# that go through; and DOSBox killed in the middle of replaces of a large
# file, after which the file is the old one or the new one, whole, with
# nothing left beside it.
#   tests/dos/neufassung.sh [BAUVERZEICHNIS]   (after scripts/kern8086)
set -euo pipefail
cd "$(dirname "$0")/../.."
bau=$(realpath "${1:-build}")
. tests/dos/dosbox.sh
dos_arbeitsordner neuf
c="$arbeit/c"
mkdir -p "$c"
bcc_programm "$bau" tests/dos/neuftest.c "$c/NEUFTEST.COM" \
  platform_dos_neufassung platform_dos_dateien platform_hilfen
fehler=0
nr='$0000001'  # the number of a replace, as the platform names its files
falsch() { echo "FAIL: $*"; fehler=1; }

# --- The states: the files of a replace of ZIEL.DAT numbered 0000001, what
# the clean-up leaves (an empty field: the file is not there).
#        case  ZIEL   NEU   ALT   NAM        -> ZIEL   NEU   ALT   NAM
zustaende=(
  "neu_allein    alt   neu   -     -          alt    -     -     -"
  "vor_beiseite  alt   neu   -     ZIEL.DAT   alt    -     -     -"
  "halber_name   alt   neu   -     ZIE        alt    -     -     -"
  "nach_einsatz  neu   -     alt   ZIEL.DAT   neu    -     -     -"
  "beiseite      -     neu   alt   ZIEL.DAT   neu    -     -     -"
  "nur_name      neu   -     -     ZIEL.DAT   neu    -     -     -"
  "alt_allein    -     -     alt   -          -      -     alt   -"
  "ziel_doch_da  neu2  neu   alt   ZIEL.DAT   neu2   neu   alt   ZIEL.DAT"
)
befehle=()
for z in "${zustaende[@]}"; do
  read -r fall ziel neu alt nam _ <<< "$z"
  mkdir "$c/${fall:0:8}"
  d="$c/${fall:0:8}"
  [ "$ziel" = - ] || printf '%s' "$ziel" > "$d/ZIEL.DAT"
  [ "$neu" = - ] || printf '%s' "$neu" > "$d/$nr.NEU"
  [ "$alt" = - ] || printf '%s' "$alt" > "$d/$nr.ALT"
  [ "$nam" = - ] || printf '%s' "$nam" > "$d/$nr.NAM"
  befehle+=("NEUFTEST R C:\\${fall:0:8}")
done
# --- Replaces that go through: of a file, and of a name not there yet.
printf 'A' > "$arbeit/a"
printf 'BB' > "$arbeit/b"
mkdir "$c/GANZ"
cp "$arbeit/a" "$c/GANZ/A.DAT"
cp "$arbeit/b" "$c/GANZ/B.DAT"
befehle+=("NEUFTEST W C:\\GANZ\\ZIEL.DAT C:\\GANZ\\A.DAT C:\\GANZ\\B.DAT 3 > C:\\GANZ\\PUNKTE.TXT")
befehle+=("NEUFTEST W GANZ\\ZWEI.DAT C:\\GANZ\\A.DAT C:\\GANZ\\B.DAT 2 > C:\\GANZ\\PUNKTE2.TXT")
dosbox_lauf "$c" 60 "${befehle[@]}" || falsch "DOSBox ended with $?"

inhalt() { if [ -e "$1" ]; then cat "$1"; else printf -- -; fi; }
for z in "${zustaende[@]}"; do
  read -r fall _ _ _ _ soll_ziel soll_neu soll_alt soll_nam <<< "$z"
  d="$c/${fall:0:8}"
  ist="$(inhalt "$d/ZIEL.DAT") $(inhalt "$d/$nr.NEU") $(inhalt "$d/$nr.ALT") $(inhalt "$d/$nr.NAM")"
  soll="$soll_ziel $soll_neu $soll_alt $soll_nam"
  [ "$ist" = "$soll" ] || falsch "$fall: left $ist, expected $soll"
  [ "$(ls "$d" | wc -l)" = "$(echo "$soll" | tr ' ' '\n' | grep -cv '^-$')" ] || falsch "$fall: other files: $(ls "$d")"
done
cmp -s "$c/GANZ/ZIEL.DAT" "$arbeit/a" || falsch "three replaces: ZIEL.DAT is not the first file"
cmp -s "$c/GANZ/ZWEI.DAT" "$arbeit/b" || falsch "a new name replaced twice: ZWEI.DAT is not the second file"
[ "$(cat "$c/GANZ/PUNKTE.TXT")" = "..." ] || falsch "three replaces: $(cat "$c/GANZ/PUNKTE.TXT")"
ls "$c/GANZ" | grep -q '^[$]' && falsch "replaces left $(ls "$c/GANZ")"

# --- Stopped in the middle: two files in turn over one target, DOSBox
# killed after a random delay, then a start that cleans up. Large files stop
# it mostly while the new file is written (as in a sort), small ones mostly
# among the renames.
for runde in 1 2 3 4 5 6 7 8 9 10; do
  groesse=$((runde <= 4 ? 307200 : 512))
  head -c "$groesse" /dev/urandom > "$arbeit/a"
  head -c "$groesse" /dev/urandom > "$arbeit/b"
  d="$arbeit/k$runde"
  mkdir -p "$d"
  cp "$arbeit/a" "$d/A.DAT"
  cp "$arbeit/b" "$d/B.DAT"
  cp "$arbeit/a" "$d/ZIEL.DAT"
  cp "$c/NEUFTEST.COM" "$d/"
  warte=$(awk -v s="$RANDOM" 'BEGIN { srand(s); printf "%.2f", 0.6 + rand() * 2.0 }')
  dosbox_lauf "$d" "$warte" "NEUFTEST W ZIEL.DAT A.DAT B.DAT 30000" && falsch "round $runde: not stopped"
  reste=$(ls "$d" | grep '^[$]' | tr '\n' ' ' || true)
  dosbox_lauf "$d" 30 "NEUFTEST R C:\\" || falsch "round $runde: the clean-up ended with $?"
  if cmp -s "$d/ZIEL.DAT" "$arbeit/a"; then ist="A.DAT whole"
  elif cmp -s "$d/ZIEL.DAT" "$arbeit/b"; then ist="B.DAT whole"
  else ist=broken; falsch "round $runde: ZIEL.DAT neither file ($(inhalt "$d/ZIEL.DAT" | wc -c) bytes)"; fi
  echo "round $runde ($groesse bytes): stopped after ${warte}s, leaving ${reste:-nothing}; after the start: $ist"
  ls "$d" | grep -q '^[$]' && falsch "round $runde: left $(ls "$d" | grep '^[$]')"
done
[ "$fehler" = 0 ] && echo "replace on DOS: passed"
exit "$fehler"
