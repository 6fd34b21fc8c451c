#!/usr/bin/env bash
# What the DOS program refuses, and that it says why, under DOSBox:
# - each printer state that is not "ready" of the port that is to print, as
#   the BIOS gives it (the helper's HELFER DRUCKER answers interrupts 17h
#   and 14h with chosen states and sets which ports the BIOS data area
#   holds): LPT1 and LPT2 each asked as itself, COM ports by their line
#   status, a port that is not there;
# - a name that DOS would cut to 8.3, and a drive that is not there;
# - a sort of a CSV file beyond 29,999 records, and a print of one that holds
#   only its first line, both as soon as the file is chosen;
# - a copy and a print into DRUCK.DAT onto a full disk (a floppy image with
#   one cluster free), with the reason;
# in the scripted build (tests/dos/skript.liste), whose pauses show the
# messages (tests/dos/vergleich.py);
# - a driver of a label printer, which DOS has no renderer for;
# - Esc stops a file print also behind another waiting key, in the real
#   program (keys in the BIOS buffer, tests/dos/helfer.c).
#   tests/dos/meldungen.sh [BAUVERZEICHNIS]   (after scripts/kern8086)
set -euo pipefail
cd "$(dirname "$0")/../.."
bau=$(realpath "${1:-build}")
. tests/dos/dosbox.sh
dos_arbeitsordner meldungen
fehler=0
falsch() { echo "FAIL: $*"; fehler=1; }
scripts/kern8086 --plattform "$(sed 's/#.*//' tests/dos/skript.liste | xargs)" --ziel dosskript "$bau" >/dev/null
c="$arbeit/c"
mkdir -p "$c"
bcc -ansi -Md -O -I. -o "$c/HELFER.COM" tests/dos/helfer.c
cp "$bau/dosskript/8086/BALKOMAT.EXE" "$c/SKRIPT.EXE"
cp "$bau/dos/8086/BALKOMAT.EXE" "$c/"

probe="RE RET PGDN"
lang="Name zu lang für DOS (8.3) !"
# DOSBox's COM1 takes no bytes: a job that passes the test there ends with
# the close's message.
#       case  LPT1 LPT2 COM1 COM2  output keys  the messages of the pauses ("-": none)
faelle=("P1   90 00 60 60  1  $probe|-"
        "P2   00 90 60 60  1  $probe|Drucker nicht bereit ! (Status 00h)"
        "P3   30 90 60 60  0  $probe|Drucker nicht bereit ! (Status 30h)"
        "P4   10 90 60 60  1  $probe|Drucker nicht bereit ! (Status 10h)"
        "P5   C8 90 60 60  1  $probe|Drucker nicht bereit !"
        "P6   18 90 60 60  1  $probe|Drucker nicht bereit !"
        "P7   38 90 60 60  1  $probe|Kein Papier im Drucker !"
        "L1   00 90 60 60  2  $probe|-"
        "L2   90 -- 60 60  2  $probe|Schnittstelle nicht vorhanden !"
        "S1   00 00 60 E0  3  $probe|Fehler beim Schließen der Ausgabe-Datei"
        "S2   00 00 60 E0  4  $probe|Drucker nicht bereit ! (Status E0h)"
        "S3   90 90 60 --  4  $probe|Schnittstelle nicht vorhanden !"
        "D1   00 -- -- --  5  $probe|-"
        "N1   90 90 60 60  5  RET artikel.txt RET artikelkopie2.txt RET|$lang"
        "N2   90 90 60 60  5  RE AB AB RET artikelliste.txt RET|$lang"
        "N3   90 90 60 60  5  RET artikel.txt RET kopie\\unterordnerlang\\a.txt RET|$lang"
        "N4   90 90 60 60  5  AB AB AB RET q:\\ RET|Kann ich nicht finden !"
        "C1   90 90 60 60  5  AB AB RET mehr.csv RET|Nicht sortiert: die Datei hat mehr als 29999 Sätze !"
        "C2   90 90 60 60  5  AB AB RET genug.csv RET|-"
        "C3   90 90 60 60  5  RE AB AB RET kopf.csv RET|Die Datei enthält keine Sätze !"
        "C4   90 90 60 60  5  RE AB AB RET eins.csv RET|-"
        "V1   90 90 60 60  5  RET gross.txt RET a:\\gross.txt RET|Nicht kopiert: der Datenträger ist voll !"
        "V2   90 90 60 60  5  RET klein.txt RET a:\\klein.txt RET|Nicht kopiert: der Datenträger ist voll !"
        "V3   90 90 60 60  5  $probe|Fehler beim Schließen der Ausgabe-Datei/der Datenträger ist voll"
        "Z1   90 90 60 60  5  $probe|Etikettendrucker nur unter Linux und Windows !")
befehle=("@echo off")
for f in "${faelle[@]}"; do
  read -r fall l1 l2 c1 c2 ausgabe keys <<< "${f%%|*}"
  mkdir -p "$c/$fall/KOPIE"
  cp "${dos_treiber[@]}" beispiel/artikel.txt "$c/$fall/"
  cp beispiel/artikel.txt "$c/$fall/ARTIKELL.TXT"  # what a cut name would print
  treiber=escp9.drv
  # A label printer's driver, whatever its place in the list.
  if [ "$fall" = Z1 ]; then treiber=zpl203.drv; cp beispiel/zpl203.drv "$c/$fall/"; fi
  dos_optionen "$c/$fall/DRUCK.OPT" "$treiber" 1 1 "$ausgabe"
  # shellcheck disable=SC2086
  dos_tasten $keys > "$c/$fall/T1.BIN"
  ort="cd \\$fall"
  [ "$fall" != V3 ] || ort="a:"  # the full floppy, which holds V3's options
  befehle+=("c:" "$ort" "C:\\HELFER.COM DRUCKER $l1 $l2 $c1 $c2" "C:\\SKRIPT.EXE C:\\$fall\\T1.BIN C:\\$fall\\E1.BIN")
done

# Esc behind another waiting key: the file print of 60 records stops as with
# Esc alone (which leaves DRUCK.DAT as it was, here none); with no Esc it
# prints them all.
drucken="RE AB AB RET gross.dbf RET RET AB AB RET AB RET ESC PGDN"
#      case keys waiting during the print
esc=("E1 ESC" "E2 x ESC" "E3 x")
for e in "${esc[@]}"; do
  read -r fall keys <<< "$e"
  mkdir -p "$c/$fall"
  cp "${dos_treiber[@]}" "$c/$fall/"
  dos_optionen "$c/$fall/DRUCK.OPT" escp9.drv 1 1 5
  dos_tabelle "$c/$fall/GROSS.DBF" 60
  # shellcheck disable=SC2086
  dos_tasten $drucken $keys LI AUF RET > "$c/$fall/TASTEN.BIN"
  # A DOSBox each: the key helper stays resident and must lie low.
  printf '%s\r\n' "@echo off" "cd \\$fall" "C:\\HELFER.COM TASTEN C:\\$fall\\TASTEN.BIN" \
    "if errorlevel 1 echo tasten > C:\\$fall\\STATUS.TXT" "C:\\BALKOMAT.EXE" \
    "if not errorlevel 1 echo ende > C:\\$fall\\STATUS.TXT" > "$c/$fall/LAUF.BAT"
done
# The CSV files: 30,000 records are one more than DOS sorts, 29,999 are
# sorted; no record after the first line is printed, one is.
csv() { python3 -c 'import sys; z = open("beispiel/artikel.csv", "rb").read().split(b"\r\n")
sys.stdout.buffer.write(b"\r\n".join(z[:1] + [z[1 + i % (len(z) - 2)] for i in range(int(sys.argv[1]))]) + b"\r\n")' "$1"; }
csv 30000 > "$c/C1/MEHR.CSV"
csv 29999 > "$c/C2/GENUG.CSV"
csv 0 > "$c/C3/KOPF.CSV"
csv 1 > "$c/C4/EINS.CSV"
# The full floppy: the options and driver of V3's print, and a file that
# leaves one cluster free; a copy larger than the buffers and one smaller.
bild="$arbeit/voll.img"
mkfs.fat -C "$bild" 360 >/dev/null
mcopy -i "$bild" "$c/V3/DRUCK.OPT" ::DRUCK.OPT
mcopy -i "$bild" beispiel/escp9.drv ::ESCP9.DRV
frei=$(mdir -i "$bild" :: | sed -n 's/^ *\([0-9 ]*\) bytes free.*/\1/p' | tr -d ' ')
head -c $((frei - 1024)) /dev/zero > "$arbeit/voll"
mcopy -i "$bild" "$arbeit/voll" ::VOLL
head -c 20000 /dev/urandom > "$c/V1/GROSS.TXT"
head -c 1500 /dev/urandom > "$c/V2/KLEIN.TXT"
printf '%s\r\n' "${befehle[@]}" > "$c/LAUF.BAT"
dosbox_lauf "$c" 120 "imgmount a \"$bild\" -t floppy" 'call C:\LAUF.BAT' || falsch "DOSBox ended with $? (124: it hung)"
for e in "${esc[@]}"; do
  fall=${e%% *}
  dosbox_lauf "$c" 60 "call C:\\$fall\\LAUF.BAT" || falsch "$fall: DOSBox ended with $? (124: it hung)"
  [ "$(tr -d '\r ' < "$c/$fall/STATUS.TXT" 2>/dev/null)" = ende ] || falsch "$fall: the program did not end by its keys"
done

for f in "${faelle[@]}"; do
  read -r fall _ _ _ _ ausgabe _ <<< "${f%%|*}"
  soll=${f#*|}
  ist=$(python3 tests/dos/vergleich.py "$c/$fall/E1.BIN" 2>/dev/null | sed -n 's/^pause: |\(.*\)|$/\1/p' | sed 's/^ *//; s/ *$//' | paste -sd '/' -)
  [ -n "$ist" ] || ist=-
  [ "$ist" = "$soll" ] || falsch "$fall: the pauses said \"$ist\", not \"$soll\""
done
# Nothing was made under a cut name.
for fall in N1 N2 N3; do
  neu=$(cd "$c/$fall" && ls | grep -Evi '^(escp24\.drv|escp9\.drv|pcl5\.drv|druck\.opt|artikel\.txt|artikell\.txt|kopie|t1\.bin|e1\.bin)$' || true)
  [ -z "$neu" ] || falsch "$fall: the refused name left $(echo $neu)"
done
# The full disk holds what it held.
[ "$(mdir -i "$bild" -b :: | tr '\n' ' ')" = "::/DRUCK.OPT ::/ESCP9.DRV ::/VOLL " ] ||
  falsch "the full disk: $(mdir -i "$bild" -b :: | tr '\n' ' ')"
groesse() { stat -c %s "$c/$1/DRUCK.DAT" 2>/dev/null || echo 0; }
[ "$(groesse E2)" = "$(groesse E1)" ] && [ "$(groesse E3)" -gt "$(groesse E1)" ] ||
  falsch "Esc: DRUCK.DAT of Esc alone $(groesse E1) bytes, behind x $(groesse E2), no Esc $(groesse E3)"
[ "$fehler" = 0 ] && echo "the DOS program's refusals: ${#faelle[@]} cases and Esc behind a key, passed"
exit "$fehler"
