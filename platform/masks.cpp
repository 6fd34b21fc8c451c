// File name masks with '*' and '?', matched without regard to case, the same
// on every system.
#include <string>

#include "platform/files.h"

namespace dateien {

namespace {

int klein(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool passt_ab(const char* m, const char* n) {
    for (; *m; ++m, ++n) {
        if (*m == '*') {
            for (const char* k = n;; ++k) {
                if (passt_ab(m + 1, k)) return true;
                if (!*k) return false;
            }
        }
        if (!*n) return false;
        if (*m != '?' && klein(static_cast<unsigned char>(*m)) != klein(static_cast<unsigned char>(*n))) return false;
    }
    return *n == 0;
}

}  // namespace

bool passt(const std::string& maske, const std::string& name) {
    std::string m = maske;
    while (!m.empty() && m.back() == ' ') m.pop_back();
    if (passt_ab(m.c_str(), name.c_str())) return true;
    // "NAME.*" also finds "NAME" without extension, as it did on the old system.
    if (m.size() >= 2 && m.compare(m.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos)
        return passt_ab(m.substr(0, m.size() - 2).c_str(), name.c_str());
    return false;
}

}  // namespace dateien
