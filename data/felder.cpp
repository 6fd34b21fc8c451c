// The three chosen fields of a record: from a CSV file by its reader, from a
// table or an ASCII file at their fixed places.
#include "data/satz.h"

#include "data/csv.h"
#include "data/data.h"

int satz_unbrauchbar = 0;

// The length of chosen field i (0 to 2): the entry of the lengths table that
// `wal` names; a number outside the table names no field.
static int16 gewaehlte_laenge(int i) {
    int nummer = wal[i];
    if (nummer < 1 || nummer > feldzahl_max) return 0;
    return dbflaenge[nummer - 1];
}

void felder_lesen(dateipos offset, char* nummer, char* preis, char* menge_text) {
    satz_unbrauchbar = 0;
    if (dz_csv) {
        satz_unbrauchbar = !csv_felder(offset, nummer, preis, menge_text);
        return;
    }
    dzfeld(offset + nrpos, (dateipos)(gewaehlte_laenge(0)), nummer, feldraum);
    dzfeld(offset + preispos, (dateipos)(gewaehlte_laenge(1)), preis, feldraum);
    dzfeld(offset + mengepos, (dateipos)(gewaehlte_laenge(2)), menge_text, feldraum);
}
