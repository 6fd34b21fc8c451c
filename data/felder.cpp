// The three chosen fields of a record: from a CSV file by its reader, from a
// table or an ASCII file at their fixed places.
#include "data/satz.h"

#include "data/csv.h"
#include "data/data.h"

// The length of chosen field i (0 to 2): the entry of the lengths table that
// `wal` names; a number outside the table names no field.
static int16 gewaehlte_laenge(int i) {
    int nummer = datenlage.wal[i];
    if (nummer < 1 || nummer > feldzahl_max) return 0;
    return datenlage.dbflaenge[nummer - 1];
}

void felder_lesen(dateipos offset, char* nummer, char* preis, char* menge_text) {
    datenlage.unbrauchbar = 0;
    if (datenlage.csv) {
        datenlage.unbrauchbar = !csv_felder(offset, nummer, preis, menge_text);
        return;
    }
    dzfeld(offset + datenlage.nrpos, (dateipos)(gewaehlte_laenge(0)), nummer, feldraum);
    dzfeld(offset + datenlage.preispos, (dateipos)(gewaehlte_laenge(1)), preis, feldraum);
    dzfeld(offset + datenlage.mengepos, (dateipos)(gewaehlte_laenge(2)), menge_text, feldraum);
}
