// Each system's file service in C++ (platform/files.cpp for POSIX,
// platform/files_win.cpp for Windows) behind the C functions of
// platform/files.h, which platform/dateien.cpp implements through these.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace dateien {

// The Dateifehler of a C library error number.
int fehler_von_errno(int nr);

// The system's form of a name as the program keeps it (code page 437), part
// by part of the path; a part shown with substitutes is the entry of its
// directory that is shown so (see platform/namen.h).
std::string systemname(const std::string& name);
// The program's form of a name of the system, part by part of the path, as
// the directory listings show each part. (Windows turns names inside each
// call of files_win.cpp: there both give the name unchanged.)
std::string programmname(const std::string& name);

// The separator of this system's paths.
inline constexpr char trenner = DATEI_TRENNER;

// The name as it stands on disk: the name itself when it exists, otherwise the
// first entry of each directory that matches its part without regard to case.
// A name that matches nothing comes back unchanged.
std::string aufloesen(const std::string& name);

bool existiert(const std::string& name);       // a file or a directory
bool ist_verzeichnis(const std::string& name);
bool ist_datei(const std::string& name);       // a regular file
// Readable and writable: a file without write permission counts as read-only,
// also for a user whom the system would let write anyway.
bool les_und_schreibbar(const std::string& name);
// Readable, for a job that only reads it.
bool lesbar(const std::string& name);
// The folder that a new file of this name would go into exists.
bool ordner_da(const std::string& name);
bool gleiche_datei(const std::string& a, const std::string& b);
long long laenge(const std::string& name);     // -1 when it cannot be measured

// Opens with the name resolved as above.
std::FILE* oeffnen(const std::string& name, const char* modus);

// Opens a data, options or driver file ("rb" or "r+b") only when it is a
// regular file: a FIFO, a device or a directory is refused (nullptr) before a
// read could wait on it, also when the name turns into one between the test
// and the open.
std::FILE* datei_oeffnen(const std::string& name, const char* modus);

// The file a name stands for: a symbolic link is followed to the file it
// points to, so that a rewrite replaces that file and the link stays a link.
std::string echter_name(const std::string& name);

// Has the file more than one name (hard links)? A rewrite through a new file
// would leave the other names with the old bytes, so it is refused.
bool hat_weitere_namen(const std::string& name);

// Does `name` match the mask? Without regard to case; "*.*" also matches a
// name without extension, as it did on the old system.
bool passt(const std::string& maske, const std::string& name);

// The regular, not hidden files of `verzeichnis` that match `maske`, sorted by
// name without regard to case (this system has no stable directory order):
// the names in the program's form, which the mask is matched against.
std::vector<std::string> suchen(const std::string& verzeichnis, const std::string& maske);

std::string arbeitsverzeichnis();

// Deletes a regular file (or a link to one: the link goes); anything else
// stays and gives false.
bool entfernen(const std::string& name);

// Writes a file whole or not at all: `schreiber` fills a temporary file beside
// `ziel`, which is flushed to disk and renamed over `ziel`, keeping its
// permission bits and, where the process may set them, its owner and group.
// A link is followed (see echter_name); a file with other names, or one that
// is not a regular file, is not replaced. On any failure `ziel` stays as it
// was and the temporary file is removed. `fehler` receives the Dateifehler.
bool sicher_schreiben(const std::string& ziel, const std::function<bool(std::FILE*)>& schreiber,
                      int* fehler = nullptr);

// The same in steps, for a writer that does not finish within one call (the
// printer stream of a job): a temporary file beside `ziel`, open for writing
// in `datei`, that either replaces `ziel` or goes without a trace.
struct Neufassung {
    std::FILE* datei = nullptr;
    std::string ziel, temp;
    // Flushed to the disk before the rename, so that even a power cut leaves
    // the old file or the new one. An output that is only ever made again
    // (the printer stream) is spared the wait.
    bool auf_platte = true;
};
// Creates the temporary file beside the file `ziel` stands for (a link is
// followed); false (with the reason) when it cannot be, also when `ziel` is
// not a regular file or has other names.
bool anlegen(Neufassung& n, const std::string& ziel, int* fehler = nullptr);
// Flushes it to disk and renames it over the target, which keeps its
// permission bits and, where the process may set them, its owner and group;
// on failure the target stays and the temporary goes.
bool einsetzen(Neufassung& n, int* fehler = nullptr);
// Closes and removes the temporary file; the target stays as it was.
void verwerfen(Neufassung& n);

// The temporary files of anlegen that are open, for an end by a signal that
// leaves no time to finish them: noted after anlegen, forgotten when they are
// set in or dropped, all removed by offene_entfernen.
void offen_merken(const std::string& temp);
void offen_vergessen(const std::string& temp);
void offene_entfernen();

// The name of every temporary file of anlegen begins with this: a hidden
// file, never listed.
inline constexpr char rest_vorsilbe[] = ".balkomat-";

// Removes the temporary files of anlegen that a killed program left in
// `verzeichnis`: only regular files of their name pattern that no running
// writer holds and that have not been written to for some minutes. Gives
// their number.
int reste_entfernen(const std::string& verzeichnis);

// How far a copy is: the bytes of the source dealt with and its length, told
// before the first block and after each; an answer of false ends the copy.
using Kopierstand = std::function<bool(long long erreicht, long long laenge)>;

// The bytes of `quelle` from its start into the empty `ziel`, a block at a
// time (never the whole file in memory). The holes of a sparse source stay
// holes where the system can tell them. False on an error or when `weiter`
// ended it; `lesefehler` then says whether reading the source failed.
bool inhalt_kopieren(std::FILE* quelle, std::FILE* ziel, bool& lesefehler, const Kopierstand& weiter = {});

}  // namespace dateien
