#!/usr/bin/env bash
# The program in a real terminal: tmux runs it, send-keys types, capture-pane
# reads the screen. Arguments: the program, the source folder.
set -euo pipefail
programm=$1
quellen=$2
arbeit=$(mktemp -d)
nummer=0
sock="balkotest-$$-0"
halter=
aufraeumen() { [ -z "$halter" ] || kill "$halter" 2>/dev/null || true; for s in /tmp/tmux-"$(id -u)"/balkotest-$$-*; do tmux -S "$s" kill-server 2>/dev/null || true; done; rm -rf "$arbeit"; }
trap aufraeumen EXIT
cp -r "$quellen/beispiel/." "$arbeit/"

fehler() { echo "FAIL: $*"; echo "--- screen:"; tmux -L "$sock" capture-pane -p -t t || true; exit 1; }

# Waits until the screen shows a text (up to five seconds).
warte_auf() {
  for _ in $(seq 150); do
    tmux -L "$sock" capture-pane -p -t t | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fehler "no '$1' on the screen"
}

starte() {  # a shell in a terminal of $1 x $2, the program started in it (its input redirected by $3)
  tmux -L "$sock" kill-server 2>/dev/null || true
  nummer=$((nummer + 1))
  sock="balkotest-$$-$nummer"  # a new server: the old one may still be on its way out
  tmux -L "$sock" -u -f /dev/null new-session -d -s t -x "$1" -y "$2" \
    "env LANG=C.UTF-8 TERM=xterm-256color bash --norc --noprofile"
  tmux -L "$sock" set -g window-size manual
  tmux -L "$sock" send-keys -t t "cd '$arbeit' && '$programm' ${3:-}; echo ENDE-\$?; stty -a | tr ' ' '\n' | grep -x -- '-\?icanon'; echo STTY-\$((1 + 1))" Enter
}

# 0. Without an options file: the message, and a failed start is no success.
leer=$(mktemp -d)
ausgabe=$(cd "$leer" && LANG=C.UTF-8 "$programm" </dev/null) && fehler "exit status 0 without druck.opt"
rmdir "$leer"
[ "$ausgabe" = "Fehler beim Öffnen der Option-Datei !" ] || fehler "message without druck.opt: '$ausgabe'"

# "Datei drucken" of gross.txt with the layout of the options, from the
# start to the print.
drucke_gross() {
  warte_auf "EAN-Barcode-Drucker V1.3"
  tmux -L "$sock" send-keys -t t Right Down Down Enter
  warte_auf "└────────────────────────┘"
  tmux -L "$sock" send-keys -t t "gross.txt" Enter
  warte_auf "Satzlänge"
  tmux -L "$sock" send-keys -t t PageDown
  warte_auf "Satz-Nr."
  tmux -L "$sock" send-keys -t t Escape
  warte_auf "Länder-Nr."
  tmux -L "$sock" send-keys -t t PageDown
}

# 1. Start, the screen's texts and frame, Right opens "Drucken", "Ende" ends.
starte 80 25
warte_auf "EAN-Barcode-Drucker V1.3"
bild=$(tmux -L "$sock" capture-pane -p -t t)
grep -qF "Etikettengröße:" <<<"$bild" || fehler "no umlaut text"
grep -qF "┌────────────┐" <<<"$bild" || fehler "no frame"
grep -qF "│ kopieren   │" <<<"$bild" || fehler "no Datei pull-down"
farben=$(tmux -L "$sock" capture-pane -p -e -t t | head -1)
grep -q $'\e\\[97m' <<<"$farben" || fehler "title not in bright white"
tmux -L "$sock" send-keys -t t Right
warte_auf "│ Probedruck    │"
tmux -L "$sock" send-keys -t t Left Up Enter
warte_auf "ENDE-0"
warte_auf "STTY-2"  # the terminal modes are printed after the status
tmux -L "$sock" capture-pane -p -t t | grep -qx "icanon" || fehler "terminal not restored after Ende"

# 2. A window that is too small: the program asks for more room, then draws.
starte 60 20
warte_auf "mindestens 80 x 25"
tmux -L "$sock" resize-window -t t -x 80 -y 25
warte_auf "EAN-Barcode-Drucker V1.3"

# 3. Ctrl-C and SIGTERM give the terminal back.
tmux -L "$sock" send-keys -t t C-c
warte_auf "ENDE-130"
warte_auf "STTY-2"  # the terminal modes are printed after the status
tmux -L "$sock" capture-pane -p -t t | grep -qx "icanon" || fehler "terminal not restored after Ctrl-C"
starte 80 25
warte_auf "EAN-Barcode-Drucker V1.3"
schale=$(tmux -L "$sock" display -p -t t '#{pane_pid}')
kill -TERM "$(pgrep -P "$schale")"
warte_auf "ENDE-143"
warte_auf "STTY-2"  # the terminal modes are printed after the status
tmux -L "$sock" capture-pane -p -t t | grep -qx "icanon" || fehler "terminal not restored after SIGTERM"

# 4. Esc is taken at once, not after the terminal's usual second: the query
#    of "Neuer Pfad" closes within a fraction of a second.
starte 80 25
warte_auf "EAN-Barcode-Drucker V1.3"
tmux -L "$sock" send-keys -t t Down Down Down Enter
warte_auf "└────────────────────────┘"
tmux -L "$sock" send-keys -t t Escape
weg=nein
for _ in 1 2 3 4 5 6 7; do  # well below the terminal's usual second
  sleep 0.1
  tmux -L "$sock" capture-pane -p -t t | grep -qF "└────────────────────────┘" || { weg=ja; break; }
done
[ "$weg" = ja ] || fehler "Esc not taken at once"
tmux -L "$sock" send-keys -t t Up Enter
warte_auf "ENDE-0"

# 5. Standard input at its end ends the program as a closed terminal does,
#    at once and with the terminal given back, instead of reading nothing
#    for ever.
status=0
(cd "$arbeit" && TERM=xterm timeout 20 "$programm" </dev/null >/dev/null 2>&1) || status=$?
[ "$status" -eq 129 ] || fehler "standard input at its end: exit status $status"
starte 80 25 "</dev/null"
warte_auf "ENDE-129"
warte_auf "STTY-2"
tmux -L "$sock" capture-pane -p -t t | grep -qx "icanon" || fehler "terminal not restored after the end of input"

# 6. Ctrl-C, SIGTERM and a closed terminal during a file print: the job's
#    temporary file beside druck.dat goes, druck.dat stays as it was. The
#    file prints for a long time: 2000 records of 999 labels each.
awk 'BEGIN { for (k = 1; k <= 2000; ++k) printf "%05d%-20s  1.00999\r\n", k, "Artikel" }' >"$arbeit/gross.txt"
printf 'alt' >"$arbeit/druck.dat"
for weg in Ctrl-C SIGTERM SIGHUP; do
  starte 80 25
  drucke_gross
  warte_auf "Gedruckt:"
  ls -a "$arbeit" | grep -q '^\.balkomat-' || fehler "$weg: no temporary file while printing"
  programm_pid=$(pgrep -P "$(tmux -L "$sock" display -p -t t '#{pane_pid}')")
  case $weg in
    Ctrl-C) tmux -L "$sock" send-keys -t t C-c; warte_auf "ENDE-130" ;;
    SIGTERM) kill -TERM "$programm_pid"; warte_auf "ENDE-143" ;;
    SIGHUP) tmux -L "$sock" kill-server
            for _ in $(seq 150); do kill -0 "$programm_pid" 2>/dev/null || break; sleep 0.1; done ;;
  esac
  kill -0 "$programm_pid" 2>/dev/null && fehler "$weg: the program still runs"
  ls -a "$arbeit" | grep -q '^\.balkomat-' && fehler "$weg: the temporary file stayed"
  [ "$(cat "$arbeit/druck.dat")" = alt ] || fehler "$weg: druck.dat changed"
done
rm "$arbeit/druck.dat"

# 7. A pipe as druck.dat whose reader takes nothing: the status line says
#    so after some seconds, and Ctrl-C still ends the program.
mkfifo "$arbeit/druck.dat"
sleep 600 <"$arbeit/druck.dat" &
halter=$!
starte 80 25
drucke_gross
warte_auf "Drucker nimmt keine Daten an - Abbruch mit Esc"
tmux -L "$sock" send-keys -t t C-c
warte_auf "ENDE-130"
kill "$halter"
rm "$arbeit/gross.txt" "$arbeit/druck.dat"
echo "1 passed, 0 failed"
