/* The integer types of the program, the same widths on every compiler.
 *
 * The core is one body of code that builds as C++ in the hosted builds and as
 * C on the 8086, where `int` is 16 bits and `long` 32. Widths are those of
 * the old program: where a value wraps at 16 bits it wraps here too. */
#ifndef PLATFORM_TYPEN_H
#define PLATFORM_TYPEN_H

/* On the 8086 compiler the system headers also define `const`: this header
 * comes before any other line of a core file. */
#include <stddef.h>

#ifdef __BCC__
typedef int int16;
typedef unsigned int uint16;
typedef long int32;
typedef unsigned long uint32;
typedef long dateipos; /* a file offset: a DOS file stays below 2 GiB */
#define DATEIPOS_GROESSTE 2147483647L
#else
#include <stdint.h>
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef long long dateipos; /* a file offset */
#define DATEIPOS_GROESSTE 9223372036854775807LL
#endif

/* The number of elements of a table. */
#define ANZAHL(a) ((int)(sizeof(a) / sizeof(a)[0]))

#endif
