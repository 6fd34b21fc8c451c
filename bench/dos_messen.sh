#!/usr/bin/env bash
# The DOS programs' speed as a user meets it: each job of the table below runs
# in the real program (both builds of scripts/kern8086) under DOSBox at a
# fixed emulated speed, its keys in the BIOS keyboard buffer; the helper's
# stopwatch (tests/dos/helfer.c, HELFER UHR) reads the BIOS clock before and
# after. A job's figure is its run less the run that only starts and ends the
# program ("start and end"). Prints the figures; checks nothing.
#   bench/dos_messen.sh [BAU] [ZYKLEN...]     (default build/, 300 and 1000)
# DRUCK: the records of the file print (2000); SORTE: the records of each
# sort ("2000 29999"); BAUTEN: the builds ("8086 80186"); NUR=TEXT keeps
# only the jobs whose name holds TEXT. DOS_ZEIT: the seconds DOSBox has for
# one job (20000). PROFIL=N: each job runs under the
# helper's sampler (HELFER PROFIL) and its N busiest functions follow its
# figure (bench/dos_profil.py; the sampling costs the job about 2 %).
set -euo pipefail
cd "$(dirname "$0")/.."
bau=$(realpath "${1:-build}")
shift || true
zyklen=("$@")
[ ${#zyklen[@]} -gt 0 ] || zyklen=(300 1000)
druck=${DRUCK:-2000}
read -r -a sorte <<< "${SORTE:-2000 29999}"
read -r -a bauten <<< "${BAUTEN:-8086 80186}"
. tests/dos/dosbox.sh
dos_arbeitsordner messen
c="$arbeit/c"
mkdir -p "$c"
bcc -ansi -Md -O -I. -o "$c/HELFER.COM" tests/dos/helfer.c

ende=(LI AUF RET)  # "Ende" from the "Drucken" or "Datei" pull-down's neighbour
#      job                                  data   keys
jobs=("start and end|-|RE ${ende[*]}"
      "test print, 1 row of 3|-|RE RET PGDN ${ende[*]}"
      "direct entry, 100 labels|-|RE AB RET PGDN PGDN ${ende[*]}"
      "print of $druck dBASE records|$druck|RE AB AB RET gross.dbf RET RET AB AB RET AB RET ESC PGDN ${ende[*]}")
for n in "${sorte[@]}"; do jobs+=("sort of $n dBASE records|$n|AB AB RET gross.dbf RET RET RET RET 1 RET RE ${ende[*]}"); done
if [ -n "${NUR:-}" ]; then
  behalten=("${jobs[0]}")
  for j in "${jobs[@]:1}"; do [[ "${j%%|*}" != *"$NUR"* ]] || behalten+=("$j"); done
  jobs=("${behalten[@]}")
fi

# Each job in a folder of its own, J0, J1, ..., with its batch file: each runs
# in a DOSBox of its own, so that the helpers that stay resident are the
# job's only.
for i in "${!jobs[@]}"; do
  IFS='|' read -r _ daten keys <<< "${jobs[$i]}"
  d="$c/J$i"
  mkdir -p "$d"
  cp beispiel/*.drv "$d/"
  dos_optionen "$d/DRUCK.OPT" escp24.drv 0 1 5 3 100
  # shellcheck disable=SC2086
  dos_tasten $keys > "$d/TASTEN.BIN"
  befehle=("@echo off" "cd \\J$i" "C:\\HELFER.COM TASTEN C:\\J$i\\TASTEN.BIN" "C:\\HELFER.COM UHR C:\\J$i\\VOR.TXT")
  [ -z "${PROFIL:-}" ] || befehle+=("C:\\HELFER.COM PROFIL")
  befehle+=("C:\\BALKOMAT.EXE" "C:\\HELFER.COM UHR C:\\J$i\\NACH.TXT")
  [ -z "${PROFIL:-}" ] || befehle+=("C:\\HELFER.COM PROFILAUS C:\\J$i\\PROFIL.BIN")
  printf '%s\r\n' "${befehle[@]}" > "$d/LAUF.BAT"
done

for cpu in "${bauten[@]}"; do
  for z in "${zyklen[@]}"; do
    cp "$bau/dos/$cpu/BALKOMAT.EXE" "$c/"
    rm -f "$c"/J*/VOR.TXT "$c"/J*/NACH.TXT "$c"/J*/PROFIL.BIN "$c"/J*/DRUCK.DAT
    # The table anew for every build and speed: a sort leaves it sorted,
    # and a sorted table is sorted faster.
    for i in "${!jobs[@]}"; do
      IFS='|' read -r _ daten _ <<< "${jobs[$i]}"
      [ "$daten" = - ] || dos_tabelle "$c/J$i/GROSS.DBF" "$daten"
    done
    for i in "${!jobs[@]}"; do
      DOS_ZYKLEN="fixed $z" dosbox_lauf "$c" "${DOS_ZEIT:-20000}" "call C:\\J$i\\LAUF.BAT" || echo "J$i: DOSBox ended with $?"
    done
    echo "== $cpu, cycles=fixed $z (seconds by the BIOS clock)"
    leer=""
    for i in "${!jobs[@]}"; do
      IFS='|' read -r name _ _ <<< "${jobs[$i]}"
      mapfile -t uhr < <(cat "$c/J$i/VOR.TXT" "$c/J$i/NACH.TXT" 2>/dev/null | tr -d '\r' || true)
      if [ ${#uhr[@]} != 2 ]; then
        printf '  %-36s %s\n' "$name" "no figure"
        continue
      fi
      ticks=$((uhr[1] - uhr[0]))
      [ -n "$leer" ] || leer=$ticks
      [ "$i" = 0 ] || ticks=$((ticks - leer))
      awk -v n="$name" -v t="$ticks" 'BEGIN { printf "  %-36s %8.2f\n", n, t / 18.2065 }'
      [ -z "${PROFIL:-}" ] || python3 bench/dos_profil.py "$c/J$i/PROFIL.BIN" "$bau/dos/$cpu/kern.map" "$PROFIL"
    done
  done
done
