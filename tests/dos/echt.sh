#!/usr/bin/env bash
# The real DOS programs (both builds of scripts/kern8086) in DOSBox, keys in
# the BIOS keyboard buffer (tests/dos/helfer.c; beyond its 15 keys a buffer
# of the helper's): a test print and a direct
# entry with each sample driver into DRUCK.DAT give the bytes that the Linux
# build gives for the same keys and options (the scripted back end of
# tests/balkotests); each run ends by "Ende" with exit code 0, with no key
# left over, and leaves DOS's screen, page and cursor as they were. "OptSave"
# (with its two-second message) writes the Linux build's options file, its
# data path that of DOS. A print to PRN goes to the device. No run leaves a
# file beside those it writes.
#   tests/dos/echt.sh [BAUVERZEICHNIS]   (after scripts/kern8086)
set -euo pipefail
cd "$(dirname "$0")/../.."
bau=$(realpath "${1:-build}")
. tests/dos/dosbox.sh
dos_arbeitsordner echt
fehler=0
falsch() { echo "FAIL: $*"; fehler=1; }

ende=(LI AUF RET)  # "Ende" from the "Drucken" pull-down
probe=(RE RET PGDN "${ende[@]}")
direkt=(RE AB RET PGDN PGDN "${ende[@]}")
optsave=(RE RE AUF RET LI "${ende[@]}")  # from the "Setup" pull-down
# More keys than the BIOS buffer's 15: the helper's own buffer.
lang=(RE LI RE LI RE LI RE LI RE LI RE LI "${probe[@]}")

#        case driver      kind size output keys     the file compared
faelle=("P1   escp24.drv  0    0    5      probe    DRUCK.DAT"
        "P2   escp9.drv   1    1    5      probe    DRUCK.DAT"
        "P3   pcl5.drv    2    1    5      probe    DRUCK.DAT"
        "D1   escp24.drv  0    0    5      direkt   DRUCK.DAT"
        "D2   escp9.drv   1    1    5      direkt   DRUCK.DAT"
        "D3   pcl5.drv    2    1    5      direkt   DRUCK.DAT"
        "O1   escp9.drv   1    1    5      optsave  DRUCK.OPT"
        "L1   escp9.drv   1    1    5      lang     DRUCK.DAT"
        "G1   escp9.drv   1    1    0      probe    -")
c="$arbeit/c"
mkdir -p "$c" "$arbeit/linux" "$arbeit/vorlage"
bcc -ansi -Md -O -I. -o "$c/HELFER.COM" tests/dos/helfer.c
befehle=("@echo off")  # the shell writes nothing on the screen between the checks
for f in "${faelle[@]}"; do
  read -r fall treiber art groesse ausgabe folge datei <<< "$f"
  for ort in "$arbeit/vorlage/$fall" "$arbeit/linux/$fall"; do
    mkdir -p "$ort"
    cp "${dos_treiber[@]}" "$ort/"
    dos_optionen "$ort/druck.opt" "$treiber" "$art" "$groesse" "$ausgabe"
  done
  declare -n liste=$folge
  dos_tasten "${liste[@]}" > "$arbeit/vorlage/$fall/TASTEN.BIN"
  befehle+=("cd \\$fall"
            "C:\\HELFER.COM MERKE C:\\$fall\\VOR.BIN"
            "C:\\HELFER.COM TASTEN C:\\$fall\\TASTEN.BIN"
            "if errorlevel 1 echo $fall tasten >> C:\\ERGEBNIS.TXT"
            "C:\\BALKOMAT.EXE"
            "if errorlevel 1 echo $fall status >> C:\\ERGEBNIS.TXT"
            "if not errorlevel 1 echo $fall ende >> C:\\ERGEBNIS.TXT"
            "C:\\HELFER.COM PRUEFE C:\\$fall\\VOR.BIN"
            "if errorlevel 1 echo $fall bild >> C:\\ERGEBNIS.TXT")
  [ "$datei" != - ] || continue
  "$bau/tests/balkotests" --szenario "$arbeit/linux/$fall" "$arbeit/vorlage/$fall/TASTEN.BIN" "$arbeit/linux/$fall.aus"
  # The scenario's head: pauses, then whether the program ended by itself.
  [ "$(od -An -t d4 -j 4 -N 4 "$arbeit/linux/$fall.aus" | tr -d ' ')" = 1 ] || falsch "$fall: Linux build did not end"
  soll="$arbeit/linux/$fall/${datei,,}"
  if [ "$datei" = DRUCK.OPT ]; then
    # The data path stored at bytes 64 to 127 is the folder of each system.
    dd if=/dev/zero of="$soll" bs=1 seek=64 count=64 conv=notrunc status=none
    printf 'C:\\%s' "$fall" | dd of="$soll" bs=1 seek=64 conv=notrunc status=none
  fi
  [ "$(stat -c %s "$soll")" -gt 200 ] || falsch "$fall: the Linux build wrote no $datei"
done

for cpu in 8086 80186; do
  cp "$bau/dos/$cpu/BALKOMAT.EXE" "$c/"
  # Each program in fresh folders.
  rm -f "$c/ERGEBNIS.TXT"
  for f in "${faelle[@]}"; do rm -rf "${c:?}/${f%% *}"; cp -r "$arbeit/vorlage/${f%% *}" "$c/"; done
  status=0
  # A batch file: DOSBox cuts a long [autoexec] short.
  printf '%s\r\n' "${befehle[@]}" > "$c/LAUF.BAT"
  dosbox_lauf "$c" 120 'call C:\LAUF.BAT' || status=$?
  [ "$status" = 0 ] || falsch "$cpu: DOSBox ended with $status (124: it hung)"
  soll=$(for f in "${faelle[@]}"; do echo "${f%% *} ende"; done)
  ist=$(tr -d '\r' < "$c/ERGEBNIS.TXT" 2>/dev/null | sed 's/ *$//' || true)
  [ "$ist" = "$soll" ] || falsch "$cpu: the runs said: $(echo $ist)"
  for f in "${faelle[@]}"; do
    read -r fall _ _ _ _ _ datei <<< "$f"
    # Nothing beside what was there and what the run writes.
    neu=$(cd "$c/$fall" && ls | grep -Evi '^(escp24\.drv|escp9\.drv|pcl5\.drv|druck\.opt|tasten\.bin|vor\.bin)$' || true)
    [ "$neu" = "$(grep -x DRUCK.DAT <<< "$datei" || true)" ] || falsch "$cpu $fall: the run left: $(echo $neu)"
    [ "$datei" != - ] || continue
    ist=$(cd "$c/$fall" && ls | grep -ix "$datei" || true)
    if [ -n "$ist" ] && cmp -s "$c/$fall/$ist" "$arbeit/linux/$fall/${datei,,}"; then
      echo "$cpu $fall: $datei as on Linux ($(stat -c %s "$c/$fall/$ist") bytes)"
    else
      falsch "$cpu $fall: $datei differs from the Linux build's: $(cmp "$c/$fall/$ist" "$arbeit/linux/$fall/${datei,,}" 2>&1)"
    fi
  done
done
[ "$fehler" = 0 ] && echo "the real DOS programs: passed"
exit "$fehler"
