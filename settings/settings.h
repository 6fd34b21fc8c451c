// Settings and file handling: options file, selection lists, file commands.
#ifndef SETTINGS_SETTINGS_H
#define SETTINGS_SETTINGS_H

#include "frame/state.h"

// The outputs in the order of their list: the print service's printer first,
// the file druck.dat last.
enum { schnittstelle_prn, schnittstelle_lpt1, schnittstelle_lpt2, schnittstelle_com1, schnittstelle_com2,
       schnittstelle_datei, schnittstelle_zahl };

// The driver, the printer, the label size, the output, the data path and the
// file a command works on: the options file, the lists and the name query of
// settings/ write them, the other folders through the functions below
// (einstellungen_anfangen, treiber_nehmen, dateiname_leeren). Other folders
// read them through einstellung().
typedef struct Einstellungen {
    char druckerdatei[64];   // the driver file, as the options file keeps it (63 characters)
    char path[PFADRAUM];     // the data path: the working directory at the start
    int16 drucker;           // the driver's place in its list: the printer kind of a driver that names none (druckerart)
    int16 etikett;           // the label size, 0 to 3
    int16 schnittstelle;     // the output, schnittstelle_prn .. schnittstelle_datei
    char dateiname[PFADRAUM];  // the file a command works on, as the name query or a list gave it
    char ext[25];            // the mask of the file lists
    char pathsik[PFADRAUM];  // the data path a list of another folder's files gives back
} Einstellungen;
extern Einstellungen einstellungen;
// What the other folders read of the settings.
#define einstellung() ((const Einstellungen*)&einstellungen)
// The label sizes, 0 to etikett_zahl - 1, as the list and the information
// field show them (their width first, in millimetres).
enum { etikett_zahl = 4 };
extern const char eti[etikett_zahl][13];
// Whether `e` is a label size (a damaged options file may hold another value).
#define etikett_gueltig(e) ((uint16)(e) < etikett_zahl)
// Shows the data path, the driver and the label size in the information field.
void einstellungen_zeigen(void);


// Reads the options file; 0 when it cannot be opened (the status line says so).
int optload(void);
// Writes the options file whole, or leaves the old one; the status line says which.
void optsave(void);
// Says once, on the status line, that the options file loaded at start-up
// was shorter than its layout or held values outside their ranges.
void optionen_melden(void);

// The field list over the first `anzahl` names given by feldname_eintragen,
// the bar on entry `*ab`, with `titel` on its top frame, or none for NULL,
// until RETURN or Esc; with a title, Left and Right end it too: false,
// `s_gewaehlt` then wahl_nichts and `keyab` the key. True when RETURN chose;
// `*ab` becomes the entry at the bar (from 0), however the list ended.
int feldliste(const char* titel, int16 anzahl, int16* ab);
// The field list's entry `k` (below 100): `name`, cut to 12 characters.
void feldname_eintragen(int16 k, const char* name);
// Entry `k` of the list last shown or filled, as the window shows it.
const char* listeneintrag(int16 k);
#if LANGE_NAMEN
// A name longer than `breite` characters in `breite` (`ziel` holds one more):
// its first `kopf`, the mark » where it was cut, `zusatz` and as much of its
// end as fits, so that names that differ at their end still differ.
void name_gekuerzt(char* ziel, const char* name, int breite, int kopf, const char* zusatz);
#endif
// The files of the data path that match `ext`, in the list; RETURN sets
// `dateiname` (true).
int dateisuchen(void);
// The settings of a run after the options file: the data path at the
// working directory, the file lists on every file.
void einstellungen_anfangen(void);
// No file chosen: what a command that asks for one starts with.
void dateiname_leeren(void);
// The driver files (*.drv) of the data path, opened on the driver in use; a
// message where there is none. True when RETURN chose one (in `dateiname`).
int treibersuchen(void);
// The driver chosen in the list just closed, under `name` as the options
// file keeps it.
void treiber_nehmen(const char* name);
// The four label sizes in the list; RETURN sets `etikett`.
void etisuchen(void);
// The six outputs in the list; RETURN sets `schnittstelle`.
void schstsuchen(void);

// The file name query: with frage_mit_liste it offers the mask `ext` and its
// file list; frage_vorhanden takes a name that exists; frage_neu also a new
// name in a folder that exists. False (abfrage_nichts) after Esc and for a
// name it cannot find (after its message); otherwise whether the name was
// typed or chosen from the list.
enum Namensfrage { frage_vorhanden, frage_mit_liste, frage_neu };
enum { abfrage_nichts, abfrage_getippt, abfrage_liste };
int abfrage(int16 xpos, int16 ypos, enum Namensfrage art);
// The file command "kopieren": source and target asked, the target written whole or not at all.
void filecopy(void);
// The test of the chosen `dateiname` before a command uses it; an empty
// `dateiname` (after the message) when it may not.
void ueberpruef(void);
// The same test for a file that is only read (a print).
void ueberpruef_lesbar(void);
// The same test for a name typed to be deleted: only that it is a file, as
// the menu itself refuses a read-only one with its own message.
void ueberpruef_datei(void);
// The file name of a path, as it stands on disk, into `ziel` (room for `raum`).
void letzter_teil(const char* name, char* ziel, int raum);
// A chosen or typed name as every command takes it: whole, blanks inside it
// included; only the blanks that pad it at the end are cut off.
void name_nehmen(char* name);

// The data path joined to a name with one separator.
void pfad_verbinden(char* ziel, int raum, const char* verzeichnis, const char* name);

#endif
