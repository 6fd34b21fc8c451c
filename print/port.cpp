// The output port: opening and closing the stream PRINTER, and the readiness
// test of the printer before a job. "PRN" is the print service's default
// printer where a service answers: the stream then fills a spool that goes
// to the service as one job at the close. Where the system has no print
// service (DRUCKDIENST 0: DOS), PRN is always the device.
#include "frame/frame.h"
#include "platform/hilfen.h"
#include "platform/cbib.h"
#include "platform/devices.h"
#include "platform/druckdienst.h"
#include "platform/files.h"
#include "platform/grenzen.h"
#include "frame/dateifehler.h"
#include "print/print.h"
#include "settings/settings.h"
#include "print/ausgabe.h"

// Bytes collected before they go to the device or file in one write: on the
// hosted systems a quarter of a megabyte, some ten label rows, so that the
// calls cost little beside the bytes. The buffer is given to the stream: a
// stream left to choose its own takes the block size of the file, 4 KiB,
// whatever size it is asked for.
static char puffer[AUSGABEPUFFER];

// The spool, device or file behind PRINTER. PRINTER is the platform's stream
// in front of it, which passes the full buffers on while the job goes on.
static FILE* ziel = NULL;

// Why the stream in front of the output could not pass its bytes on (a
// Dateifehler): the error number is gone by the time the job is closed.
static int schreibfehler = dateifehler_keiner;

// PRINTER in front of output `f`, with the buffer.
static void strom_setzen(FILE* f) {
    ziel = f;
    ausgabe.PRINTER = geraet_nebenher(f);
    setvbuf(ausgabe.PRINTER, puffer, _IOFBF, sizeof puffer);
}

// The output that cannot be opened, whichever it is: spool, device or file.
static const char ausgabe_zu[] = "Fehler beim Öffnen der Ausgabe-Datei";

static int abgebrochen = 0;  // the user ended the print

#if DRUCKDIENST
// --- PRN through the print service ---------------------------------------------

static const char ohne_drucker[] = "Kein Druckdienst, kein USB-Drucker: CUPS einrichten !";
static const char stumm[] = "Druckdienst antwortet nicht !";

static int ueber_dienst = 0;  // PRINTER is the spool of a print service job
static char titel[PFADRAUM + 10] = "BALKOMAT";  // "BALKOMAT " and a file name

// PRN through the print service: 1 the spool opened, 0 the job refused
// (after the message), -1 no service answers and a device is there.
static int prn_oeffnen(void) {
    const char* grund = ohne_drucker;
    switch (dienst_verbinden()) {
    case dienst_gefunden:
        ausgabe.PRINTER = dienst_spool();
        if (!ausgabe.PRINTER) {
            dienst_verwerfen(NULL);
            grund = ausgabe_zu;
            break;
        }
        ueber_dienst = 1;
        strom_setzen(ausgabe.PRINTER);
        return 1;
    case dienst_kein_standard:
        grund = dienst_ohne_standard();
        break;
    case dienst_stumm:
        grund = stumm;
        break;
    case dienst_keiner:
        // Where no print service answers, PRN is the device, as long as there is one.
        if (geraet_da(geraet_name(0))) return -1;
        break;
    }
    meldung(20, grund);
    return 0;
}

static const char nicht_angenommen[] = "Druckdienst hat den Auftrag nicht angenommen !";

// The spool to the print service; Esc ends the hand-over too.
static void prn_senden(FILE* spool) {
    int ausgang;
    status_mittig("Übergabe an den Druckdienst ...");
    ausgang = dienst_senden(spool, titel);
    lz();
    if (ausgang == auftrag_abgelehnt) meldung(20, nicht_angenommen);
    if (ausgang == auftrag_ohne_antwort) meldung(20, stumm);
}

// A spool that could not take the whole job (a full disk) sends nothing and
// says why; a print that was ended early or wrote nothing sends no job.
static void prn_schliessen(void) {
    FILE* spool = ausgabe.PRINTER;
    ausgabe.PRINTER = NULL;
    ueber_dienst = 0;
    if (fflush(spool) != 0 || ferror(spool)) {
        if (schreibfehler == dateifehler_keiner) schreibfehler = datei_fehler_jetzt();
        dienst_verwerfen(spool);
        meldung(20, nicht_angenommen);
        meldung_mittig(dateifehler_grund(schreibfehler));
    } else if (abgebrochen || ftell(spool) <= 0)
        dienst_verwerfen(spool);
    else
        prn_senden(spool);
}
#endif

// The file output is written beside its file and replaces it only when the
// job has sent something: a job that is cancelled or refused leaves the last
// stream as it was, also for a job that reads that very file.
static Neufassung datei_ausgabe;

static FILE* ausgabedatei_oeffnen(const char* name) {
    if (datei_existiert(name)) {
        // A pipe or a device set up under the name takes the stream as it is.
        if (!datei_ist_datei(name)) return geraet_oeffnen(name);
        // What could not be written over before is not replaced now.
        if (!datei_les_und_schreibbar(name)) return NULL;
    }
    datei_neufassung_anfangen(&datei_ausgabe);
    datei_ausgabe.auf_platte = 0;
    return datei_anlegen(&datei_ausgabe, name, NULL) ? datei_ausgabe.datei : NULL;
}

// Nothing sent or the job ended by Esc: nothing replaced. 1 when the stream
// went wrong, with its reason in schreibfehler where the system gave one.
static int datei_schliessen(void) {
    int fehler = ferror(datei_ausgabe.datei) != 0;
    if (fehler && schreibfehler == dateifehler_keiner) schreibfehler = datei_fehler_jetzt();
    if (fehler || abgebrochen || ftell(datei_ausgabe.datei) == 0) {
        datei_verwerfen(&datei_ausgabe);
        return fehler;
    }
    return !datei_einsetzen(&datei_ausgabe, &schreibfehler);
}

#if DRUCKDIENST
void auftragsname(const char* was) {
    kopiere_text(titel, "BALKOMAT ", sizeof titel - 1);
    text_anhaengen(titel, sizeof titel, was);
}
#endif

void druckabbruch(void) { abgebrochen = 1; }

int openprinter(int schnittstelle) {
    const char* name;
    ausgabe.PRINTER = NULL;
    abgebrochen = 0;
    schreibfehler = dateifehler_keiner;
#if DRUCKDIENST
    if (schnittstelle == schnittstelle_prn) {
        int dienst = prn_oeffnen();
        if (dienst >= 0) return dienst;
    }
#endif
    name = geraet_name(schnittstelle);
    if (name[0]) ausgabe.PRINTER = geraet_ist_geraet(name) ? geraet_oeffnen(name) : ausgabedatei_oeffnen(name);
    if (!ausgabe.PRINTER) {
        meldung(20, ausgabe_zu);
        return 0;
    }
    strom_setzen(ausgabe.PRINTER);
    return 1;
}

// The stream in front of the output closed: then the output holds every
// byte, and its error state and position tell what was sent. A PRINTER that
// openprinter did not open stays as it is.
static void vorlauf_schliessen(void) {
    if (ziel && ausgabe.PRINTER != ziel) {
        if (fclose(ausgabe.PRINTER) != 0) schreibfehler = datei_fehler_jetzt();
        ausgabe.PRINTER = ziel;
    }
    ziel = NULL;
}

// A full disk or a vanished device shows up here, in the stream's error state
// or in the last flush, and is reported.
void closeprinter(void) {
    int fehler;
    if (!ausgabe.PRINTER) return;
    vorlauf_schliessen();
#if DRUCKDIENST
    if (ueber_dienst) {
        prn_schliessen();
        return;
    }
#endif
    if (ausgabe.PRINTER == datei_ausgabe.datei) {
        fehler = datei_schliessen();
    } else {
        fehler = ferror(ausgabe.PRINTER) != 0;
        if (fclose(ausgabe.PRINTER) != 0) fehler = 1;
    }
    ausgabe.PRINTER = NULL;
    if (!fehler) return;
    meldung(20, "Fehler beim Schließen der Ausgabe-Datei");
    if (schreibfehler != dateifehler_keiner) meldung_mittig(dateifehler_grund(schreibfehler));
}

// The states of a printer that is not ready with a message of their own.
static const struct {
    int status;
    const char* text;
} nicht_bereit[] = {
    {drucker_aus, "Drucker nicht bereit !"},
    {drucker_gestoert, "Drucker nicht bereit !"},
    {drucker_ohne_papier, "Kein Papier im Drucker !"},
    {geraet_fehlt, "Schnittstelle nicht vorhanden !"},
};

// Why the printer refuses the job; any other state with its status byte.
// A print service that does not answer gives no state at all.
static void ablehnung_zeigen(int status) {
    static const char ziffern[] = "0123456789ABCDEF";
    char text[40];
    int i;
#if DRUCKDIENST
    if (status < 0) {
        meldung(25, stumm);
        return;
    }
#endif
    for (i = 0; i < ANZAHL(nicht_bereit); ++i)
        if (nicht_bereit[i].status == status) {
            meldung(25, nicht_bereit[i].text);
            return;
        }
    kopiere_text(text, "Drucker nicht bereit ! (Status ..h)", sizeof text - 1);
    text[31] = ziffern[(status >> 4) & 15];
    text[32] = ziffern[status & 15];
    meldung(25, text);
}

int druckerpruef(int schnittstelle) {
    int bereit = schnittstelle == schnittstelle_datei, status;
    if (!bereit) {
#if DRUCKDIENST
        status = ueber_dienst ? dienst_status() : geraet_druckerstatus(schnittstelle);
#else
        status = geraet_druckerstatus(schnittstelle);
#endif
        bereit = status == drucker_bereit;
    }
    lz();
    if (!bereit) ablehnung_zeigen(status);
    lz();
    loeschen();
    return bereit;
}
