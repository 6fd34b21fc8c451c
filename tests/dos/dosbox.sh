# What the DOS tests share (sourced): DOSBox without a display, a folder as
# drive C:, a list of DOS commands run in it and then `exit`.
#   dosbox_lauf ORDNER SEKUNDEN BEFEHL...
# Gives DOSBox's status; a DOSBox still running after SEKUNDEN is ended and
# gives 124 (timeout), so a hang fails the test that ran it.
dosbox_lauf() {
  local ordner=$1 sekunden=$2 conf
  shift 2
  conf=$(mktemp /tmp/dosbox-XXXXXX.conf)
  {
    printf '[sdl]\noutput=surface\n[dosbox]\nmemsize=16\n[cpu]\ncore=normal\ncycles=max\n'
    printf '[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[autoexec]\n'
    printf 'mount c "%s"\nc:\n' "$ordner"
    printf '%s\n' "$@"
    printf 'exit\n'
  } > "$conf"
  local status=0
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL "$sekunden" \
    dosbox -conf "$conf" -noconsole >/dev/null 2>&1 || status=$?
  rm -f "$conf"
  [ "$status" != 137 ] || status=124
  return "$status"
}

# A DOS program from a C file of tests/dos and objects of scripts/kern8086's
# build: bcc_programm BAUVERZEICHNIS QUELLE ZIEL OBJEKT...
bcc_programm() {
  local bau=$1 quelle=$2 ziel=$3
  shift 3
  local kopie="$bau/dos/$quelle"
  mkdir -p "$(dirname "$kopie")"
  "$bau/tools/cp437text/cp437text" --c89 "$quelle" "$kopie"
  local objekte=()
  for o in "$@"; do objekte+=("$bau/dos/obj8086/$o.o"); done
  bcc -ansi -Md -O -I"$bau/dos" -o "$ziel" "$kopie" "${objekte[@]}"
}

# A working folder /tmp/balko-NAME-..., removed when the test ends: sets
# `arbeit`. dos_arbeitsordner NAME
dos_arbeitsordner() {
  arbeit=$(mktemp -d "/tmp/balko-$1-XXXXXX")
  trap 'rm -rf "$arbeit"' EXIT
}
