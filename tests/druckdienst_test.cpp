// "PRN", the system's printer: the states of a print service's printer as
// the readiness test reads them, and (suite Druckdienst, under
// tests/druckdienst_test.sh, which starts a print service of its own) the
// jobs that arrive there through the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "frame/state.h"
#include "platform/devices.h"
#include "platform/druckdienst_system.h"
#include "platform/script.h"
#include "print/print.h"
#include "tests/harness.h"
#include "settings/settings.h"
#include "print/ausgabe.h"

#ifndef _WIN32
#include <cups/cups.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

using namespace test;

namespace {

constexpr int bereit = 0x90, nicht_bereit = 0x18, kein_papier = 0x38;

}  // namespace

TEST(Druckstand, IppStatesAsThePrinterTestReadsThem) {
    struct Fall {
        const char* was;
        int zustand;
        const char* gruende;
        bool nimmt_an;
        int bios;
    } faelle[] = {
        {"idle", 3, "none", true, bereit},
        {"busy with a job: the service queues the next", 4, "none", true, bereit},
        {"stopped (disabled)", 5, "paused", true, nicht_bereit},
        {"refuses jobs", 3, "none", false, nicht_bereit},
        {"out of paper", 3, "media-empty-error", true, kein_papier},
        {"paper needed", 4, "media-needed-warning", true, kein_papier},
        {"paper reason without severity", 3, "media-empty", true, kein_papier},
        {"paper among other reasons", 3, "toner-low-warning,media-needed-error", true, kein_papier},
        {"stopped for want of paper", 5, "paused,media-empty-error", true, kein_papier},
        {"a reason that only looks alike", 3, "media-empty-soon-warning", true, bereit},
        {"other reasons", 3, "toner-low-warning,cover-open-report", true, bereit},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.bios, druckdienst::bios_von_ipp(f.zustand, f.gruende, f.nimmt_an)) << f.was;
}

TEST(Druckstand, SpoolerStatesAsThePrinterTestReadsThem) {
    namespace s = druckdienst::spooler;
    struct Fall {
        const char* was;
        std::uint32_t status, attribute;
        int bios;
    } faelle[] = {
        {"ready", 0, 0, bereit},
        {"printing", s::druckt, 0, bereit},
        {"busy", s::beschaeftigt, 0, bereit},
        {"paused", s::pausiert, 0, nicht_bereit},
        {"offline", s::offline, 0, nicht_bereit},
        {"set to work offline", 0, s::offline_arbeiten, nicht_bereit},
        {"paper out", s::papier_aus, 0, kein_papier},
        {"paper out while printing", s::papier_aus | s::druckt, 0, kein_papier},
        {"paused and out of paper", s::pausiert | s::papier_aus, 0, kein_papier},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.bios, druckdienst::bios_von_spooler(f.status, f.attribute)) << f.was;
}

namespace {

// The folder of the test's print service; none outside tests/druckdienst_test.sh.
const char* dienst_ordner() { return std::getenv("BALKO_DRUCKDIENST"); }

// The sample working directory, printing to "DRUCK.DAT" or to "PRN".
struct Beispiel {
    Verzeichnis d;
    Beispiel() {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(fs::path(BALKO_QUELLEN) / "beispiel"))
            if (e.is_regular_file()) fs::copy_file(e.path(), fs::path(d.pfad) / e.path().filename());
    }
    void ausgabe(int schnittstelle) {
        std::string opt = lies(d / "druck.opt");
        opt[130] = static_cast<char>(schnittstelle);
        schreibe(d / "druck.opt", opt);
    }
};

const auto probedruck = keys({RE, RET, PGDN});
const auto direkteingabe = keys({RE, AB, RET, PGDN, PGDN});
// Drucken, Datei drucken, the table, its three fields, the browser left, the settings accepted.
const auto dateidruck = keys({RE, AB, AB, RET}) + tippe("artikel.dbf\r") + keys({RET, AB, AB, RET, AB, RET, ESC, PGDN});

// One scenario printed to "DRUCK.DAT" and then to "PRN"; gives the first's druck.dat.
std::string beide(const std::vector<std::uint16_t>& tasten, std::vector<std::string>* meldungen = nullptr) {
    Beispiel b;
    test::lauf(b.d.pfad, tasten);
    std::string datei = lies(b.d / "druck.dat");
    std::filesystem::remove(b.d / "druck.dat");
    b.ausgabe(0);
    auto e = test::lauf(b.d.pfad, tasten);
    if (meldungen) *meldungen = e.meldungen;
    EXPECT_FALSE(gibt_es(b.d / "druck.dat"));
    return datei;
}

}  // namespace

#ifdef _WIN32

// Under Wine the spooler hands the job to the machine's print service (the
// one tests/druckdienst_test.sh starts for the Windows build), which writes
// it out whole.
TEST(Druckdienst, TheSpoolerPassesTheJobWhole) {
    if (!dienst_ordner()) GTEST_SKIP() << "needs the print service that tests/druckdienst_test.sh starts";
    std::string ankunft = std::string(dienst_ordner()) + "\\auftrag.bin";
    std::string soll = beide(probedruck);
    for (int i = 0; i < 200 && lies(ankunft).size() < soll.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(soll.size(), 500u);
    EXPECT_TRUE(soll == lies(ankunft)) << soll.size() << " bytes in druck.dat, " << lies(ankunft).size()
                                       << " at the printer";
}

#else

namespace {

constexpr const char* warteschlange = "balko";

void befehl(const std::string& b) { ASSERT_EQ(0, std::system((b + " >/dev/null 2>&1").c_str())) << b; }

// The state reasons of the queue, set on the server as a printer reports them.
void gruende_setzen(const char* gruende) {
    http_t* h = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    ASSERT_TRUE(h);
    ipp_t* anfrage = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    char uri[256];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", warteschlange);
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(anfrage, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr, gruende);
    ippDelete(cupsDoRequest(h, anfrage, "/admin/"));
    EXPECT_EQ(IPP_STATUS_OK, cupsLastError()) << cupsLastErrorString();
    httpClose(h);
}

struct Auftrag {
    std::string titel, format;
    bool fertig;
};

// Every job the queue has seen, finished or not.
std::vector<Auftrag> auftraege(const char* schlange = warteschlange) {
    cups_job_t* jobs = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, schlange, 0, CUPS_WHICHJOBS_ALL);
    std::vector<Auftrag> liste;
    for (int i = 0; i < n; ++i)
        liste.push_back({jobs[i].title, jobs[i].format ? jobs[i].format : "", jobs[i].state >= IPP_JSTATE_CANCELED});
    cupsFreeJobs(n, jobs);
    return liste;
}

// Waits until the queue has no job left to do (a finished job is written out).
void warte_bis_fertig(const char* schlange = warteschlange) {
    for (int i = 0; i < 200; ++i) {
        bool offen = false;
        for (const auto& a : auftraege(schlange)) offen = offen || !a.fertig;
        if (!offen) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the print service did not finish the job";
}

class Druckdienst : public ::testing::Test {
protected:
    std::string ordner, ankunft;

    void SetUp() override {
        if (!dienst_ordner()) GTEST_SKIP() << "needs the print service that tests/druckdienst_test.sh starts";
        ordner = dienst_ordner();
        ankunft = ordner + "/auftrag.bin";
        frisch();
    }

    // The queue enabled, accepting, without reasons and jobs, and the default.
    void frisch() {
        befehl(std::string("lpadmin -p ") + warteschlange + " -E -v balkotest:" + ankunft +
               " -o printer-is-shared=false");
        befehl(std::string("lpadmin -d ") + warteschlange);
        befehl(std::string("cancel -a -x ") + warteschlange);
        gruende_setzen("none");
        std::filesystem::remove(ankunft);
    }

};

}  // namespace

TEST_F(Druckdienst, EachPrintArrivesAsOneRawJobAsInDruckDat) {
    struct Fall {
        const char* titel;
        std::vector<std::uint16_t> tasten;
    } faelle[] = {{"BALKOMAT Probedruck", probedruck},
                  {"BALKOMAT Direkteingabe", direkteingabe},
                  {"BALKOMAT artikel.dbf", dateidruck}};
    std::size_t vorher = 0;
    for (const auto& f : faelle) {
        std::filesystem::remove(ankunft);
        std::vector<std::string> meldungen;
        std::string soll = beide(f.tasten, &meldungen);
        warte_bis_fertig();
        EXPECT_GT(soll.size(), 500u) << f.titel;
        EXPECT_TRUE(soll == lies(ankunft)) << f.titel << ": " << soll.size() << " bytes in druck.dat, "
                                           << lies(ankunft).size() << " at the printer";
        EXPECT_TRUE(meldungen.empty()) << f.titel;
        auto liste = auftraege();
        ASSERT_EQ(vorher + 1, liste.size()) << f.titel;
        vorher = liste.size();
        EXPECT_EQ(f.titel, liste.back().titel);
        EXPECT_EQ(CUPS_FORMAT_RAW, liste.back().format) << f.titel;
    }
}

TEST_F(Druckdienst, APrinterThatIsNotReadyOrAServiceWithoutDefaultGetsNoJob) {
    struct Fall {
        const char* was;
        std::vector<std::string> befehle;
        const char* gruende;
        const char* meldung;
    } faelle[] = {
        {"disabled", {"cupsdisable balko"}, nullptr, "Drucker nicht bereit !"},
        {"refusing jobs", {"cupsreject balko"}, nullptr, "Drucker nicht bereit !"},
        {"out of paper", {}, "media-empty-error", "Kein Papier im Drucker !"},
        {"no default destination",
         {"lpadmin -p zweit -E -v balkotest:/dev/null", "lpadmin -x balko"},
         nullptr,
         "Kein Standarddrucker: mit lpadmin -d NAME festlegen !"},
    };
    for (const auto& f : faelle) {
        frisch();
        for (const auto& b : f.befehle) befehl(b);
        if (f.gruende) gruende_setzen(f.gruende);
        Beispiel b;
        b.ausgabe(0);
        auto e = test::lauf(b.d.pfad, probedruck);
        ASSERT_EQ(1u, e.meldungen.size()) << f.was;
        EXPECT_NE(std::string::npos, e.meldungen[0].find(f.meldung)) << f.was << ": " << utf8(e.meldungen[0]);
        EXPECT_TRUE(auftraege().empty()) << f.was;
        EXPECT_FALSE(gibt_es(ankunft)) << f.was;
    }
    befehl("lpadmin -x zweit");
}

// Without its library the program does not see the service that answers:
// PRN has no printer and says so, and nothing reaches the queue; with the
// library back the next print goes.
TEST_F(Druckdienst, WithoutItsLibraryTheServiceIsNotUsed) {
    const char* bibliothek = druckdienst::bibliothek;
    druckdienst::bibliothek = "libbalko-ohne-dienst.so.2";
    einstellungen.schnittstelle = 0;
    skript::meldungen.clear();
    // A USB printer of this machine stays out of it: PRN's device is one that is not there.
    std::snprintf(geraet_ersatz_ausgabe[0], PFADRAUM, "%s", (ordner + "/kein-usb-drucker").c_str());
    openprinter(einstellungen.schnittstelle);
    geraet_ersatz_ausgabe[0][0] = '\0';
    druckdienst::bibliothek = bibliothek;
    EXPECT_FALSE(ausgabe.PRINTER);
    ASSERT_EQ(1u, skript::meldungen.size());
    EXPECT_NE(std::string::npos, skript::meldungen[0].find("Kein Druckdienst, kein USB-Drucker: CUPS einrichten !"));
    EXPECT_TRUE(auftraege().empty());
    std::string soll = beide(probedruck);
    warte_bis_fertig();
    EXPECT_TRUE(soll == lies(ankunft));
}

// The destination is the one the service's own rules choose: LPDEST over
// the server's default.
TEST_F(Druckdienst, LpdestChoosesTheDestination) {
    std::string dorthin = ordner + "/zweit.bin";
    befehl("lpadmin -p zweit -E -v balkotest:" + dorthin);
    ::setenv("LPDEST", "zweit", 1);
    std::string soll = beide(probedruck);
    ::unsetenv("LPDEST");
    warte_bis_fertig("zweit");
    EXPECT_TRUE(soll == lies(dorthin));
    EXPECT_EQ(1u, auftraege("zweit").size());
    EXPECT_TRUE(auftraege().empty());
    befehl("lpadmin -x zweit");
}

// A job the service refuses at the close (the queue stopped taking jobs
// after the printer test) is reported, and nothing of it stays.
TEST_F(Druckdienst, AJobRefusedAtTheCloseIsReportedAndLeavesNothing) {
    einstellungen.schnittstelle = 0;
    skript::meldungen.clear();
    openprinter(einstellungen.schnittstelle);
    ASSERT_TRUE(ausgabe.PRINTER);
    std::fputs("\x1b@ETIKETT", ausgabe.PRINTER);
    befehl("cupsreject balko");
    closeprinter();
    EXPECT_FALSE(ausgabe.PRINTER);
    ASSERT_EQ(1u, skript::meldungen.size());
    EXPECT_NE(std::string::npos, skript::meldungen[0].find("Druckdienst hat den Auftrag nicht angenommen !"));
    warte_bis_fertig();
    EXPECT_TRUE(auftraege().empty());
    EXPECT_FALSE(gibt_es(ankunft));
}

// Esc ends a file print after the first record: neither "druck.dat" nor
// the print service gets anything of it.
TEST_F(Druckdienst, EscDuringAPrintLeavesNoJob) {
    std::string datei = beide(dateidruck + keys({ESC}));
    EXPECT_EQ("", datei);
    warte_bis_fertig();
    EXPECT_TRUE(auftraege().empty());
    EXPECT_FALSE(gibt_es(ankunft));
}

#endif

#ifndef _WIN32

namespace {

// The test's print service stopped (SIGSTOP) for as long as the object
// lives: it keeps its connections and answers nothing.
struct Angehalten {
    pid_t dienst = static_cast<pid_t>(std::atoi(std::getenv("BALKO_DRUCKDIENST_PID")));
    Angehalten() { ::kill(dienst, SIGSTOP); }
    ~Angehalten() { ::kill(dienst, SIGCONT); }
};

// A limit for the exchanges with the service for as long as the object lives.
struct Wartezeit {
    int vorher = druckdienst::wartezeit_ms;
    explicit Wartezeit(int ms) { druckdienst::wartezeit_ms = ms; }
    ~Wartezeit() { druckdienst::wartezeit_ms = vorher; }
};

bool zeigte(const std::vector<std::string>& zeilen, const char* text_utf8) {
    for (const auto& z : zeilen)
        if (z.find(cp(text_utf8)) != std::string::npos) return true;
    return false;
}

}  // namespace

// The spool lies in the working directory, beside druck.dat: a disk there
// that fills up (a small file system of its own) ends the job at once,
// sends nothing and says why.
TEST_F(Druckdienst, ASpoolThatRunsOutOfRoomSendsNothingAndSaysWhy) {
    Beispiel b;
    b.ausgabe(0);
    const std::string klein = b.d / "klein";
    std::filesystem::create_directory(klein);
    if (::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no file system of its own";
    for (const char* n : {"druck.opt", "escp9.drv", "escp24.drv", "pcl5.drv"})
        std::filesystem::copy_file(b.d / n, klein + "/" + n);
    // Some 1.7 MB of labels: 6000 records, one label each.
    std::string saetze;
    for (int k = 1; k <= 6000; ++k) {
        char z[40];
        std::snprintf(z, sizeof z, "%05d%-20s  1.00  1\r\n", k, "Artikel");
        saetze += z;
    }
    schreibe(klein + "/gross.txt", saetze + "\x1a");
    auto e = test::lauf(klein, keys({RE, AB, AB, RET}) + tippe("gross.txt\r") + keys({PGDN, ESC, PGDN}));
    std::vector<std::string> rest;
    for (const auto& n : std::filesystem::directory_iterator(klein)) rest.push_back(n.path().filename().string());
    ::umount(klein.c_str());
    ASSERT_EQ(2u, e.meldungen.size());
    EXPECT_TRUE(zeigte({e.meldungen[0]}, "Druckdienst hat den Auftrag nicht angenommen !")) << utf8(e.meldungen[0]);
    EXPECT_TRUE(zeigte({e.meldungen[1]}, "der Datenträger ist voll")) << utf8(e.meldungen[1]);
    // Ended where the disk was full, not after the last record.
    EXPECT_FALSE(zeigte(e.zwischenstaende, "Gedruckt: 5940 von 6000"));
    EXPECT_EQ(5u, rest.size()) << "a temporary file stays";
    warte_bis_fertig();
    EXPECT_TRUE(auftraege().empty());
    EXPECT_FALSE(gibt_es(ankunft));
}

// A service that stops answering, before a print, at the printer test or
// during the hand-over of its job, is given up after the time limit and
// named; nothing prints. The short limit holds only while it is stopped.
TEST_F(Druckdienst, AServiceThatStopsAnsweringIsGivenUpAndNamed) {
    einstellungen.schnittstelle = 0;
    skript::meldungen.clear();
    {
        Angehalten halt;
        Wartezeit kurz(300);  // only while it does not answer: a busy machine answers late
        EXPECT_EQ(0, openprinter(einstellungen.schnittstelle));
    }
    ASSERT_EQ(1u, skript::meldungen.size());
    EXPECT_TRUE(zeigte(skript::meldungen, "Druckdienst antwortet nicht !")) << utf8(skript::meldungen[0]);

    skript::meldungen.clear();
    skript::zwischenstaende.clear();
    ASSERT_EQ(1, openprinter(einstellungen.schnittstelle));
    {
        Angehalten halt;
        Wartezeit kurz(300);  // only while it does not answer: a busy machine answers late
        EXPECT_EQ(0, druckerpruef(einstellungen.schnittstelle));  // the printer test of the job
    }
    ASSERT_EQ(1u, skript::meldungen.size());
    EXPECT_TRUE(zeigte(skript::meldungen, "Druckdienst antwortet nicht !")) << utf8(skript::meldungen[0]);
    skript::meldungen.clear();
    std::fputs("\x1b@ETIKETT", ausgabe.PRINTER);
    {
        Angehalten halt;
        Wartezeit kurz(300);  // only while it does not answer: a busy machine answers late
        closeprinter();
    }
    EXPECT_TRUE(zeigte(skript::zwischenstaende, "Übergabe an den Druckdienst ..."));
    ASSERT_EQ(1u, skript::meldungen.size());
    EXPECT_TRUE(zeigte(skript::meldungen, "Druckdienst antwortet nicht !")) << utf8(skript::meldungen[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the service takes up what waited
    EXPECT_FALSE(gibt_es(ankunft));
}

// Esc while the job waits for a service that does not answer: the job is
// dropped without a message.
TEST_F(Druckdienst, EscEndsTheHandOver) {
    Wartezeit lang(60000);
    einstellungen.schnittstelle = 0;
    skript::meldungen.clear();
    ASSERT_EQ(1, openprinter(einstellungen.schnittstelle));
    std::fputs("\x1b@ETIKETT", ausgabe.PRINTER);
    tasten_setzen(keys({ESC}));
    {
        Angehalten halt;
        closeprinter();
    }
    EXPECT_EQ(1u, skript::naechste);  // Esc was taken
    EXPECT_TRUE(skript::meldungen.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(gibt_es(ankunft));
}

#endif
