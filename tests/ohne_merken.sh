#!/usr/bin/env bash
# The renderers as they run on DOS, keeping no passes and rows to send them
# again (the core built with REIHEN_MERKEN 0), against the normal build: every
# scenario of tests/dos/szenarien.cpp runs with both scripted programs, and
# every file each leaves (the printer stream first of all) and every screen
# must be the same byte for byte.
#   tests/ohne_merken.sh BALKOMAT QUELLEN BAU
set -euo pipefail
quellen=$2
bau=$(realpath "$3")
cd "$quellen"
. tests/dos/szenarien_lauf.sh

arbeit=$(mktemp -d /tmp/omXXXXXX)
trap 'rm -rf "$arbeit"' EXIT
"$bau/tests/balkoszenarien" "$quellen" "$arbeit/vorlage"
mapfile -t liste < "$arbeit/vorlage/LISTE.TXT"
mkdir "$arbeit/mit" "$arbeit/ohn"
szenarien_laufen "$bau/tests/balkoskriptdatei" "$arbeit/vorlage" "$arbeit/mit" "${liste[@]}"
szenarien_laufen "$bau/tests/balkoskriptdatei_ohne_merken" "$arbeit/vorlage" "$arbeit/ohn" "${liste[@]}"
szenarien_vergleichen "ohne Merken" "$arbeit/mit" "$arbeit/mit" "$arbeit/ohn" "$arbeit/ohn" / "${liste[@]}"
echo "scenarios without the kept passes and rows equal to the normal build: ${#liste[@]}"
