#!/usr/bin/env bash
# The Windows tests' start under Wine (tests/windows/teststart.sh) tries again
# only a start that ended with status 1 and no output; everything else keeps
# its first status and output. A stand-in for Wine plays a row of outcomes.
#   teststart_test.sh PROGRAM SOURCES BUILD
set -u
quellen=$2
arbeit=$(mktemp -d /tmp/teststart-XXXXXX)
trap 'rm -rf "$arbeit"' EXIT
cat >"$arbeit/wine" <<'ENDE'
#!/usr/bin/env bash
# Plays the next outcome of $AUSGAENGE: STATUS or STATUS:OUTPUT.
n=$(($(cat "$ZAEHLER" 2>/dev/null || echo 0) + 1))
echo "$n" >"$ZAEHLER"
ausgang=$(echo "$AUSGAENGE" | cut -d' ' -f"$n")
[[ $ausgang == *:* ]] && echo "${ausgang#*:}"
exit "${ausgang%%:*}"
ENDE
chmod +x "$arbeit/wine"

fehler=0
# outcomes | status | output | starts
while IFS='|' read -r ausgaenge status ausgabe starts; do
  rm -f "$arbeit/zaehler"
  echt=$(AUSGAENGE=$ausgaenge ZAEHLER=$arbeit/zaehler \
    bash "$quellen/tests/windows/teststart.sh" "$arbeit/wine" prog.exe 2>/dev/null)
  echter_status=$?
  echte_starts=$(cat "$arbeit/zaehler")
  if [ "$echter_status|$echt|$echte_starts" != "$status|$ausgabe|$starts" ]; then
    echo "outcomes '$ausgaenge': status|output|starts $echter_status|$echt|$echte_starts, expected $status|$ausgabe|$starts" >&2
    fehler=1
  fi
done <<'FAELLE'
0:ok|0|ok|1
1 0:ok|0|ok|2
1 1 1 0:ok|1||3
1:failed|1|failed|1
5|5||1
3:x 0:ok|3|x|1
FAELLE
exit "$fehler"
