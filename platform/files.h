// Files and directories, matched the way the old system matched them: names
// without regard to case, masks with '*' and '?'.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace balko::dateien {

// The separator of this system's paths.
#ifdef _WIN32
inline constexpr char trenner = '\\';
#else
inline constexpr char trenner = '/';
#endif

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

// Does `name` match the mask? Without regard to case; "*.*" also matches a
// name without extension, as it did on the old system.
bool passt(const std::string& maske, const std::string& name);

// The regular, not hidden files of `verzeichnis` that match `maske`, sorted by
// name without regard to case (this system has no stable directory order).
std::vector<std::string> suchen(const std::string& verzeichnis, const std::string& maske);

std::string arbeitsverzeichnis();

bool entfernen(const std::string& name);

// Writes a file whole or not at all: `schreiber` fills a temporary file beside
// `ziel`, which is flushed to disk and renamed over `ziel`, keeping its
// permission bits. On any failure `ziel` stays as it was and the temporary
// file is removed. `fehler` receives the system's reason.
bool sicher_schreiben(const std::string& ziel, const std::function<bool(std::FILE*)>& schreiber,
                      std::string* fehler = nullptr);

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
// Creates the temporary file; false (with the reason) when it cannot be.
bool anlegen(Neufassung& n, const std::string& ziel, std::string* fehler = nullptr);
// Flushes it to disk and renames it over the target, which keeps its
// permission bits; on failure the target stays and the temporary goes.
bool einsetzen(Neufassung& n, std::string* fehler = nullptr);
// Closes and removes the temporary file; the target stays as it was.
void verwerfen(Neufassung& n);

}  // namespace balko::dateien
