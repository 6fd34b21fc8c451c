#!/usr/bin/env bash
# The DOS file layer (platform/dos_dateien.c) under DOSBox: searches, the
# kinds of names, lengths, the read-only attribute, deletes, folders, the
# same file under two names, names DOS would cut, a drive that is not there
# (tests/dos/dateien.c).
#   tests/dos/dateien.sh [BAUVERZEICHNIS]   (after scripts/kern8086)
set -euo pipefail
cd "$(dirname "$0")/../.."
bau=$(realpath "${1:-build}")
. tests/dos/dosbox.sh
dos_arbeitsordner dateien
c="$arbeit/c"
mkdir -p "$c"
# The files on a FAT floppy image, where DOS keeps the attributes (a folder
# of the host as drive C: has no read-only attribute).
bild="$arbeit/a.img"
mkfs.fat -C "$bild" 1440 >/dev/null
mmd -i "$bild" ::PROBE ::PROBE/SUB
for datei in A.TXT:12345 B.DBF:b C.TXT:c 'A!B.TXT:!' A_B.TXT:_; do
  printf '%s' "${datei#*:}" > "$arbeit/${datei%%:*}"
  mcopy -i "$bild" "$arbeit/${datei%%:*}" "::PROBE/${datei%%:*}"
done
mattrib -i "$bild" +r ::PROBE/B.DBF
bcc_programm "$bau" tests/dos/dateien.c "$c/DATEIEN.COM" platform_dos_dateien platform_hilfen
dosbox_lauf "$c" 60 "imgmount a \"$bild\" -t floppy" 'a:' 'cd \PROBE' 'C:\DATEIEN.COM'
soll='arbeitsverzeichnis A:\PROBE
suchen_alle 5
suchen_dbf 1
gefunden B.DBF
suchen_hoechstens_1 1
ist_datei_a 1
ist_datei_sub 0
ist_datei_nul 0
ist_verzeichnis_sub 1
ist_verzeichnis_wurzel 1
existiert_nix 0
geraet_prn 1
geraet_a 0
laenge_a 5
laenge_nix -1
schreibbar_a 1
schreibbar_b 0
lesbar_b 1
entfernen_b 0
noch_da_b 1
entfernen_c 1
noch_da_c 0
entfernen_sub 0
ordner_da_sub 1
ordner_da_nix 0
ordner_da_wurzel 1
ordner_da_hier 1
gleich_a 1
gleich_ab 0
oeffnen_nul 0
oeffnen_a 1
oeffnen_ausrufezeichen 0
oeffnen_wie_ausrufezeichen 0
oeffnen_unterstrich 1
laufwerk_q 0
laufwerk_q_ordner 0'
ist=$(tr -d '\r' < "$c/ERGEBNIS.TXT")
if [ "$ist" != "$soll" ]; then
  diff <(echo "$soll") <(echo "$ist") || true
  echo "FAIL: the DOS file layer"
  exit 1
fi
echo "the DOS file layer: passed"
