#!/usr/bin/env bash
# CI: build the Debian package, install it, start the installed program in a
# copy of the sample directory under tmux, end it, remove the package.
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf build-paket
cmake -S . -B build-paket -G Ninja -DCMAKE_BUILD_TYPE=Release -DBALKO_TESTS=OFF >/dev/null
cmake --build build-paket
(cd build-paket && cpack -G DEB >/dev/null)
paket=$(ls build-paket/balkomat_*.deb)
echo "package: $paket"
dpkg -c "$paket" | awk '{print $6}' | grep -E 'bin/balkomat$|man1/balkomat.1|beispiel/druck.opt' >/dev/null
# The print service's library is loaded at run time: recommended, not required.
[[ $(dpkg-deb -f "$paket" Recommends) == *libcups2* ]] || { echo "libcups2 is not recommended"; exit 1; }
[[ $(dpkg-deb -f "$paket" Depends) != *libcups* ]] || { echo "libcups is a dependency"; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$PWD/$paket" </dev/null >/dev/null
trap 'apt-get remove -y -qq balkomat >/dev/null 2>&1 || true' EXIT
man -w balkomat >/dev/null
ordner=$(mktemp -d)
cp -r /usr/share/balkomat/beispiel/. "$ordner/"
sock="balkopaket-$$"
tmux -L "$sock" -u -f /dev/null new-session -d -s t -x 80 -y 25 \
  "cd '$ordner' && env LANG=C.UTF-8 TERM=xterm-256color /usr/bin/balkomat; echo ENDE-\$?; sleep 30"
warte_auf() {
  for _ in $(seq 50); do
    tmux -L "$sock" capture-pane -p -t t | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  tmux -L "$sock" capture-pane -p -t t; echo "no '$1' on the screen"; exit 1
}
warte_auf "EAN-Barcode-Drucker V1.3"
tmux -L "$sock" send-keys -t t Up Enter
warte_auf "ENDE-0"
tmux -L "$sock" kill-server
apt-get remove -y -qq balkomat </dev/null >/dev/null
trap - EXIT
! dpkg -s balkomat >/dev/null 2>&1 || { echo "package still installed"; exit 1; }
[ ! -e /usr/bin/balkomat ] || { echo "program left behind"; exit 1; }
rm -rf "$ordner"
echo "package installs, starts and removes cleanly"
