#!/usr/bin/env python3
# Where a DOS program spent its time: the samples that tests/dos/helfer.c
# (HELFER PROFIL ... HELFER PROFILAUS DATEI) took of its code addresses,
# summed by the function of the link map (scripts/kern8086's kern.map) that
# holds each 16-byte step. A step that two functions share counts for the
# first.
#   bench/dos_profil.py PROFIL.BIN KERN.MAP [ZEILEN]
import bisect
import collections
import struct
import sys

daten = open(sys.argv[1], "rb").read()
ziel, draussen = struct.unpack_from("<HH", daten, 0)
fach = struct.unpack_from("<4096H", daten, 6)
marken = []
for zeile in open(sys.argv[2]):
    t = zeile.split()
    if len(t) >= 4 and t[2] == "0":  # segment 0: the code
        marken.append((int(t[3], 16), t[0] + ":" + t[1]))
marken.sort()
anfaenge = [a for a, _ in marken]
summe = collections.Counter()
for i, n in enumerate(fach):
    if n:
        k = bisect.bisect_right(anfaenge, i * 16) - 1
        summe[marken[k][1] if k >= 0 else "?"] += n
gesamt = sum(fach) + draussen
print("    samples %d, outside the program (DOS, BIOS) %.1f%%" % (gesamt, 100.0 * draussen / max(gesamt, 1)))
for name, n in summe.most_common(int(sys.argv[3]) if len(sys.argv) > 3 else 15):
    print("    %5.1f%%  %s" % (100.0 * n / gesamt, name))
