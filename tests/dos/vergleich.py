#!/usr/bin/env python3
"""The results of the scenarios (tests/dos/szenarien.sh) compared, and read.
    vergleich.py ERGEBNIS       the records of one result file of
                                platform/skript_datei.c as text
    vergleich.py --ordner A PFAD_A B PFAD_B
                                the scenario folders A and B (the same scenario
                                run on two systems, in working directories
                                PFAD_A and PFAD_B of the same length): every
                                file they hold, names without regard to case,
                                byte for byte, where each system's working
                                directory stands masked; the first difference
                                of each file is shown. Status 1 on any. The
                                progress lines of long jobs (Z) are shown
                                where they differ, not compared.
"""
import os
import sys

ZELLEN = 25 * 80 * 2


def records(daten):
    i = 0
    while i < len(daten):
        art = chr(daten[i])
        if art == 'B':
            yield 'B', daten[i + 1:i + 1 + ZELLEN + 2]
            i += 1 + ZELLEN + 2
        elif art in 'ZP':
            yield art, daten[i + 1:i + 81]
            i += 81
        elif art == 'E':
            yield 'E', daten[i + 1:i + 2]
            i += 2
        else:
            yield '?', daten[i:]
            return


def text(art, b):
    if art == 'B':
        zeilen = [b[y * 160:(y + 1) * 160:2].decode('cp437') for y in range(25)]
        return 'picture, cursor at %d,%d\n' % (b[ZELLEN], b[ZELLEN + 1]) + '\n'.join('|' + z + '|' for z in zeilen)
    if art in 'ZP':
        return {'Z': 'progress', 'P': 'pause'}[art] + ': |' + b.decode('cp437') + '|'
    if art == 'E':
        return 'end: ' + ('the program returned' if b[:1] == b'\x01' else 'the keys ran out')
    return 'unreadable: %d bytes' % len(b)


def maskiert(daten, pfad):
    """The working directory, as the program wrote it, made #s."""
    for p in {pfad, pfad.upper()}:
        daten = daten.replace(p.encode('cp437'), b'#' * len(p))
    return daten


def record_maskiert(art, b, pfad):
    """The same in a record: in a picture each row's characters (every other
    byte of the cells)."""
    if art != 'B':
        return art, maskiert(b, pfad)
    b = bytearray(b)
    for y in range(25):
        b[y * 160:(y + 1) * 160:2] = maskiert(bytes(b[y * 160:(y + 1) * 160:2]), pfad)
    return art, bytes(b)


def dateien(ordner):
    return {n.upper(): os.path.join(ordner, n) for n in os.listdir(ordner) if not n.upper().startswith('T')
            or not n.upper().endswith('.BIN')}


def ordner_vergleichen(a, pfad_a, b, pfad_b):
    da, db = dateien(a), dateien(b)
    gleich = True
    for name in sorted(set(da) | set(db)):
        if name not in da or name not in db:
            print('%s: only in %s' % (name, a if name in da else b))
            gleich = False
            continue
        x, y = open(da[name], 'rb').read(), open(db[name], 'rb').read()
        if name.startswith('E') and name.endswith('.BIN'):
            ra = [record_maskiert(art, r, pfad_a) for art, r in records(x)]
            rb = [record_maskiert(art, r, pfad_b) for art, r in records(y)]
            # The progress of a long job steps as the system's blocks and
            # memory let it (a copy's block, the sort's budget): shown, not
            # compared.
            za, zb = [r for r in ra if r[0] == 'Z'], [r for r in rb if r[0] == 'Z']
            ra, rb = [r for r in ra if r[0] != 'Z'], [r for r in rb if r[0] != 'Z']
            if za != zb:
                print('%s: the progress in %d and %d steps (not compared)' % (name, len(za), len(zb)))
            if ra == rb:
                continue
            gleich = False
            n = next(i for i in range(max(len(ra), len(rb))) if i >= len(ra) or i >= len(rb) or ra[i] != rb[i])
            print('%s: record %d differs' % (name, n + 1))
            for seite, r in ((a, ra), (b, rb)):
                print('--- %s:\n%s' % (seite, text(*r[n]) if n < len(r) else '(none)'))
        else:
            x, y = maskiert(x, pfad_a), maskiert(y, pfad_b)
            if x == y:
                continue
            gleich = False
            n = next(i for i in range(max(len(x), len(y))) if i >= len(x) or i >= len(y) or x[i] != y[i])
            print('%s: %d and %d bytes, the first difference at byte %d' % (name, len(x), len(y), n))
    return gleich


def main():
    if sys.argv[1] == '--ordner':
        sys.exit(0 if ordner_vergleichen(*sys.argv[2:6]) else 1)
    for art, b in records(open(sys.argv[1], 'rb').read()):
        print(text(art, b))


main()
