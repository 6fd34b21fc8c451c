/* The system's printer: the default destination of the print service (on
 * Linux the one libcups finds by its own rules, on Windows the spooler's
 * default printer). It takes a print as one job of raw bytes, exactly the
 * stream that "druck.dat" would receive.
 *
 * The stream is collected in a spool file and goes to the service only when
 * it is complete, so that a print that is ended early or fails never leaves
 * half a job in the queue. A service that stops answering is given up after
 * a time limit, never waited for without end. */
#ifndef PLATFORM_DRUCKDIENST_H
#define PLATFORM_DRUCKDIENST_H

#include "platform/cbib.h"

enum Dienstziel {
    dienst_keiner,        /* no print service answers */
    dienst_kein_standard, /* it answers, but has no default destination */
    dienst_gefunden,      /* the default destination is known and held until the job ends */
    dienst_stumm          /* it took the connection but gave no answer in time */
};

/* What became of a job handed over (dienst_senden). */
enum Dienstausgang {
    auftrag_abgelehnt,   /* the service refused it or the transfer broke off */
    auftrag_angenommen,  /* it is in the queue, whole */
    auftrag_abgebrochen, /* Esc during the hand-over */
    auftrag_ohne_antwort /* the service stopped answering */
};

/* Asks the print service for its default destination. */
enum Dienstziel dienst_verbinden(void);

/* The state of that destination in the BIOS form of the printer status
 * (platform/devices.h: drucker_bereit, drucker_gestoert when it takes no
 * job, drucker_ohne_papier); -1 when the service gave no answer in time. */
int dienst_status(void);

/* A temporary file that takes the job until it is sent, where the program's
 * other temporary files are (on Linux beside druck.dat, without a name from
 * the start, so that no end of the program leaves it behind); NULL when it
 * cannot be made. */
FILE* dienst_spool(void);

/* Sends what was written into `spool` as one raw job under `titel` (code page
 * 437) to the destination, then closes the spool and the connection; Esc
 * ends the hand-over where the system lets it. A Dienstausgang: unless the
 * job was angenommen it is cancelled and nothing prints. */
int dienst_senden(FILE* spool, const char* titel);

/* The message for a service without default destination: how to name one
 * on this system. */
const char* dienst_ohne_standard(void);

/* Closes the spool (when there is one) and the connection without a job. */
void dienst_verwerfen(FILE* spool);

#endif
