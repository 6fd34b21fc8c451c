/* Sizes that depend on the system: what fits into memory beside the rest.
 *
 * On DOS code and data have 64 KiB each; a path there has at most 80
 * characters. The hosted systems take long paths and large buffers. */
#ifndef PLATFORM_GRENZEN_H
#define PLATFORM_GRENZEN_H

#include "platform/typen.h"

#ifdef __BCC__
/* Code is the scarcer room: a call in place of a macro that repeats code. */
#define KLEINER_CODE 1
/* A print and a sort of a CSV file stop at 29,999 records: the marks of
 * the records are a table of the data segment. */
#define CSV_OHNE_GRENZE 0
/* File names are 8.3: a list never has to cut one. */
#define LANGE_NAMEN 0
/* The renderers keep no passes and rows to send them again: the memory is
 * not there beside the rest, and the printer, not the code, sets the pace. */
#define REIHEN_MERKEN 0
/* No renderer for label printers: its code is not there beside the rest;
 * a job refuses a driver of that kind. */
#define ETIKETTDRUCKER 0
/* No print service: PRN is always the device. */
#define DRUCKDIENST 0
enum {
    PFADRAUM = 81,        /* a path and its NUL */
    NAMENRAUM = 13,       /* an 8.3 name and its NUL */
    AUSGABEPUFFER = 2048, /* the output stream's buffer in bytes */
    SATZFENSTER = 1024    /* the window through which the data file is read */
};
/* The sort's copy buffer and the window it reads the keys through, in bytes. */
#define SORTKOPIERPUFFER 4096L
#define SORTLESEFENSTER 1024L
/* The sort's working memory for keys and the merge of runs. */
#define SORTSPEICHER 16384L
/* The buffer through which a run file is read and written. */
#define SORTLAUFPUFFER 512L
/* Runs merged at once: each an open file, and DOS gives a program 20
 * handles, five of them the standard streams'; the data file and the run
 * being written take two more, and the scripted back end of the tests
 * keeps its two files open. */
#define SORTFAECHER 10
/* A sort orders its keys in one thread. */
#define SORT_NEBENHER 0
#else
#define KLEINER_CODE 0
/* A CSV file is printed and sorted whole: the marks take the heap. */
#define CSV_OHNE_GRENZE 1
#define LANGE_NAMEN 1
#define ETIKETTDRUCKER 1
/* PRN is the print service's default printer where a service answers. */
#define DRUCKDIENST 1
/* The longest name a file query takes: as much of a path as the options
 * file stores. The query's box is narrower; its field rolls. */
#define NAMENFELD 63
/* A build of the tests sets it to 0: the path DOS takes, compared on the host
 * with the streams of the normal build. */
#ifndef REIHEN_MERKEN
#define REIHEN_MERKEN 1
#endif
enum {
    PFADRAUM = 4096,
    NAMENRAUM = 256,
    AUSGABEPUFFER = 256 * 1024,
    SATZFENSTER = 64 * 1024
};
/* The copy buffer is what the sort's block leaves beside the new order:
 * about the file's size while the keys are smaller than the records. */
#define SORTKOPIERPUFFER (1L << 30)
#define SORTLESEFENSTER (1L << 20)
/* The keys of 10^7 records of a key of 18 bytes, and more, in one run. */
#define SORTSPEICHER (1L << 30)
#define SORTLAUFPUFFER (1L << 20)
#define SORTFAECHER 1000
/* A sort shares the rounds of its ordering out among the processors. */
#define SORT_NEBENHER 1
#endif

#endif
