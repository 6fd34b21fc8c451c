/* The C library as the core uses it: stdio, strings, memory.
 *
 * The 8086 compiler's headers lack some prototypes; without them a call
 * passes a `long` argument as 16 bits and reads only 16 bits of a `long`
 * result, silently. They are declared here with the library's own types. */
#ifndef PLATFORM_CBIB_H
#define PLATFORM_CBIB_H

#include "platform/typen.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef __BCC__
size_t fread(void* ziel, size_t groesse, size_t anzahl, FILE* f);
size_t fwrite(const void* quelle, size_t groesse, size_t anzahl, FILE* f);
int fseek(FILE* f, long stelle, int woher);
long ftell(FILE* f);
int ungetc(int c, FILE* f);
int unlink(const char* name);
/* The 8086 library's fseek leaves the end-of-file mark of the stream set, and
 * every read after it gives nothing; and it fails for a position whose bit 15
 * is set, as it takes only 16 bits of the position DOS gives back: dos_fseek
 * (platform/dos_dateien.c) moves the handle through DOS itself and clears the
 * mark, as the C standard's fseek does. */
int dos_fseek(FILE* f, long stelle, int woher);
#define fseek(f, stelle, woher) dos_fseek((f), (stelle), (woher))
/* Its ftell gives only the low 16 bits of the position, sign-extended (the
 * position of a file beyond 32 KiB comes out wrong): dos_ftell asks DOS for
 * all 32, after the flush the library's own does. */
long dos_ftell(FILE* f);
#define ftell(f) dos_ftell(f)
#endif

/* One byte and one block into a stream that only this program writes: where
 * the system has them, without the stream's lock. STROM_PUTC_RUFT: each
 * STROM_PUTC is a call into the library (bcc's putc is fputc on DOS), so a
 * few bytes cost less as one block. */
#if defined(__BCC__)
#define STROM_PUTC(c, f) putc((c), (f))
#define STROM_WRITE(b, n, f) fwrite((b), 1, (n), (f))
#define STROM_PUTC_RUFT 1
#elif defined(_WIN32)
#define STROM_PUTC(c, f) _putc_nolock((c), (f))
#define STROM_WRITE(b, n, f) fwrite((b), 1, (n), (f))
#define STROM_PUTC_RUFT 0
#else
#define STROM_PUTC(c, f) putc_unlocked((c), (f))
#define STROM_WRITE(b, n, f) fwrite_unlocked((b), 1, (n), (f))
#define STROM_PUTC_RUFT 0
#endif

#endif
