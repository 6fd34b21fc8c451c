/* The replace of a file on DOS on its own, for tests/dos/neufassung.sh:
 *   NEUFTEST R VERZ           the clean-up of a start in VERZ
 *   NEUFTEST W ZIEL A B ZAHL  ZIEL replaced ZAHL times, by A's bytes and B's
 *                             in turn (each replace a step of its own), so
 *                             that a stop at any moment hits some step. */
#include "platform/cbib.h"

#include "platform/files.h"

static int kopieren(FILE* aus, void* kontext) {
    int lesefehler;
    FILE* quelle = fopen((const char*)kontext, "rb");
    int gut = quelle && datei_inhalt_kopieren(quelle, aus, &lesefehler, NULL, NULL);
    if (quelle) fclose(quelle);
    return gut;
}

int main(int argc, char** argv) {
    int i, zahl;
    if (argc == 3 && argv[1][0] == 'R') return datei_reste_entfernen(argv[2]) < 0;
    if (argc != 6 || argv[1][0] != 'W') return 2;
    zahl = atoi(argv[5]);
    for (i = 0; i < zahl; ++i) {
        if (!datei_sicher_schreiben(argv[2], kopieren, argv[3 + i % 2], NULL)) return 1;
        fputs(".", stdout);
        fflush(stdout);
    }
    return 0;
}
