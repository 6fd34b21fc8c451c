// File names between the system's form and code page 437 (platform/namen.h).
#include "platform/namen.h"

#include <algorithm>
#include <set>

#include "platform/cp437.h"

namespace namen {

namespace {

// Each character as its byte where code page 437 shows it as itself,
// otherwise the substitute; a byte that begins no UTF-8 character is one
// character of its own.
std::string mit_ersatz(const std::string& system) {
    std::string cp;
    for (std::size_t i = 0; i < system.size();) {
        const std::size_t anfang = i;
        const char32_t c = cp437::utf8_lesen(system.data(), system.size(), i);
        const int b = c < 0x80 ? static_cast<int>(c) : cp437::byte_von(c);
        // Only the character's own bytes: an overlong form of it is none.
        const bool eigen = b >= 0 && (b < 0x80 || cp437::zeichen[static_cast<std::size_t>(b)] == c) &&
                           system.compare(anfang, i - anfang, system_von(std::string(1, static_cast<char>(b)))) == 0;
        cp += eigen ? static_cast<char>(b) : ersatz;
    }
    return cp;
}

std::string gefaltet(const std::string& cp) {
    std::string k = cp;
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return k;
}

// The form with number `n` (from 2 on) before the extension.
std::string nummeriert(const std::string& form, int n) {
    std::size_t punkt = form.rfind('.');
    if (punkt == std::string::npos || punkt == 0) punkt = form.size();
    return form.substr(0, punkt) + "~" + std::to_string(n) + form.substr(punkt);
}

}  // namespace

bool genau(const std::string& system, std::string& cp) {
    cp = mit_ersatz(system);
    // A byte sequence that only looks like a character (an overlong form, a
    // substitute of its own) would come back as other bytes.
    return system_von(cp) == system;
}

std::string system_von(const std::string& cp) { return cp437::als_utf8(cp); }

std::vector<std::string> formen(const std::vector<std::string>& eintraege) {
    std::vector<std::string> form(eintraege.size());
    std::vector<std::size_t> ohne;  // the entries without an exact form
    std::set<std::string> vergeben;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        if (genau(eintraege[i], form[i]))
            vergeben.insert(gefaltet(form[i]));
        else
            ohne.push_back(i);
    }
    std::sort(ohne.begin(), ohne.end(), [&](std::size_t a, std::size_t b) { return eintraege[a] < eintraege[b]; });
    for (std::size_t i : ohne) {
        const std::string grund = form[i];
        for (int n = 2; vergeben.count(gefaltet(form[i])); ++n) form[i] = nummeriert(grund, n);
        vergeben.insert(gefaltet(form[i]));
    }
    return form;
}

std::size_t gezeigt_als(const std::vector<std::string>& eintraege, const std::string& cp) {
    const std::vector<std::string> form = formen(eintraege);
    std::size_t fast = eintraege.size();
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == cp) return i;
        if (fast == eintraege.size() && gefaltet(form[i]) == gefaltet(cp)) fast = i;
    }
    return fast;
}

}  // namespace namen
