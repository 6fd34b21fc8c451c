# What the DOS tests share (sourced): DOSBox without a display, a folder as
# drive C:, a list of DOS commands run in it and then `exit`.
#   dosbox_lauf ORDNER SEKUNDEN BEFEHL...
# Gives DOSBox's status; a DOSBox still running after SEKUNDEN is ended and
# gives 124 (timeout), so a hang fails the test that ran it. DOS_ZYKLEN sets
# the emulated speed (DOSBox's cycles: "fixed 300" is about a PC/XT); the
# tests run as fast as the host allows.
dosbox_lauf() {
  local ordner=$1 sekunden=$2 conf
  shift 2
  conf=$(mktemp /tmp/dosbox-XXXXXX.conf)
  {
    printf '[sdl]\noutput=surface\n[dosbox]\nmemsize=16\n[cpu]\ncore=normal\ncycles=%s\n' "${DOS_ZYKLEN:-max}"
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
  trap '[ -n "${BEHALTEN:-}" ] || rm -rf "$arbeit"' EXIT
}

# The sample folder's options file at ZIEL with driver TREIBER, printer kind
# ART, label size GROESSE and output AUSGABE (0 PRN ... 5 DRUCK.DAT); BAHNEN
# lanes and a quantity of MENGE where given.
#   dos_optionen ZIEL TREIBER ART GROESSE AUSGABE [BAHNEN MENGE]
dos_optionen() {
  local ziel=$1
  cp beispiel/druck.opt "$ziel"
  dd if=/dev/zero of="$ziel" bs=1 count=64 conv=notrunc status=none
  printf '%s' "$2" | dd of="$ziel" bs=1 conv=notrunc status=none
  printf "\\x0$3\\x0$4\\x0$5" | dd of="$ziel" bs=1 seek=128 conv=notrunc status=none
  [ -z "${6:-}" ] || printf '%06d' "$6" | dd of="$ziel" bs=1 seek=155 conv=notrunc status=none
  [ -z "${7:-}" ] || printf '%06d' "$7" | dd of="$ziel" bs=1 seek=161 conv=notrunc status=none
}
