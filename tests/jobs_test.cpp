// The test print and the direct entry from the menu to "druck.dat", with
// each sample driver, and the ways a job is refused or fails.
#include <gtest/gtest.h>

#include <cstdlib>
#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "barcode/barcode.h"
#include "haupt/haupt.h"
#include "platform/devices.h"
#include "platform/druckdienst.h"
#include "platform/druckdienst_system.h"
#include "platform/files_system.h"
#include "platform/script.h"
#include "print/print.h"
#include "print/reihe.h"
#include "tests/dateigrenze.h"
#include "tests/druckprobe.h"
#include "tests/pipeleser.h"
#include "settings/settings.h"
#include "print/ausgabe.h"

using namespace test;

namespace {

// The whole program through its menu, here in the test's own process, so
// that the replacement printer status and outputs of the test take effect.
// The keys end by choosing "Ende" from the "Drucken" pull-down.
// Gives the messages shown, one per two-second pause.
std::vector<std::string> im_prozess(const std::string& verzeichnis, const std::vector<std::uint16_t>& tasten) {
    std::string vorher = dateien::arbeitsverzeichnis();
    EXPECT_EQ(0, chdir(verzeichnis.c_str()));
    skript::tasten = tasten + keys({LI, AUF, RET});
    skript::naechste = 0;
    skript::pausen = 0;
    skript::meldungen.clear();
    skript::beendet = false;
    menuleiste.menu = 0;
    auswahl.markiert = 1;
    auswahl.s_gewaehlt = 0;
    programm();
    EXPECT_EQ(0, chdir(vorher.c_str()));
    EXPECT_TRUE(skript::beendet);
    EXPECT_EQ(static_cast<std::size_t>(skript::pausen), skript::meldungen.size());
    return skript::meldungen;
}

// The one message of a scenario, without the blanks around it.
std::string meldung_von(const std::vector<std::string>& meldungen) {
    if (meldungen.size() != 1) return std::to_string(meldungen.size()) + " messages";
    std::string m = utf8(meldungen[0]);
    m.erase(0, m.find_first_not_of(' '));
    m.erase(m.find_last_not_of(' ') + 1);
    return m;
}

struct Auftrag {
    const char* treiber;
    int drucker, etikett;
    const char* land = "000004";
    const char* firma = "012345";
    const char* bahnen = "000003";
    const char* menge = "000007";
    const char* preis = "001.99";
    const char* artikel = "000042";
};

// A device or file in place of output n.
void ersatz(int n, const std::string& name) { std::snprintf(geraet_ersatz_ausgabe[n], PFADRAUM, "%s", name.c_str()); }

// A working directory with the options of the job and the three sample drivers.
void einrichten(const Verzeichnis& d, const Auftrag& a, int ausgabe = 5) {
    geraet_ersatz_status = -1;
    for (auto& n : geraet_ersatz_ausgabe) n[0] = '\0';
    for (const char* n : {"escp24.drv", "escp9.drv", "pcl5.drv"}) schreibe(d / n, beispiel(n));
    Optionen o;
    o.treiber = d / a.treiber;
    o.drucker = a.drucker;
    o.etikett = a.etikett;
    o.schnittstelle = ausgabe;
    o.werte[0] = a.land;
    o.werte[1] = a.firma;
    o.werte[2] = "ABCDEF";
    o.werte[3] = a.bahnen;
    o.werte[4] = a.menge;
    o.werte[5] = a.preis;
    o.werte[6] = a.artikel;
    o.werte[14] = "EUR   ";
    schreibe(d / "druck.opt", o.bytes());
}

const auto probedruck = keys({RE, RET, PGDN});
const auto direkteingabe = keys({RE, AB, RET, PGDN, PGDN});

// What the renderers give for the same job, run here in the test: its
// geometry.
const Geometrie* vorbereiten(const Auftrag& a) {
    einstellungen.drucker = static_cast<int16>(a.drucker);
    einstellungen.etikett = static_cast<int16>(a.etikett);
    auftrag.etizahl = static_cast<int16>(std::atoi(a.bahnen));
    std::strcpy(auftrag.waehrung, "EUR");
    return druckgeometrie(einstellungen.etikett, auftrag.etizahl);
}

std::string erwartet_probe(const Auftrag& a) {
    Druckprobe p(beispiel(a.treiber));
    const Geometrie* geo = vorbereiten(a);
    std::strcpy(auftrag.firma, "XXXXXX");
    std::strcpy(auftrag.artpreis, "XXX.XX");
    for (int16& z : auftrag.ean) z = 3;
    auftrag.menge = auftrag.etizahl;
    drucken(&auftrag, geo);
    return p.ausgabe();
}

std::string erwartet_direkt(const Auftrag& a) {
    Druckprobe p(beispiel(a.treiber));
    const Geometrie* geo = vorbereiten(a);
    std::strcpy(auftrag.artpreis, "  1.99");
    std::strcpy(auftrag.artnummer, a.artikel);
    auftrag.ean[0] = 4;
    auftrag.eananfang = 12345;
    umrech(auftrag.eananfang, auftrag.artnummer, auftrag.ean);
    auftrag.menge = static_cast<int16>(std::atoi(a.menge));
    auftrag.rest = static_cast<int16>(auftrag.menge % auftrag.etizahl);
    drucken(&auftrag, geo);
    if (auftrag.rest > 0) nachdruck(&auftrag, geo);
    return p.ausgabe();
}

const Auftrag muster[] = {{"escp24.drv", 0, 0}, {"escp9.drv", 1, 1}, {"pcl5.drv", 2, 1}};

}  // namespace

TEST(Probedruck, EachSampleDriverIntoDruckDat) {
    for (const Auftrag& a : muster) {
        Verzeichnis d;
        einrichten(d, a);
        auto e = test::lauf(d.pfad, probedruck);
        std::string soll = erwartet_probe(a);
        EXPECT_GT(soll.size(), 500u);
        EXPECT_EQ("", unterschied(soll, lies(d / "druck.dat"))) << a.treiber;
        EXPECT_EQ(0, e.pausen) << a.treiber;
        EXPECT_EQ(3, anzahl(lies(d / "druck.dat"), "XXXXXX EUR XXX.XX")) << a.treiber;
    }
}

TEST(Direkteingabe, EachSampleDriverIntoDruckDat) {
    for (const Auftrag& a : muster) {
        Verzeichnis d;
        einrichten(d, a);
        auto e = test::lauf(d.pfad, direkteingabe);
        std::string soll = erwartet_direkt(a);
        std::string ist = lies(d / "druck.dat");
        EXPECT_EQ("", unterschied(soll, ist)) << a.treiber;
        EXPECT_EQ(0, e.pausen) << a.treiber;
        // Seven labels: two rows of three and a last row of one.
        EXPECT_EQ(7, anzahl(ist, "ABCDEF EUR   1.99")) << a.treiber;
                // The boxes are gone and the status line is clear.
        EXPECT_EQ(std::string(80, ' '), e.ende.zeile(25));
    }
}

// A direct entry on the page printer, page by page: the rows of each sheet
// (the header pitch "ESC(s<ab>H" begins a row) between the form feeds. The
// sample pcl5.drv ends the sheet with every call (slot 175) and now also
// where a row would cross the bottom of A4; the sheet driver of bogen/ has
// eight rows of three to a sheet and ejects the last at the end of the job.
TEST(Direkteingabe, PagesOfThePagePrinter) {
    struct Fall {
        const char* name;
        std::string treiber;
        int etikett;
        const char *bahnen, *menge;
        std::vector<int> seiten;  // rows on each sheet, the last one ejected
        const char* kopf;
    } faelle[] = {
        {"pcl5, size 3: six rows to the sheet", beispiel("pcl5.drv"), 3, "000001", "000007", {6, 1}, "\x1b(s10H"},
        {"pcl5, size 0: eleven", beispiel("pcl5.drv"), 0, "000001", "000012", {11, 1}, "\x1b(s12H"},
        {"pcl5, size 1, three lanes: on one sheet, the short row on its own", beispiel("pcl5.drv"), 1, "000003", "000007",
         {2, 1}, "\x1b(s16H"},
        {"sheets of 3 x 8", beispiel("bogen/pcl5.drv"), 0, "000003", "000052", {8, 8, 2}, "\x1b(s12H"},
        {"sheets of 3 x 8, every label size", beispiel("bogen/pcl5.drv"), 2, "000003", "000025", {8, 1}, "\x1b(s12H"},
    };
    for (auto& f : faelle) {
        Verzeichnis d;
        Auftrag a{"pcl5.drv", 2, f.etikett, "000004", "012345", f.bahnen, f.menge};
        einrichten(d, a);
        schreibe(d / "pcl5.drv", f.treiber);
        test::lauf(d.pfad, direkteingabe);
        std::string s = lies(d / "druck.dat");
        std::vector<int> seiten;
        for (std::size_t an = 0, ff; (ff = s.find('\f', an)) != std::string::npos; an = ff + 1)
            seiten.push_back(anzahl(s.substr(an, ff - an), f.kopf));
        EXPECT_EQ(f.seiten, seiten) << f.name;
        EXPECT_EQ("\f", s.substr(s.size() - 1)) << f.name;
        EXPECT_EQ(std::atoi(f.menge), anzahl(s, "ABCDEF EUR   1.99")) << f.name;
    }
}

TEST(Direkteingabe, TheDigitsOfTheCodeAreThoseTyped) {
    Verzeichnis d;
    einrichten(d, muster[0]);
    test::lauf(d.pfad, direkteingabe);
    // 4 012345 00042 and its check digit 9.
    EXPECT_EQ(7, anzahl(lies(d / "druck.dat"), "4012345000429"));
}

// Any output but the file asks its printer; only 0x90 is ready, and every
// other state refuses the job with a message.
TEST(Drucker, NotReadyOrOutOfPaperPrintsNothing) {
    struct Fall {
        int status;
        const char* meldung;
    } faelle[] = {{0x38, "Kein Papier im Drucker !"},
                  {0xC8, "Drucker nicht bereit !"},
                  {0x18, "Drucker nicht bereit !"},
                  {0x10, "Drucker nicht bereit ! (Status 10h)"},
                  {0x00, "Drucker nicht bereit ! (Status 00h)"},
                  {0x30, "Drucker nicht bereit ! (Status 30h)"},
                  {geraet_seriell | 0xE0, "Drucker nicht bereit ! (Status E0h)"},
                  {geraet_fehlt, "Schnittstelle nicht vorhanden !"},
                  {0x90, "0 messages"}};
    for (auto& f : faelle) {
        for (const auto& tasten : {probedruck, direkteingabe}) {
            Verzeichnis d;
            einrichten(d, muster[0], 1);
            ersatz(1, d / "parallel.aus");
            geraet_ersatz_status = f.status;
            EXPECT_EQ(f.meldung, meldung_von(im_prozess(d.pfad, tasten))) << f.status;
            EXPECT_EQ(f.status == 0x90, lies(d / "parallel.aus").size() > 0) << f.status;
        }
    }
}

TEST(Drucker, TheFileOutputDoesNotAskThePrinter) {
    geraet_ersatz_status = 0x38;
    Verzeichnis d;
    einrichten(d, muster[0]);
    EXPECT_EQ(0u, im_prozess(d.pfad, probedruck).size());
    EXPECT_EQ("", unterschied(erwartet_probe(muster[0]), lies(d / "druck.dat")));
}

TEST(Ausgabe, AnOutputThatCannotBeOpenedStopsTheJob) {
    Verzeichnis d;
    einrichten(d, muster[0]);
    ersatz(5, d / "fehlt/druck.dat");
    // One message; the job does not start, so the PgDn meant for its screen
    // reaches the menu.
    EXPECT_EQ("Fehler beim Öffnen der Ausgabe-Datei", meldung_von(im_prozess(d.pfad, probedruck)));
    EXPECT_FALSE(gibt_es(d / "fehlt"));
    EXPECT_FALSE(gibt_es(d / "druck.dat"));
}

// A device that takes nothing: every write fails, as on a full disk.
TEST(Ausgabe, AWriteErrorIsReportedAtTheClose) {
#ifdef _WIN32
    GTEST_SKIP() << "no device that refuses writes";
#endif
    Verzeichnis d;
    einrichten(d, muster[0]);
    ersatz(5, "/dev/full");
    EXPECT_EQ("Fehler beim Schließen der Ausgabe-Datei", meldung_von(im_prozess(d.pfad, probedruck)));
}

// PRN where no print service answers, or where its library is missing: the
// device as before, and where that is missing too, a message instead of a job.
TEST(Ausgabe, PrnWithoutPrintServiceGoesToTheDevice) {
#ifdef _WIN32
    GTEST_SKIP() << "the spooler is part of the system";
#else
    const char* alt = std::getenv("CUPS_SERVER");
    std::string vorher = alt ? alt : "";
    const char* bibliothek = druckdienst::bibliothek;
    ::setenv("CUPS_SERVER", "127.0.0.1:1", 1);  // a port where nothing answers
    for (const char* ohne : {"server", "library"}) {
        if (std::string(ohne) == "library") druckdienst::bibliothek = "libbalko-ohne-dienst.so.2";
        for (bool geraet : {true, false}) {
            Verzeichnis d;
            einrichten(d, muster[0], 0);
            ersatz(0, d / "lp0");
            if (geraet) schreibe(d / "lp0", "");
            EXPECT_EQ(geraet ? "0 messages" : "Kein Druckdienst, kein USB-Drucker: CUPS einrichten !",
                      meldung_von(im_prozess(d.pfad, probedruck)))
                << ohne;
            EXPECT_EQ("", unterschied(geraet ? erwartet_probe(muster[0]) : "", lies(d / "lp0"))) << ohne << geraet;
        }
    }
    druckdienst::bibliothek = bibliothek;
    if (alt)
        ::setenv("CUPS_SERVER", vorher.c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");
#endif
}

// A print service without a default printer (Wine's spooler in a fresh
// prefix, for one) refuses PRN before anything is sent. Where a default
// printer is set up the test would print on it, and stands aside.
TEST(Ausgabe, PrnWithoutDefaultPrinterIsRefused) {
    Dienstziel ziel = dienst_verbinden();
    dienst_verwerfen(nullptr);
    if (ziel != dienst_kein_standard) GTEST_SKIP() << "not a print service without a default printer";
#ifdef _WIN32
    const char* meldung = "Kein Standarddrucker: in Windows einen festlegen !";
#else
    const char* meldung = "Kein Standarddrucker: mit lpadmin -d NAME festlegen !";
#endif
    Verzeichnis d;
    einrichten(d, muster[0], 0);
    EXPECT_EQ(meldung, meldung_von(im_prozess(d.pfad, probedruck)));
}

// Lanes, numbers and geometry that cannot be printed: a message, no bytes.
TEST(Ablehnung, JobsThatCannotBePrintedSendNothing) {
    const char* bahnen = "Bahnen: nur 1 bis 10 möglich !";
    struct Fall {
        const char* name;
        Auftrag auftrag;
        bool probe;
        const char* meldung;
    } faelle[] = {
        {"no lanes", {"escp24.drv", 0, 0, "000004", "012345", "000000"}, true, bahnen},
        {"eleven lanes", {"escp24.drv", 0, 0, "000004", "012345", "000011"}, true, bahnen},
        {"eleven lanes, direct", {"escp24.drv", 0, 0, "000004", "012345", "000011"}, false, bahnen},
        {"country 12", {"escp24.drv", 0, 0, "000012"}, false, "Länder-Nr. muss 1 bis 9 sein !"},
        {"negative country", {"escp24.drv", 0, 0, "-00003"}, false, "Länder-Nr. muss 1 bis 9 sein !"},
        {"negative company", {"escp24.drv", 0, 0, "000004", "-00005"}, false, "Firmen-Nr. muss 0 bis 999999 sein !"},
        {"article too large",
         {"escp24.drv", 0, 0, "000004", "012345", "000003", "000007", "001.99", "100000"},
         false,
         "Artikel-Nr. muss 0 bis 99999 sein !"},
        {"negative article",
         {"escp24.drv", 0, 0, "000004", "012345", "000003", "000007", "001.99", "-00042"},
         false,
         "Artikel-Nr. muss 0 bis 99999 sein !"},
        {"size 3, four lanes: the digits need more than the row pitch",
         {"escp24.drv", 0, 3, "000004", "012345", "000004"},
         true,
         "Etikettenabstand zu klein für diese Etikettengröße !"},
        {"page printer, three lanes of size 3: a raster row over 3001 dots",
         {"pcl5.drv", 2, 3, "000004", "012345", "000003"},
         true,
         "Etiketten passen nicht in die Druckzeile !"},
        {"24-pin, four lanes of 92 mm: wider than the carriage",
         {"escp24.drv", 0, 0, "000004", "012345", "000004"},
         true,
         "Etiketten passen nicht in die Druckzeile !"},
        {"9-pin, ten lanes: one position byte reaches the second lane only",
         {"escp9.drv", 1, 0, "000004", "012345", "000010"},
         true,
         "Etiketten passen nicht in die Druckzeile !"},
    };
    for (auto& f : faelle) {
        Verzeichnis d;
        einrichten(d, f.auftrag);
        auto e = test::lauf(d.pfad, f.probe ? probedruck : direkteingabe);
        EXPECT_EQ(0u, lies(d / "druck.dat").size()) << f.name;
        EXPECT_EQ(f.meldung, meldung_von(e.meldungen)) << f.name;
        EXPECT_EQ(std::string(80, ' '), e.ende.zeile(25)) << f.name;
    }
}

// Numbers that do not fit their variables, and number fields holding other
// characters: a message naming the field, and nothing printed. A field the
// screen refuses on PgDn keeps the screen open on its line, so that it can
// be mended there.
TEST(Ablehnung, NumbersMustBeDigitsAndFitTheirVariables) {
    const auto artikel_oeffnen = keys({RE, AB, RET, PGDN});  // direct entry, settings accepted
    struct Fall {
        const char* name;
        Auftrag auftrag;
        std::vector<std::uint16_t> tasten;
        const char* meldung;
        int etiketten;  // labels of the typed article in druck.dat
    } faelle[] = {
        {"quantity 999999", {"escp24.drv", 0, 0, "000004", "012345", "000003", "999999"}, direkteingabe,
         "Menge: nur 0 bis 32767 möglich !", 0},
        {"quantity 065536", {"escp24.drv", 0, 0, "000004", "012345", "000003", "065536"}, direkteingabe,
         "Menge: nur 0 bis 32767 möglich !", 0},
        {"quantity -00005", {"escp24.drv", 0, 0, "000004", "012345", "000003", "-00005"}, direkteingabe,
         "Menge: nur 0 bis 32767 möglich !", 0},
        {"country 065540 is no country 4", {"escp24.drv", 0, 0, "065540"}, direkteingabe,
         "Länder-Nr. muss 1 bis 9 sein !", 0},
        {"lanes 065537 are no single lane", {"escp24.drv", 0, 0, "000004", "012345", "065537"}, probedruck,
         "Bahnen: nur 1 bis 10 möglich !", 0},
        {"article 12a45 typed, then left with Esc", muster[0],
         artikel_oeffnen + keys({RET}) + tippe("12a45 ") + keys({RET, PGDN, ESC}), "Artikel-Nr.: nur Ziffern !", 0},
        {"article 12a45 typed, then mended on its line", muster[0],
         artikel_oeffnen + keys({RET}) + tippe("12a45 ") + keys({RET, PGDN, RET}) + tippe("12345 ") + keys({RET, PGDN}),
         "Artikel-Nr.: nur Ziffern !", 7},
        {"the start value XXXXXX is no article number", {"escp24.drv", 0, 0, "000004", "012345", "000003", "000007",
         "001.99", "XXXXXX"}, keys({RE, AB, RET, PGDN, PGDN, ESC}), "Artikel-Nr.: nur Ziffern !", 0},
        {"company 0123x5", {"escp24.drv", 0, 0, "000004", "0123x5"}, keys({RE, AB, RET, PGDN, ESC}),
         "Firmen-Nr.: nur Ziffern !", 0},
        {"country 4x in the test print", {"escp24.drv", 0, 0, "00004x"}, keys({RE, RET, PGDN, ESC}),
         "Länder-Nr.: nur Ziffern !", 0},
        {"lanes 3a", {"escp24.drv", 0, 0, "000004", "012345", "00003a"}, keys({RE, RET, PGDN, ESC}),
         "Bahnen: nur Ziffern !", 0},
    };
    for (auto& f : faelle) {
        Verzeichnis d;
        einrichten(d, f.auftrag);
        auto e = test::lauf(d.pfad, f.tasten);
        const std::string druck = lies(d / "druck.dat");
        EXPECT_EQ(f.meldung, meldung_von(e.meldungen)) << f.name;
        EXPECT_EQ(f.etiketten, anzahl(druck, "ABCDEF EUR   1.99")) << f.name;
        // Nothing else went out; what did carries the mended article number.
        EXPECT_EQ(f.etiketten, anzahl(druck, "4012345123456")) << f.name;
        EXPECT_EQ(f.etiketten == 0, druck.empty()) << f.name;
    }
}

// A label block of the largest byte values: 255 passes of 350 modules of
// 255 bytes would make one row of gigabytes.
TEST(Ablehnung, ADriverAskingForEndlessOutputSendsNothing) {
    Auftrag a{"gross.drv", 0, 0, "000004", "012345", "000001"};
    Verzeichnis d;
    einrichten(d, a);
    Treiber t;
    t.b = beispiel("escp24.drv");
    t.block(0, {0, 255, 255, 5, 8, 255, 40, 0, 92, 255});
    schreibe(d / "gross.drv", t.b);
    auto e = test::lauf(d.pfad, probedruck);
    EXPECT_EQ(0u, lies(d / "druck.dat").size());
    EXPECT_EQ("Etikettenformat der Druckerdatei zu groß für eine Druckzeile !", meldung_von(e.meldungen));
}

TEST(Ablehnung, SizeThreeWithTheLanesThatFit) {
    Auftrag a{"escp24.drv", 0, 3, "000004", "012345", "000003"};
    Verzeichnis d;
    einrichten(d, a);
    auto e = test::lauf(d.pfad, probedruck);
    EXPECT_EQ(0, e.pausen);
    EXPECT_EQ("", unterschied(erwartet_probe(a), lies(d / "druck.dat")));
}

// In-process: the checks run once, before anything is sent.
TEST(Ablehnung, ChecksOfGeometry) {
    struct Fall {
        const char* name;
        int drucker, etikett;
        std::array<int, 10> block;
        int bahnen;
        bool gut;
        std::size_t laenge = 530;  // a shorter file reads -1 past its end
        int zeilenbreite = 0;      // the driver's printable width of a dot-matrix row, mm
        int art = 0;               // the printer kind the driver names
    } faelle[] = {
        {"row pitch leaves 0", 0, 0, {4, 11, 2, 5, 8, 6, 22, 0, 43, 1}, 1, true},  // 155 - 56 - 96 = 3
        {"row pitch too small", 0, 0, {5, 11, 2, 5, 8, 6, 22, 0, 43, 1}, 1, false},
        {"mode 0: no digits, no extra steps", 0, 3, {0, 0, 1, 5, 8, 1, 10, 0, 25, 0}, 2, true},
        {"page: 3200 dots", 2, 0, {0, 10, 3, 5, 8, 1, 40, 25, 40, 0}, 10, false},
        {"page: 2880 dots", 2, 0, {0, 1, 3, 5, 8, 1, 40, 25, 20, 0}, 10, true},
        {"page: the third lane past cell 4999", 2, 0, {0, 0, 1, 5, 8, 1, 40, 25, 220, 0}, 3, false},
        {"page: two lanes of 220 mm fit the buffer", 2, 0, {0, 0, 1, 5, 8, 1, 40, 25, 220, 0}, 2, true},
        {"page: a block cut short, quiet zone -1", 2, 0, {0, 0, 1, 5, 8, 1, 40, 25, 20, 0}, 1, false, 476},
        {"dots: a block cut short has no row pitch", 0, 0, {0, 0, 1, 5, 8, 1, 40, 25, 20, 0}, 1, false, 481},
        // Mode 2 positions in one byte; its header lanes lie 4 units further apart.
        {"mode 2: the third lane at 204", 1, 1, {5, 11, 1, 5, 8, 1, 28, 0, 36, 2}, 3, true},
        {"mode 2: the fourth lane at 306", 1, 1, {5, 11, 1, 5, 8, 1, 28, 0, 36, 2}, 4, false},
        {"mode 2: header of the second lane at 253", 1, 0, {5, 11, 1, 5, 8, 1, 28, 0, 88, 2}, 2, true},
        {"mode 2: header of the second lane at 256", 1, 0, {5, 11, 1, 5, 8, 1, 28, 0, 89, 2}, 2, false},
        {"mode 1: ten lanes of 255 mm in two bytes", 0, 0, {4, 11, 2, 5, 8, 6, 40, 0, 255, 1}, 10, true, 530, 2550},
        // The lanes of a dot-matrix row within its printable width, 345 mm
        // where the driver gives none; a page printer has its row buffer.
        {"dots: three lanes of 92 mm", 0, 0, {4, 11, 3, 1, 8, 9, 25, 0, 92, 1}, 3, true},
        {"dots: four lanes of 92 mm, 368 mm", 0, 0, {4, 11, 3, 1, 8, 9, 25, 0, 92, 1}, 4, false},
        {"dots: five lanes of 69 mm, 345 mm", 0, 0, {4, 11, 3, 1, 8, 9, 25, 0, 69, 1}, 5, true},
        {"dots: three lanes of 92 mm on 8 inches", 0, 0, {4, 11, 3, 1, 8, 9, 25, 0, 92, 1}, 3, false, 530, 203},
        {"dots: two lanes of 92 mm on 8 inches", 0, 0, {4, 11, 3, 1, 8, 9, 25, 0, 92, 1}, 2, true, 530, 203},
        // The bytes of a row: real blocks pass, the largest values do not.
        {"dots: ten lanes of the tallest sample block", 0, 2, {7, 11, 3, 1, 8, 9, 38, 0, 22, 1}, 10, true},
        {"dots: 255 passes of 350 modules of 255 bytes", 0, 0, {0, 255, 255, 5, 8, 255, 40, 0, 92, 255}, 1, false},
        {"dots: 255 empty passes in 89 bands of ten lanes", 0, 0, {88, 0, 0, 5, 8, 0, 255, 0, 10, 255}, 10, false},
        // A label printer's lanes within its printable width; its row pitch
        // (22 mm, 173 dots at 203 an inch) holds all the row prints (170).
        {"label: two lanes of 43 mm on 108 mm", 0, 1, {104, 28, 16, 22, 20, 25, 22, 10, 43, 0}, 2, true, 530, 108, 3},
        {"label: three lanes of 43 mm on 108 mm", 0, 1, {104, 28, 16, 22, 20, 25, 22, 10, 43, 0}, 3, false, 530, 108, 3},
        {"label: 21 mm do not hold the row", 0, 1, {104, 28, 16, 22, 20, 25, 21, 10, 43, 0}, 1, false, 530, 108, 3},
    };
    for (auto& f : faelle) {
        Treiber t;
        t.block(f.etikett, f.block);
        t.b[feld_zeilenbreite] = static_cast<char>(f.zeilenbreite & 0xFF);
        t.b[feld_zeilenbreite + 1] = static_cast<char>(f.zeilenbreite >> 8);
        t.b[feld_druckerart] = static_cast<char>(f.art);
        Druckprobe p(t.b.substr(0, f.laenge));
        einstellungen.drucker = static_cast<int16>(f.drucker);
        einstellungen.etikett = static_cast<int16>(f.etikett);
        auftrag.etizahl = static_cast<int16>(f.bahnen);
        const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
        auswahl.s_gewaehlt = 0;
        EXPECT_EQ(f.gut, druck_moeglich(&auftrag, geo)) << f.name;
        EXPECT_EQ(0, auswahl.s_gewaehlt) << f.name;  // a refusal is its result, the keys' state stays
        EXPECT_EQ(0u, p.ausgabe().size()) << f.name;
    }
}

// Values typed into the two screens reach the labels: the text up to its
// first blank padded to six, the price by its own rule (blanks of the first
// four cells kept, one or two leading zeros blanked).
TEST(Direkteingabe, TypedTextAndPrice) {
    struct Fall {
        const char* text;   // typed over the text field
        const char* preis;  // typed over the price field
        const char* kopf;   // the header of each label
    } faelle[] = {
        {"AB ", "12.5  ", "AB     EUR 12.5"},
        {"XY", "  2.50", "XYCDEF EUR   2.50"},
        {"", "000.00", "ABCDEF EUR   0.00"},
        {"", "012.50", "ABCDEF EUR  12.50"},
    };
    for (auto& f : faelle) {
        Verzeichnis d;
        einrichten(d, muster[0]);
        auto text = *f.text ? keys({AB, AB, RET}) + tippe(f.text) + keys({RET}) : keys({});
        auto tasten = keys({RE, AB, RET}) + text + keys({PGDN, AUF, RET}) + tippe(f.preis) + keys({RET, PGDN});
        test::lauf(d.pfad, tasten);
        EXPECT_EQ(7, anzahl(lies(d / "druck.dat"), f.kopf)) << f.kopf;
    }
}

// The lanes typed in the test print stay for the next job; its placeholder
// text and price do not.
TEST(Probedruck, LanesStayTextAndPriceReturn) {
    Verzeichnis d;
    einrichten(d, muster[0]);
    auto lanes_zwei = keys({AB, AB, AB, RET}) + tippe("2") + keys({RET});
    auto probe_mit_zwei = keys({RE, RET}) + lanes_zwei + keys({PGDN});
    auto dann_direkt = keys({AB, RET, PGDN, PGDN});
    auto e = test::lauf(d.pfad, probe_mit_zwei + dann_direkt);
    std::string s = lies(d / "druck.dat");
    EXPECT_EQ(0, e.pausen);
    EXPECT_EQ(7, anzahl(s, "ABCDEF EUR   1.99"));
    EXPECT_EQ(0, anzahl(s, "XXXXXX"));
    EXPECT_EQ(4, anzahl(s, b({27, 'l', 0})));  // three rows of two, a last row of one
}

// The file output replaces druck.dat only when the job sent something: a
// job given up in one of its screens, or refused by its checks, leaves the
// last stream, its mode and the folder as they were.
TEST(Ausgabe, DruckDatIsReplacedOnlyByAJobThatSendsSomething) {
    const auto datei_drucken = keys({RE, AB, AB, RET}) + tippe("druck.dat\r");
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;
        const char* bahnen;
        bool neu;  // druck.dat holds the direct entry's stream afterwards
    } faelle[] = {
        {"Esc in the test print's screen", keys({RE, RET, ESC}), "000003", false},
        {"Esc in the direct entry's first screen", keys({RE, AB, RET, ESC}), "000003", false},
        {"Esc in the direct entry's second screen", keys({RE, AB, RET, PGDN, ESC}), "000003", false},
        {"a test print refused: eleven lanes", probedruck, "000011", false},
        {"a direct entry refused: eleven lanes", direkteingabe, "000011", false},
        // The old stream is read, and it is no table.
        {"druck.dat as the data file", datei_drucken, "000003", false},
        {"a direct entry", direkteingabe, "000003", true},
    };
    for (const auto& f : faelle) {
        Verzeichnis d;
        Auftrag a = muster[0];
        a.bahnen = f.bahnen;
        einrichten(d, a);
        const std::string alt = erwartet_probe(muster[0]);
        schreibe(d / "druck.dat", alt);
        ::chmod((d / "druck.dat").c_str(), 0640);
        test::lauf(d.pfad, f.tasten);
        EXPECT_EQ("", unterschied(f.neu ? erwartet_direkt(a) : alt, lies(d / "druck.dat"))) << f.name;
#ifndef _WIN32
        struct stat st;
        ASSERT_EQ(0, ::stat((d / "druck.dat").c_str(), &st)) << f.name;
        EXPECT_EQ(0640u, st.st_mode & 0777) << f.name;
#endif
        // The three drivers, the options and druck.dat: no temporary file stays.
        EXPECT_EQ(5, std::distance(std::filesystem::directory_iterator(d.pfad), {})) << f.name;
    }
}

// The seen slip: a test print, then a direct entry given up with Esc.
TEST(Ausgabe, AGivenUpJobKeepsTheStreamOfTheJobBefore) {
    Verzeichnis d;
    einrichten(d, muster[0]);
    test::lauf(d.pfad, probedruck + keys({AB, RET, ESC}));
    EXPECT_EQ("", unterschied(erwartet_probe(muster[0]), lies(d / "druck.dat")));
}

#ifndef _WIN32
// A disk that fills up during the job (a file-size limit): the message at the
// close with the reason the writing thread met, the last stream kept, no
// temporary file left.
TEST(Ausgabe, AStreamThatRunsOutOfRoomKeepsTheLastOne) {
    Verzeichnis d;
    einrichten(d, muster[0]);
    schreibe(d / "druck.dat", "alt");
    std::vector<std::string> meldungen;
    {
        Dateigrenze grenze(1000);  // less than one row of labels
        meldungen = im_prozess(d.pfad, probedruck);
    }
    ASSERT_EQ(2u, meldungen.size());
    EXPECT_EQ("Fehler beim Schließen der Ausgabe-Datei", meldung_von({meldungen[0]}));
    EXPECT_EQ("die Datei wird zu groß", meldung_von({meldungen[1]}));
    EXPECT_EQ("alt", lies(d / "druck.dat"));
    EXPECT_EQ(5, std::distance(std::filesystem::directory_iterator(d.pfad), {}));
}
#endif

#ifndef _WIN32
namespace {

// The output `ziel` opened as a job opens it, a megabyte written into it and
// closed; the messages shown.
std::vector<std::string> megabyte_in(const std::string& ziel) {
    skript::meldungen.clear();
    skript::zwischenstaende.clear();
    ersatz(5, ziel);
    einstellungen.schnittstelle = 5;
    if (!openprinter(einstellungen.schnittstelle)) return skript::meldungen;
    const std::string daten(1 << 20, 'x');
    std::fwrite(daten.data(), 1, daten.size(), ausgabe.PRINTER);
    closeprinter();
    ersatz(5, "");
    return skript::meldungen;
}

}  // namespace

// A pipe as the output: one that nobody reads is refused at once, a reader
// that goes away is a write error (not the end of the program), and one
// that stops reading leaves Esc free to end the job once the status line
// has said so.
TEST(Ausgabe, APipeThatIsNotReadOrStopsBeingReadEndsTheJob) {
    Verzeichnis d;
    const std::string rohr = d / "rohr";
    ::mkfifo(rohr.c_str(), 0644);
    EXPECT_EQ("Fehler beim Öffnen der Ausgabe-Datei", meldung_von(megabyte_in(rohr)));
    std::filesystem::remove(rohr);
    {
        Pipeleser leser(rohr, Pipeleser::anfang);
        EXPECT_EQ("Fehler beim Schließen der Ausgabe-Datei", meldung_von(megabyte_in(rohr)));
        EXPECT_FALSE(leser.ende().empty());
    }
    std::filesystem::remove(rohr);
    Pipeleser leser(rohr, Pipeleser::nichts);
    const int vorher = geraet_stillstand_ms;
    geraet_stillstand_ms = 50;
    tasten_setzen(keys({ESC}));
    EXPECT_EQ("Fehler beim Schließen der Ausgabe-Datei", meldung_von(megabyte_in(rohr)));
    geraet_stillstand_ms = vorher;
    EXPECT_EQ(1u, skript::naechste);  // Esc was taken
    bool gesagt = false;
    for (const auto& z : skript::zwischenstaende) gesagt = gesagt || z.find("Drucker nimmt keine Daten an") != z.npos;
    EXPECT_TRUE(gesagt);
}
#endif

// A druck.dat that may not be written is not replaced either.
TEST(Ausgabe, AReadOnlyDruckDatStaysAndTheJobDoesNotStart) {
#ifdef _WIN32
    GTEST_SKIP() << "permission bits";
#endif
    Verzeichnis d;
    einrichten(d, muster[0]);
    schreibe(d / "druck.dat", "alt");
    ::chmod((d / "druck.dat").c_str(), 0444);
    EXPECT_EQ(1u, im_prozess(d.pfad, probedruck).size());
    EXPECT_EQ("alt", lies(d / "druck.dat"));
}

// The jobs only read the driver: a read-only one prints and stays as it was.
TEST(Probedruck, AReadOnlyDriverPrints) {
#ifdef _WIN32
    GTEST_SKIP() << "permission bits";
#endif
    for (const auto& tasten : {probedruck, direkteingabe}) {
        Verzeichnis d;
        einrichten(d, muster[0]);
        ::chmod((d / "escp24.drv").c_str(), 0444);
        auto e = test::lauf(d.pfad, tasten);
        EXPECT_EQ(0, e.pausen);
        EXPECT_EQ("", unterschied(tasten == probedruck ? erwartet_probe(muster[0]) : erwartet_direkt(muster[0]),
                                  lies(d / "druck.dat")));
        EXPECT_EQ(beispiel("escp24.drv"), lies(d / "escp24.drv"));
    }
}

// A file that cannot serve as a driver is refused when it is chosen and when
// a command opens it: a message, nothing printed, the driver file and the
// driver in use as they were.
TEST(Treiber, AFileThatIsNoDriverIsRefused) {
    std::string ohne_modulbreite = beispiel("escp24.drv");
    ohne_modulbreite[475 + 2] = 0;
    const std::pair<const char*, std::string> dateien[] = {
        {"an empty file", ""},
        {"a text file", "Dies ist keine Druckerdatei.\r\n"},
        {"label block 0 cut short", beispiel("escp24.drv").substr(0, 480)},
        {"label block 0 without module width", ohne_modulbreite},
    };
    struct Befehl {
        const char* name;
        std::vector<std::uint16_t> tasten;
        bool gewaehlt;  // chosen in Setup, Drucker (else named by the options)
    } befehle[] = {
        {"test print", probedruck, false},
        {"direct entry", direkteingabe, false},
        {"file print", keys({RE, AB, AB, RET}) + tippe("a.txt\r"), false},
        {"label distances", keys({LI, AB, AB, RET, RET}), false},
        {"chosen as the driver", keys({LI, RET, RET}), true},
    };
    for (const auto& [art, inhalt] : dateien) {
        for (const auto& b : befehle) {
            Verzeichnis d;
            Optionen o;
            o.treiber = b.gewaehlt ? "alt.drv" : "kaputt.drv";
            o.werte[0] = "000004", o.werte[1] = "012345", o.werte[3] = "000003";
            schreibe(d / "druck.opt", o.bytes());
            schreibe(d / "kaputt.drv", inhalt);
            schreibe(d / "a.txt", "000042 1.99 0001\r\n");
            auto e = test::lauf(d.pfad, b.tasten + keys({FOTO}));
            const std::string fall = std::string(art) + ", " + b.name;
            EXPECT_EQ("Keine gültige Druckerdatei !", meldung_von(e.meldungen)) << fall;
            EXPECT_EQ("", lies(d / "druck.dat")) << fall;
            EXPECT_EQ(inhalt, lies(d / "kaputt.drv")) << fall;
            ASSERT_EQ(1u, e.fotos.size()) << fall;
            EXPECT_EQ(o.treiber + "    ", e.fotos[0].text(17, 21, static_cast<int>(o.treiber.size()) + 4)) << fall;
        }
    }
}

// Bytes the job never reads may be missing: a driver that ends after the
// label block in use prints as the whole file does.
TEST(Treiber, ADriverEndingAfterTheBlockInUsePrints) {
    Verzeichnis d;
    einrichten(d, muster[0]);
    schreibe(d / "escp24.drv", beispiel("escp24.drv").substr(0, 485));
    auto e = test::lauf(d.pfad, probedruck);
    EXPECT_EQ(0, e.pausen);
    EXPECT_EQ("", unterschied(erwartet_probe(muster[0]), lies(d / "druck.dat")));
}
