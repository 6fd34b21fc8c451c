# What the runs of the scenarios of tests/dos/szenarien.cpp share (sourced).
# ZEILE is a line of their LISTE.TXT: "FOLDER RUNS NAME".

# Each scenario copied from VORLAGE into ZIEL and run there by PROGRAMM, a
# scripted build of the core on Linux (platform/skript_datei.c).
#   szenarien_laufen PROGRAMM VORLAGE ZIEL ZEILE...
szenarien_laufen() {
  local programm=$1 vorlage=$2 ziel=$3 zeile s laeufe l
  shift 3
  for zeile in "$@"; do
    read -r s laeufe _ <<< "$zeile"
    cp -r "$vorlage/$s" "$ziel/$s"
    for l in $(seq "$laeufe"); do
      (cd "$ziel/$s" && "$programm" "T$l.BIN" "E$l.BIN") || echo "$programm: $s run $l ended with $?"
    done
  done
}

# The folders each scenario left in A (working directories PFAD_A/FOLDER) and
# in B (PFAD_B/FOLDER) compared by tests/dos/vergleich.py; a difference is
# shown under the label WAS. Status 1 on any.
#   szenarien_vergleichen WAS A PFAD_A B PFAD_B TRENNER ZEILE...
# TRENNER is the separator of PFAD_B's folders ("/" or "\\").
szenarien_vergleichen() {
  local was=$1 a=$2 pfad_a=$3 b=$4 pfad_b=$5 trenner=$6 zeile s name ausgabe fehler=0
  shift 6
  for zeile in "$@"; do
    read -r s _ name <<< "$zeile"
    if ! ausgabe=$(python3 tests/dos/vergleich.py --ordner "$a/$s" "$pfad_a/$s" "$b/$s" "$pfad_b$trenner$s"); then
      echo "FAIL ($was) $s $name:"
      echo "$ausgabe" | head -70
      fehler=1
    elif [ -n "$ausgabe" ]; then
      echo "($was) $s $name: $ausgabe"
    fi
  done
  return "$fehler"
}
