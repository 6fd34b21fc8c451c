#!/usr/bin/env bash
# The sort key's assembler (platform/dos_schluessel.c) under DOSBox: the
# parts of a record, a NUL and a line feed in them, keys shorter and longer
# than the prefix; the merge of entries both ways, with a half empty and
# with equal prefixes; the tree of a merge of runs both ways, with equal
# keys and with none (tests/dos/schluessel.c).
#   tests/dos/schluessel.sh [BAUVERZEICHNIS]   (after scripts/kern8086)
set -euo pipefail
cd "$(dirname "$0")/../.."
bau=$(realpath "${1:-build}")
. tests/dos/dosbox.sh
dos_arbeitsordner schluessel
c="$arbeit/c"
mkdir -p "$c"
bcc_programm "$bau" tests/dos/schluessel.c "$c/SCHLUESS.COM" platform_dos_schluessel
dosbox_lauf "$c" 60 'C:\SCHLUESS.COM'
soll='fassen 0 41 42 43 46 47 41424346 47000000 heil
fassen 1 41 42 78 79 7a 00 00 41427879 7a000000 heil
fassen 2 41 0a 43 44 00 00 410a4344 00000000 heil
fassen 3 30 31 32 33 34 35 36 37 38 39 30313233 34353637 heil
fassen 4 5a 58 59 5a585900 00000000 heil
fassen 5 00000000 00000000 heil
teil 4 abcd
teil_leer 0
mischen aufsteigend 4 1 2 5 3 6 7 rufe 0
mischen absteigend 7 6 3 5 2 1 4 rufe 0
mischen links_leer 4 5 6 7 rufe 0
mischen rechts_leer 1 2 3 rufe 0
mischen gleich_nach_nummer 1 2 3 4 rufe 3
mischen gleich_links_zuerst 1 3 2 4 rufe 2
mischen gleich_absteigend 3 1 4 2 rufe 2
baum aufsteigend 4 3 1 0 2
baum absteigend 2 0 3 1 4
baum ohne_schluessel 2 3 0 1 4
baum drei 1 0 2
baum einer 0'
ist=$(tr -d '\r' < "$c/ERGEBNIS.TXT" 2>/dev/null || true)
if [ "$ist" != "$soll" ]; then
  diff <(echo "$soll") <(echo "$ist") || true
  echo "FAIL: the sort key's assembler"
  exit 1
fi
echo "the sort key's assembler: passed"
