#!/usr/bin/env bash
# The real DOS programs (both builds of scripts/kern8086) in DOSBox, keys in
# the BIOS keyboard buffer (tests/dos/helfer.c): a test print and a direct
# entry with each sample driver into DRUCK.DAT give the bytes that the Linux
# build gives for the same keys and options (the scripted back end of
# tests/balkotests); each run ends by "Ende" with exit code 0, with no key
# left over, and leaves DOS's screen, page and cursor as they were. A print
# to PRN goes to the device and leaves no file in the folder.
#   tests/dos/echt.sh [BAUVERZEICHNIS]   (after scripts/kern8086)
set -euo pipefail
cd "$(dirname "$0")/../.."
bau=$(realpath "${1:-build}")
. tests/dos/dosbox.sh
dos_arbeitsordner echt
fehler=0
falsch() { echo "FAIL: $*"; fehler=1; }

# PC key codes, written low byte first as the scripted back end reads them.
declare -A taste=([RE]=4D00 [LI]=4B00 [AUF]=4800 [AB]=5000 [RET]=1C0D [PGDN]=5100)
tasten() {
  local t
  for t in "$@"; do printf "\\x${taste[$t]:2:2}\\x${taste[$t]:0:2}"; done
}
ende=(LI AUF RET)  # "Ende" from the "Drucken" pull-down
probe=(RE RET PGDN "${ende[@]}")
direkt=(RE AB RET PGDN PGDN "${ende[@]}")

# The sample folder's options with driver `1`, printer kind `2`, label size
# `3`, output `4` (0 PRN, 5 DRUCK.DAT).
optionen() {
  local ziel=$1
  cp beispiel/druck.opt "$ziel"
  dd if=/dev/zero of="$ziel" bs=1 count=64 conv=notrunc status=none
  printf '%s' "$2" | dd of="$ziel" bs=1 conv=notrunc status=none
  printf "\\x0$3\\x0$4\\x0$5" | dd of="$ziel" bs=1 seek=128 conv=notrunc status=none
}

#        case driver      kind size output keys
faelle=("P1   escp24.drv  0    0    5      probe"
        "P2   escp9.drv   1    1    5      probe"
        "P3   pcl5.drv    2    1    5      probe"
        "D1   escp24.drv  0    0    5      direkt"
        "D2   escp9.drv   1    1    5      direkt"
        "D3   pcl5.drv    2    1    5      direkt"
        "G1   escp9.drv   1    1    0      probe")
c="$arbeit/c"
mkdir -p "$c" "$arbeit/linux"
bcc -ansi -Md -O -I. -o "$c/HELFER.COM" tests/dos/helfer.c
befehle=("@echo off")  # the shell writes nothing on the screen between the checks
for f in "${faelle[@]}"; do
  read -r fall treiber art groesse ausgabe folge <<< "$f"
  for ort in "$c/$fall" "$arbeit/linux/$fall"; do
    mkdir -p "$ort"
    cp beispiel/*.drv "$ort/"
    optionen "$ort/druck.opt" "$treiber" "$art" "$groesse" "$ausgabe"
  done
  declare -n liste=$folge
  tasten "${liste[@]}" > "$c/$fall/TASTEN.BIN"
  if [ "$ausgabe" = 5 ]; then
    "$bau/tests/balkotests" --szenario "$arbeit/linux/$fall" "$c/$fall/TASTEN.BIN" "$arbeit/linux/$fall.aus"
    # The scenario's head: pauses, then whether the program ended by itself.
    [ "$(od -An -t d4 -j 4 -N 4 "$arbeit/linux/$fall.aus" | tr -d ' ')" = 1 ] || falsch "$fall: Linux build did not end"
    [ "$(stat -c %s "$arbeit/linux/$fall/druck.dat")" -gt 500 ] || falsch "$fall: Linux build printed nothing"
  fi
  befehle+=("cd \\$fall"
            "C:\\HELFER.COM MERKE C:\\$fall\\VOR.BIN"
            "C:\\HELFER.COM TASTEN C:\\$fall\\TASTEN.BIN"
            "if errorlevel 1 echo $fall tasten >> C:\\ERGEBNIS.TXT"
            "C:\\BALKOMAT.EXE"
            "if errorlevel 1 echo $fall status >> C:\\ERGEBNIS.TXT"
            "if not errorlevel 1 echo $fall ende >> C:\\ERGEBNIS.TXT"
            "C:\\HELFER.COM PRUEFE C:\\$fall\\VOR.BIN"
            "if errorlevel 1 echo $fall bild >> C:\\ERGEBNIS.TXT")
done

for cpu in 8086 80186; do
  cp "$bau/dos/$cpu/BALKOMAT.EXE" "$c/"
  rm -f "$c/ERGEBNIS.TXT" "$c"/*/DRUCK.DAT
  status=0
  dosbox_lauf "$c" 120 "${befehle[@]}" || status=$?
  [ "$status" = 0 ] || falsch "$cpu: DOSBox ended with $status (124: it hung)"
  soll=$(for f in "${faelle[@]}"; do echo "${f%% *} ende"; done)
  ist=$(tr -d '\r' < "$c/ERGEBNIS.TXT" 2>/dev/null | sed 's/ *$//' || true)
  [ "$ist" = "$soll" ] || falsch "$cpu: the runs said: $(echo $ist)"
  for f in "${faelle[@]}"; do
    read -r fall _ _ _ ausgabe _ <<< "$f"
    if [ "$ausgabe" != 5 ]; then
      neu=$(cd "$c/$fall" && ls | grep -Evi '^(escp24\.drv|escp9\.drv|pcl5\.drv|druck\.opt|tasten\.bin|vor\.bin)$' || true)
      [ -z "$neu" ] || falsch "$cpu $fall: the print to PRN left files: $neu"
      continue
    fi
    if cmp -s "$c/$fall/DRUCK.DAT" "$arbeit/linux/$fall/druck.dat"; then
      echo "$cpu $fall: DRUCK.DAT as on Linux ($(stat -c %s "$c/$fall/DRUCK.DAT") bytes)"
    else
      falsch "$cpu $fall: DRUCK.DAT differs from the Linux build's: $(cmp "$c/$fall/DRUCK.DAT" "$arbeit/linux/$fall/druck.dat" 2>&1)"
    fi
  done
done
[ "$fehler" = 0 ] && echo "the real DOS programs: passed"
exit "$fehler"
