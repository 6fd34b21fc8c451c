// The label printers' real jobs drawn by a ZPL renderer that others wrote
// (the npm package zpl-renderer-js under node, installed by
// scripts/zplrenderer) instead of by our preview, and read back by zbar:
// every label of the roll holds, lane by lane, exactly the codes the job
// asked for. Without node or the package the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "print/reihe.h"
#include "tests/vorschau/auftrag.h"
#include "tests/vorschau/zbarlesen.h"

namespace vorschau::test {
namespace {

namespace fs = std::filesystem;

const std::string paket = ZPL_RENDERER;
const std::string skript = std::string(BALKO_QUELLEN) + "/tests/vorschau/zpl_bilder.cjs";

std::vector<Treiberfall> etikettdrucker() {
    std::vector<Treiberfall> f;
    for (const Treiberfall& t : treiberfaelle())
        if (treiber_aus(t.bytes).druckerart == druckerart_etikett) f.push_back(t);
    return f;
}

class Fremdrenderer : public ::testing::TestWithParam<Treiberfall> {
protected:
    void SetUp() override {
        if (!fs::exists(paket + "/package.json") || std::system("node --version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no node or no " << paket << ": scripts/zplrenderer installs it";
    }

    // The codes of each lane of each label that the renderer draws of the
    // job's stream, label by label: every label as wide as `bahnen` lanes and
    // as long as the row pitch of label size `groesse`.
    std::vector<std::vector<std::string>> gelesen(const Auftrag& a, int bahnen, int groesse) {
        const Treiber t = treiber_lesen(a.treiber);
        const Etikettblock& b = t.bloecke[static_cast<std::size_t>(groesse)];
        const int dpmm = static_cast<int>(t.aufloesung / 25.4 + 0.5);
        const int bahnbreite = mm_in_einheiten(static_cast<int16>(b.tab0), static_cast<int16>(t.aufloesung));
        const std::string ziel = a.o / "etikett";
        const std::string befehl = "node \"" + skript + "\" \"" + paket + "\" \"" + a.strom + "\" " +
                                   std::to_string(bahnen * b.tab0) + " " + std::to_string(b.zvor) + " " +
                                   std::to_string(dpmm) + " \"" + ziel + "\" >/dev/null";
        EXPECT_EQ(0, std::system(befehl.c_str())) << befehl;
        std::vector<std::vector<std::string>> codes;
        for (int i = 1; fs::exists(ziel + "-" + std::to_string(i) + ".png"); ++i) {
            Grau g = bild_lesen(ziel + "-" + std::to_string(i) + ".png");
            for (int bahn = 0; bahn < bahnen; ++bahn) codes.push_back(codes_in(g, bahn * bahnbreite, 0, (bahn + 1) * bahnbreite, g.hoehe));
        }
        return codes;
    }
};

// Each lane of `reihen` labels holds its code, the rest of the lanes none.
std::vector<std::vector<std::string>> soll(const std::vector<std::string>& codes, std::size_t lanes) {
    std::vector<std::vector<std::string>> s;
    for (const std::string& c : codes) s.push_back({c});
    while (s.size() % lanes) s.push_back({});
    return s;
}

// One label of every size, and a row of two lanes.
TEST_P(Fremdrenderer, Probedruck) {
    for (int groesse = 0; groesse < 4; ++groesse) {
        Auftrag a(GetParam(), 1, 7, groesse);
        a.lauf(probe, {TASTE_BILD_AB});
        EXPECT_EQ(gelesen(a, 1, groesse), soll({"3333333333338"}, 1)) << "Etikettengröße " << groesse;
    }
    Auftrag a(GetParam(), 2, 7, 1);
    a.lauf(probe, {TASTE_BILD_AB});
    EXPECT_EQ(gelesen(a, 2, 1), soll({"3333333333338", "3333333333338"}, 2));
}

// Seven labels on two lanes: three labels of the roll full, the last one
// with its first lane only.
TEST_P(Fremdrenderer, DirekteingabeSiebenEtiketten) {
    Auftrag a(GetParam(), 2, 7, 1);
    a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
    EXPECT_EQ(gelesen(a, 2, 1), soll(std::vector<std::string>(7, ean13("401234500042")), 2));
}

TEST_P(Fremdrenderer, DateidruckAufEinerUndZweiBahnen) {
    for (int bahnen = 1; bahnen <= 2; ++bahnen) {
        Auftrag a(GetParam(), bahnen, 7, 1);
        const std::vector<std::string> codes = a.dateidruck();
        EXPECT_EQ(gelesen(a, bahnen, 1), soll(codes, static_cast<std::size_t>(bahnen))) << bahnen << " Bahnen";
    }
}

// Prices of a data file and a header text that hold the printer's command
// prefixes, its escape byte and an umlaut: every label is still drawn with
// its code, nothing of the texts ended a label or ran as a command.
TEST_P(Fremdrenderer, TexteMitBefehlszeichen) {
    Auftrag a(GetParam(), 2, 7, 1);
    std::strcpy(auftrag.firma, "M\x81ller");
    const std::vector<std::string> codes = a.dateidruck("^FS^XZ~JA^XZ_5E^XA");
    EXPECT_EQ(gelesen(a, 2, 1), soll(codes, 2));
}

INSTANTIATE_TEST_SUITE_P(Beispieltreiber, Fremdrenderer, ::testing::ValuesIn(etikettdrucker()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vorschau::test
