#!/usr/bin/env bash
# The Windows program: cross-built with MinGW-w64 into build-win/, the whole
# test suite run as Windows programs under Wine, then the zip packed.
# Installs nothing: the packages are listed in .ci/packages.d/windows.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

fehlend=()
for paket in $(sed 's/#.*//' .ci/packages.d/windows.txt); do
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  echo "windows.sh: missing packages: ${fehlend[*]} (see .ci/packages.d/windows.txt)" >&2
  exit 1
fi

cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DBALKO_WERROR=ON >/dev/null
cmake --build build-win

# A Wine of its own for this run: no display, no questions, no add-ons to
# fetch, nothing left behind.
WINEPREFIX=$(mktemp -d /tmp/balkowine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# One server for all test processes, rather than one started per test.
wineserver -p
timeout 300 wineboot -i </dev/null >/dev/null 2>&1

# The shell-script tests drive the terminal back end under tmux, which the
# Windows program does not have.
ausnahmen=$(find tests -maxdepth 1 -name '*.sh' -printf '%f\n' | sed 's/\.sh$//' | paste -sd'|')
ctest --test-dir build-win -j"$(nproc)" --output-on-failure --timeout 600 \
  ${ausnahmen:+-E "^(${ausnahmen})\$"} </dev/null

# PRN through Wine's spooler to a print service of the test's own; status 77
# where that cannot be started (no cupsd, not root).
druck=0
bash tests/druckdienst_test.sh build-win/balkomat.exe . build-win </dev/null || druck=$?
[ "$druck" -eq 0 ] || [ "$druck" -eq 77 ] || exit "$druck"

(cd build-win && cpack -G ZIP >/dev/null)
# The zip as its users meet it: layout, texts, a start by double-click.
bash tests/windows/zip.sh build-win
ls -l build-win/balkomat-*-win64.zip
