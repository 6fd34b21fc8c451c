#!/usr/bin/env bash
# Control bytes in data never reach the terminal raw: a table whose fields
# hold ESC, BEL, CSI sequences and an OSC title sequence, file names with
# control bytes in the file list, and a data path with an OSC sequence in the
# information field all appear as code page 437 glyphs (ESC as ←, BEL as •),
# and the terminal's title and modes are the same afterwards.
# Arguments: the program, the source folder.
set -euo pipefail
programm=$1
basis=$(mktemp -d)
# The working directory (and so the data path) holds a title sequence too.
arbeit="$basis/"$'\e]0;PFAD\a'
mkdir "$arbeit"
sock="balkotest-strg-$$"
aufraeumen() { tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$basis"; }
trap aufraeumen EXIT

fehler() { echo "FAIL: $*"; echo "--- screen:"; tmux -L "$sock" capture-pane -p -t t || true; exit 1; }
bild() { tmux -L "$sock" capture-pane -p -t t; }
warte_auf() {  # a text on the screen, up to fifteen seconds
  for _ in $(seq 150); do
    bild | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fehler "no '$1' on the screen"
}
zeigt() { bild | grep -qF -- "$1" || fehler "$2: no '$1' on the screen"; }
reihe() { bild | sed -n "$1p"; }
# The title and the modes of the pane that a raw sequence could change.
zustand() {
  tmux -L "$sock" display -p -t t \
    '#{pane_title}|#{alternate_on}|#{cursor_flag}|#{insert_flag}|#{keypad_cursor_flag}|#{keypad_flag}|#{origin_flag}|#{wrap_flag}|#{mouse_any_flag}'
}

# --- The working directory ----------------------------------------------------
# Options: the 24-pin sample driver, dot-matrix, output druck.dat, country 4,
# company 12345, one lane.
{
  printf 'escp24.drv'; head -c 54 /dev/zero; head -c 64 /dev/zero
  printf '\001\000\005\001\000\007\003\005\017'
  printf '000004012345TEST  000001000000000.00XXXXXX'
  printf '000000%.0s' 1 2 3 4 5 6 7
  printf 'EUR   '
} >"$arbeit/druck.opt"
cp "$2/beispiel/escp24.drv" "$arbeit/"
# A table of three character fields (ARTNR 9, PREIS 8, MENGE 9 bytes): a
# record with a title sequence, one with CSI sequences and BEL in every field
# (both are shown, not printed: their numbers are no numbers), then 199 with
# a title sequence in the price only.
feld() { printf '%s' "$1"; head -c $((11 - ${#1})) /dev/zero; printf 'C\0\0\0\0'; printf "\\$(printf '%03o' "$2")"; head -c 15 /dev/zero; }
{
  printf '\003\137\001\001\311\000\000\000\201\000\033\000'; head -c 20 /dev/zero
  feld ARTNR 9; feld PREIS 8; feld MENGE 9
  printf '\r'
  printf ' \033]0;BOES\a\033[31m\0337 1        '
  printf ' 12345\033[2J\033]0;BOS\a5\a       '
  for _ in $(seq 199); do printf ' 12345    \033]0;BOS\a5        '; done
  printf '\032'
} >"$arbeit/steuer.dbf"
: >"$arbeit/"$'\e]0;DATEI\a.dbf'
# The output is a pipe, read a little at a time: the print goes slowly, and
# the information field can be looked at while it shows a record.
mkfifo "$arbeit/druck.dat"
: >"$arbeit/"$'\a\e[2J.txt'

# --- The terminal ---------------------------------------------------------------
tmux -L "$sock" -u -f /dev/null new-session -d -s t -x 80 -y 25 \
  "env LANG=C.UTF-8 TERM=xterm-256color bash --norc --noprofile"
tmux -L "$sock" set -g window-size manual
tmux -L "$sock" select-pane -t t -T VORHER
sleep 0.3
vorher=$(zustand)
[ "${vorher%%|*}" = VORHER ] || fehler "the title could not be set: $vorher"
tmux -L "$sock" send-keys -t t "cd '$basis'/* && '$programm'; echo ENDE-\$?" Enter
warte_auf "EAN-Barcode-Drucker V1.3"

# The information field: the data path with its sequence.
reihe 20 | grep -qF "←]0;PFAD•" || fehler "information field (path)"

# The file list of "Datei drucken": the names with control bytes.
tmux -L "$sock" send-keys -t t Right Down Down Enter
warte_auf "└────────────────────────┘"
tmux -L "$sock" send-keys -t t Enter
warte_auf "steuer.dbf"
zeigt "←]0;DA»•.dbf" "file list (cut, with its mark)"
zeigt "•←[2J.txt" "file list"
tmux -L "$sock" send-keys -t t Escape
warte_auf "│ Probedruck    │"

# The table through the field choice into the browser. The pipe's reader
# waits for the print and takes it a little at a time, staying to its end.
(
  exec 3<"$arbeit/druck.dat"
  while [ "$(dd bs=64k count=1 <&3 2>/dev/null | tee -a "$arbeit/gelesen" | wc -c)" -gt 0 ]; do sleep 0.1; done
) &
leser=$!
tmux -L "$sock" send-keys -t t Down Down Enter
warte_auf "└────────────────────────┘"
tmux -L "$sock" send-keys -t t "steuer.dbf" Enter
warte_auf "ARTNR"
tmux -L "$sock" send-keys -t t Enter Down Enter Down Enter
warte_auf "Satz-Nr."
zeigt "←]0;BOES•" "browser (article number)"
zeigt "←[31m←7" "browser (price)"
zeigt "12345←[2J" "browser (article number)"
zeigt "5•" "browser (quantity)"
zeigt "←]0;BOS•" "browser (price)"

# The print: the information field shows the article being printed.
tmux -L "$sock" send-keys -t t Escape
warte_auf "Länder-Nr."
tmux -L "$sock" send-keys -t t PageDown
for _ in $(seq 100); do
  reihe 22 | grep -qF "←]0;BOS•" && break
  sleep 0.1
done
reihe 22 | grep -qF "Preis:  ←]0;BOS•" || fehler "information field (price)"
reihe 20 | grep -qF "Artikelnummer: 12345 " || fehler "information field (article number)"
reihe 21 | grep -qF "Menge:  5 " || fehler "information field (quantity)"
wait "$leser"
[ -s "$arbeit/gelesen" ] || fehler "nothing printed"
warte_auf "│ Probedruck    │"

# Ende, and the terminal as it was.
tmux -L "$sock" send-keys -t t Left Up Enter
warte_auf "ENDE-0"
nachher=$(zustand)
[ "$nachher" = "$vorher" ] || fehler "the terminal changed: before '$vorher', after '$nachher'"
echo "1 passed, 0 failed"
