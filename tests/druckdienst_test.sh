#!/usr/bin/env bash
# "PRN" through a print service of the test's own: a cupsd on a port of its
# own with its configuration, spool and state in a temporary folder, so that
# nothing of the machine's own print service is touched. One raw queue, the
# default, whose backend copies each job into a file; the scenarios of
# tests/druckdienst_test.cpp (the suite Druckdienst) then print through the
# menu. Arguments: the program, the source folder, the build folder. With the
# Windows build's folder the Windows test program runs under the Wine that
# .ci/windows.sh prepared, and its spooler passes the job on to this server.
# Exit status 77 (skipped) where there is no cupsd or the test is not root.
set -euo pipefail
bau=$3
PATH=$PATH:/usr/sbin:/sbin

ueberspringen() { echo "SKIP: $*"; exit 77; }
command -v cupsd >/dev/null || ueberspringen "no cupsd (Debian package cups-daemon)"
command -v lpadmin >/dev/null || ueberspringen "no lpadmin (Debian package cups-client)"
[ "$(id -u)" -eq 0 ] || ueberspringen "cupsd runs as root only"

ordner=$(mktemp -d /tmp/balkodruck-XXXXXX)
dienst=
aufraeumen() {
  if [ -n "$dienst" ]; then
    kill "$dienst" 2>/dev/null || true
    wait "$dienst" 2>/dev/null || true
  fi
  rm -rf "$ordner"
}
trap aufraeumen EXIT
trap 'exit 1' INT TERM HUP

# The server's programs: its own backend folder, the daemon's helpers from
# the installed service.
mkdir -p "$ordner"/{bin/backend,etc,spool/tmp,cache,state,log,heim}
ln -s /usr/lib/cups/daemon "$ordner/bin/daemon"
ln -s /usr/lib/cups/notifier "$ordner/bin/notifier"
# Run as root by the server (mode 700); without arguments it names its device.
cat >"$ordner/bin/backend/balkotest" <<'EOF'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct balkotest "Unknown" "BALKOMAT test printer"'; exit 0; fi
ziel=${DEVICE_URI#*:}
if [ -n "$6" ]; then cat "$6" >"$ziel"; else cat >"$ziel"; fi
EOF
chmod 700 "$ordner/bin/backend/balkotest"

cat >"$ordner/etc/cups-files.conf" <<EOF
ServerRoot $ordner/etc
ServerBin $ordner/bin
RequestRoot $ordner/spool
TempDir $ordner/spool/tmp
CacheDir $ordner/cache
StateDir $ordner/state
ErrorLog $ordner/log/error_log
AccessLog $ordner/log/access_log
PageLog $ordner/log/page_log
EOF

# A server on a free port: one that is taken makes cupsd end, and the next is tried.
starten() {
  port=$((20000 + RANDOM % 40000))
  cat >"$ordner/etc/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
# Job records go to disk at once: the Windows run looks a job name up there.
DirtyCleanInterval 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cupsd -f -c "$ordner/etc/cupsd.conf" -s "$ordner/etc/cups-files.conf" >>"$ordner/log/cupsd" 2>&1 &
  dienst=$!
  for _ in $(seq 100); do
    kill -0 "$dienst" 2>/dev/null || break
    lpstat -h "127.0.0.1:$port" -r 2>/dev/null | grep -q "is running" && return 0
    sleep 0.1
  done
  kill "$dienst" 2>/dev/null || true
  wait "$dienst" 2>/dev/null || true
  dienst=
  return 1
}
for _ in 1 2 3 4 5; do starten && break; done
[ -n "$dienst" ] || { echo "FAIL: cupsd did not start"; cat "$ordner/log/cupsd" "$ordner/log/error_log" 2>/dev/null; exit 1; }

# libcups of the program and of the tools asks this server only, and no
# default of the user's or of the environment stands in for the server's.
export CUPS_SERVER="127.0.0.1:$port" HOME="$ordner/heim" BALKO_DRUCKDIENST="$ordner" BALKO_DRUCKDIENST_PID="$dienst"
unset LPDEST PRINTER

# The queue as the suite expects it at its start; the Linux suite makes it
# anew for each test.
lpadmin -p balko -E -v "balkotest:$ordner/auftrag.bin" -o printer-is-shared=false
lpadmin -d balko

if [ -f "$bau/tests/balkotests.exe" ]; then
  BALKO_DRUCKDIENST=$(winepath -w "$ordner")
  pruefer=(wine "$bau/tests/balkotests.exe")
else
  pruefer=("$bau/tests/balkotests")
fi
status=0
"${pruefer[@]}" --gtest_filter='Druckdienst.*' </dev/null || status=$?
# Wine's spooler gives no job list to the test: the job's name is looked up
# in the server's record of the job.
if [ "$status" -eq 0 ] && [ -f "$bau/tests/balkotests.exe" ]; then
  grep -aqF "BALKOMAT Probedruck" "$ordner"/spool/c* || { echo "FAIL: no job named 'BALKOMAT Probedruck'"; status=1; }
fi
if [ "$status" -ne 0 ]; then
  echo "--- server log:"
  cat "$ordner/log/error_log" 2>/dev/null || true
fi
exit "$status"
