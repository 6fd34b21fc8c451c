/* The system's printer: the default destination of the print service (on
 * Linux the one libcups finds by its own rules, on Windows the spooler's
 * default printer). It takes a print as one job of raw bytes, exactly the
 * stream that "druck.dat" would receive.
 *
 * The stream is collected in a spool file and goes to the service only when
 * it is complete, so that a print that is ended early or fails never leaves
 * half a job in the queue. */
#ifndef PLATFORM_DRUCKDIENST_H
#define PLATFORM_DRUCKDIENST_H

#include "platform/cbib.h"

enum Dienstziel {
    dienst_keiner,        /* no print service answers */
    dienst_kein_standard, /* it answers, but has no default destination */
    dienst_gefunden       /* the default destination is known and held until the job ends */
};

/* Asks the print service for its default destination. */
enum Dienstziel dienst_verbinden(void);

/* The state of that destination in the BIOS form of the printer status
 * (0x90 ready, 0x18 not ready, 0x38 out of paper). */
int dienst_status(void);

/* A temporary file that takes the job until it is sent; NULL when it cannot be made. */
FILE* dienst_spool(void);

/* Sends what was written into `spool` as one raw job under `titel` (code page
 * 437) to the destination, then closes the spool and the connection. 0 when
 * the job did not go whole: then it is cancelled and nothing prints. */
int dienst_senden(FILE* spool, const char* titel);

/* The message for a service without default destination: how to name one
 * on this system. */
const char* dienst_ohne_standard(void);

/* Closes the spool (when there is one) and the connection without a job. */
void dienst_verwerfen(FILE* spool);

#endif
