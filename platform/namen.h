// File names between the system's form and code page 437, the form the
// program keeps every name in, as the old system did. On Linux the system's
// form is UTF-8: a name whose characters code page 437 has is shown as
// itself and leads back to the same bytes; a name with other characters (or
// with bytes that are no UTF-8) is shown with a substitute for each and found
// again among the entries of its directory.
#pragma once

#include <string>
#include <vector>

namespace namen {

// What a character code page 437 lacks is shown as.
inline constexpr char ersatz = '?';

// The code page 437 form of a name of the system, when it has one that leads
// back to exactly these bytes.
bool genau(const std::string& system, std::string& cp);

// The system's form of a name in code page 437.
std::string system_von(const std::string& cp);

// The forms in which the entries of one directory are shown, one for each
// and all of them different (without regard to case): a name without an
// exact form gets its substitutes and, where that form is taken already, a
// number before its extension ("M?ll~2.txt"), counted in the order of the
// names' bytes, so that the same directory gives the same forms every time.
std::vector<std::string> formen(const std::vector<std::string>& eintraege);

// The entry shown as `cp` among the forms above: one whose form is `cp`
// itself, else one whose form differs only in case; eintraege.size() when
// none is.
std::size_t gezeigt_als(const std::vector<std::string>& eintraege, const std::string& cp);

}  // namespace namen
