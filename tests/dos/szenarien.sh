#!/usr/bin/env bash
# The end-to-end scenarios of tests/dos/szenarien.cpp run twice: on Linux by
# the scripted back end on files (platform/skript_datei.c built by g++), and
# under DOSBox by the same back end built by bcc with the core, for the 8086
# and for the 80186. The files each run leaves (DRUCK.DAT, the options, the
# sorted and copied files, its screens and outcome) must be the same, byte
# for byte, names without regard to case; the working directory, which each
# system writes in its own way, is masked where it appears (the two have the
# same length).
#   tests/dos/szenarien.sh [--gross] [BAU]
# --gross: the scenarios of the largest inputs (29,999 records) instead; DOSBox
# then has 900 seconds a build rather than 240 (DOS_ZEIT sets either).
# NUR=TEXT keeps only the scenarios whose name holds TEXT (NUR=sort: the sorts).
set -euo pipefail
cd "$(dirname "$0")/../.."
auswahl=""
zeit=240
if [ "${1:-}" = "--gross" ]; then auswahl=gross; zeit=900; shift; fi
bau=$(realpath "${1:-build}")
quellen=$PWD
. tests/dos/dosbox.sh
. tests/dos/szenarien_lauf.sh

cmake --build "$bau" --target balkoskriptdatei balkoszenarien >/dev/null
scripts/kern8086 --plattform "$(sed 's/#.*//' tests/dos/skript.liste | xargs)" --ziel dosskript "$bau" >/dev/null

arbeit=$(mktemp -d /tmp/bzXXXXXX)
trap '[ -n "${BEHALTEN:-}" ] || rm -rf "$arbeit"' EXIT
linux="$arbeit"
# The DOS working directories C:\P\Snn as long as the Linux ones: P made of
# parts of at most eight characters.
rest=$((${#linux} - 3))
p=""
while [ "$rest" -gt 8 ]; do
  if [ "$rest" -ge 10 ]; then teil=8; else teil=4; fi
  p+="$(printf 'D%.0s' $(seq "$teil"))\\"
  rest=$((rest - teil - 1))
done
p+="$(printf 'D%.0s' $(seq "$rest"))"
host_p=$(echo "$p" | tr '\\' / | tr D d)

"$bau/tests/balkoszenarien" "$quellen" "$arbeit/vorlage" $auswahl
mapfile -t liste < "$arbeit/vorlage/LISTE.TXT"
rm "$arbeit/vorlage/LISTE.TXT"
if [ -n "${NUR:-}" ]; then
  mapfile -t liste < <(printf '%s\n' "${liste[@]}" | grep -F -- "$NUR")
fi

sekunden_seit() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }

start=$(date +%s.%N)
szenarien_laufen "$bau/tests/balkoskriptdatei" "$arbeit/vorlage" "$linux" "${liste[@]}"
echo "Linux: ${#liste[@]} scenarios in $(sekunden_seit "$start") s"

fehler=0
for cpu in 8086 80186; do
  c="$arbeit/dos$cpu"
  mkdir -p "$c/$host_p"
  cp "$bau/dosskript/$cpu/BALKOMAT.EXE" "$c/BALKOMAT.EXE"
  befehle=()
  for zeile in "${liste[@]}"; do
    read -r s laeufe _ <<< "$zeile"
    cp -r "$arbeit/vorlage/$s" "$c/$host_p/$s"
    befehle+=("CD \\$p\\$s")
    for l in $(seq "$laeufe"); do befehle+=("C:\\BALKOMAT.EXE T$l.BIN E$l.BIN"); done
  done
  start=$(date +%s.%N)
  dosbox_lauf "$c" "${DOS_ZEIT:-$zeit}" "${befehle[@]}" || { echo "DOSBox ($cpu) ended with $?"; fehler=1; }
  echo "DOS $cpu: ${#liste[@]} scenarios in $(sekunden_seit "$start") s"
  szenarien_vergleichen "$cpu" "$linux" "$linux" "$c/$host_p" "C:\\$p" "\\" "${liste[@]}" || fehler=1
done
[ "$fehler" = 0 ] && echo "scenarios on DOS equal to Linux: ${#liste[@]}, both builds"
exit "$fehler"
