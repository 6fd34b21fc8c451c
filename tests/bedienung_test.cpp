// The user guide and the program agree: every text of the guide's tables of
// status line messages stands in the program's sources word for word.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string ohne_blanks(const std::string& t) {
    const auto a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

// The string literals of a source, neighbouring ones joined as the compiler
// joins them; comments and character literals are passed over.
void literale(const std::string& q, std::vector<std::string>& aus) {
    std::string laufend;
    bool offen = false;  // a literal ended and another may follow
    for (std::size_t i = 0; i < q.size(); ++i) {
        const char c = q[i];
        if (q.compare(i, 2, "//") == 0) {
            i = q.find('\n', i);
            if (i == std::string::npos) break;
        } else if (q.compare(i, 2, "/*") == 0) {
            i = q.find("*/", i);
            if (i == std::string::npos) break;
            ++i;
        } else if (c == '\'') {
            for (++i; i < q.size() && q[i] != '\''; ++i)
                if (q[i] == '\\') ++i;
        } else if (c == '"') {
            for (++i; i < q.size() && q[i] != '"'; ++i) {
                if (q[i] == '\\') ++i;
                laufend += q[i];
            }
            offen = true;
        } else if (offen && !std::isspace(static_cast<unsigned char>(c)) && c != '_' &&
                   !std::isalnum(static_cast<unsigned char>(c))) {
            aus.push_back(laufend);
            laufend.clear();
            offen = false;
        }
    }
    if (offen) aus.push_back(laufend);
}

std::vector<std::string> texte_des_programms() {
    std::vector<std::string> t;
    for (const char* ordner : {"frame", "settings", "data", "barcode", "print", "haupt", "platform"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(BALKO_QUELLEN) / ordner)) {
            const auto endung = e.path().extension();
            if (endung == ".cpp" || endung == ".h") literale(lesen(e.path()), t);
        }
    return t;
}

// The first cells of the table rows under "Meldungen der Statuszeile": the
// texts as the program shows them.
std::vector<std::string> texte_der_anleitung() {
    std::istringstream guide(lesen(fs::path(BALKO_QUELLEN) / "docs" / "bedienung.md"));
    std::vector<std::string> t;
    bool drin = false, kopf = false;
    for (std::string z; std::getline(guide, z);) {
        if (z.rfind("## ", 0) == 0) drin = z == "## Meldungen der Statuszeile";
        if (!drin) continue;
        if (z.rfind("|", 0) != 0) {
            kopf = true;  // the next row is a table's head
            continue;
        }
        if (z.rfind("|---", 0) == 0) continue;
        if (kopf) {
            kopf = false;
            continue;
        }
        t.push_back(ohne_blanks(z.substr(1, z.find('|', 1) - 1)));
    }
    return t;
}

// A text of the program with conversions ("%d", "%s"): `teil` is the whole
// text when it holds the pieces around them in order, whatever stands where
// the conversions are.
bool ganz_mit_einsetzungen(const std::string& teil, const std::string& text) {
    std::vector<std::string> stuecke(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            stuecke.back() += text[i];
            continue;
        }
        while (i + 1 < text.size() && std::string("-+ #0123456789.*l").find(text[i + 1]) != std::string::npos) ++i;
        ++i;
        stuecke.emplace_back();
    }
    std::size_t fest = 0;
    for (const auto& s : stuecke) fest += s.size();
    // A format of conversions alone ("%s", "%06ld") says nothing about a text.
    if (stuecke.size() == 1 || fest < 10 || teil.rfind(stuecke.front(), 0) != 0) return false;
    std::size_t stelle = stuecke.front().size();
    for (std::size_t k = 1; k + 1 < stuecke.size(); ++k) {
        stelle = teil.find(stuecke[k], stelle);
        if (stelle == std::string::npos) return false;
        stelle += stuecke[k].size();
    }
    const std::string& letztes = stuecke.back();
    return teil.size() >= stelle + letztes.size() && teil.compare(teil.size() - letztes.size(), letztes.size(), letztes) == 0;
}

bool steht_im_programm(const std::string& teil, const std::vector<std::string>& programm) {
    if (teil.empty()) return true;
    for (const auto& p : programm)
        if (p.find(teil) != std::string::npos || ganz_mit_einsetzungen(teil, p)) return true;
    return false;
}

}  // namespace

// A part that varies (a number, a field, a reason) stands in the guide as
// "…"; the parts around it must each stand in one text of the program.
TEST(Anleitung, EveryMessageOfItsTableStandsInTheProgram) {
    const auto programm = texte_des_programms();
    const auto meldungen = texte_der_anleitung();
    ASSERT_GT(meldungen.size(), 20u) << "the tables of messages were not found";
    for (const auto& m : meldungen) {
        std::size_t von = 0;
        for (;;) {
            const std::size_t bis = m.find("…", von);
            const std::string teil = ohne_blanks(m.substr(von, bis == std::string::npos ? bis : bis - von));
            EXPECT_TRUE(steht_im_programm(teil, programm)) << "„" << teil << "“ (from „" << m << "“) is not a text of the program";
            if (bis == std::string::npos) break;
            von = bis + std::string("…").size();
        }
    }
}
