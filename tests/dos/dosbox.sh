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
# The sample drivers of the DOS package: the label printers' are refused on
# DOS, and the package leaves them out.
dos_treiber=(beispiel/escp24.drv beispiel/escp9.drv beispiel/pcl5.drv)

dos_optionen() {
  local ziel=$1
  cp beispiel/druck.opt "$ziel"
  dd if=/dev/zero of="$ziel" bs=1 count=64 conv=notrunc status=none
  printf '%s' "$2" | dd of="$ziel" bs=1 conv=notrunc status=none
  printf "\\x0$3\\x0$4\\x0$5" | dd of="$ziel" bs=1 seek=128 conv=notrunc status=none
  [ -z "${6:-}" ] || printf '%06d' "$6" | dd of="$ziel" bs=1 seek=155 conv=notrunc status=none
  [ -z "${7:-}" ] || printf '%06d' "$7" | dd of="$ziel" bs=1 seek=161 conv=notrunc status=none
}

# Keys as the PC gives them, low byte first, onto standard output: the names
# RE LI AUF AB RET PGDN ESC, or text typed (lower case, digits, . : \).
#   dos_tasten WORT...
dos_tasten() {
  python3 - "$@" <<'PYTHON'
import sys
namen = {"RE": 0x4D00, "LI": 0x4B00, "AUF": 0x4800, "AB": 0x5000, "RET": 0x1C0D, "PGDN": 0x5100, "ESC": 0x011B}
scan = {c: s for s, c in enumerate("1234567890", 2)}
for reihe, anfang in (("qwertyuiop", 0x10), ("asdfghjkl", 0x1E), ("zxcvbnm", 0x2C)):
    scan.update({c: s for s, c in enumerate(reihe, anfang)})
scan.update({".": 0x34, ":": 0x27, "\\": 0x2B})
for w in sys.argv[1:]:
    for k in [namen[w]] if w in namen else [scan[c] << 8 | ord(c) for c in w]:
        sys.stdout.buffer.write(k.to_bytes(2, "little"))
PYTHON
}

# The sample table's records again and again up to ANZAHL, numbered anew,
# the quantity 1 (as the large DOS scenarios make theirs), into ZIEL.
#   dos_tabelle ZIEL ANZAHL
dos_tabelle() {
  python3 - "$1" "$2" <<'PYTHON'
import sys
t = open("beispiel/artikel.dbf", "rb").read()
n = int(sys.argv[2])
kopf = t[8] | t[9] << 8
laenge = t[10] | t[11] << 8
muster = (len(t) - kopf) // laenge
b = bytearray(t[:kopf])
b[4:8] = n.to_bytes(4, "little")
for i in range(n):
    s = bytearray(t[kopf + (i % muster) * laenge:kopf + (i % muster + 1) * laenge])
    s[1:6] = b"%05d" % ((i * 7919) % 90000 + 10000)
    s[laenge - 3:] = b"  1"
    b += s
open(sys.argv[1], "wb").write(b + b"\x1a")
PYTHON
}
