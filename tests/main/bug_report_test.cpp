/*
 * Checks the text of a bug report, how it is encoded into the address of a new issue, and what
 * sending it does. The expected six lines belong to sample_facts, so a change to one needs a
 * change to the other. For sending, a fake set of system services supplies those facts and records
 * the calls, and the result is compared with what diagnostics and issue_url give for the same
 * input.
 */
#include "main/bug_report.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// Returns whatever facts the test stored and keeps the text of each call in order, so a test sees
// how often a service was used as well as with what.
class FakeServices : public SystemServices {
public:
    Facts facts() const override { return device; }
    void copy_to_clipboard(std::string_view text) override { clipboard.emplace_back(text); }
    void open_in_browser(std::string_view address) override { opened.emplace_back(address); }

    Facts device;
    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
};

SystemServices::Facts sample_facts() {
    return {.os_name = "Linux",
            .os_version = "6.1",
            .device_model = "PC",
            .processor_name = "Ryzen 5",
            .processor_count = 12,
            .adapter_vendor = "AMD",
            .adapter_name = "Radeon",
            .renderer = "Vulkan",
            .graphics_api_version = "1.3",
            .screen_size = {1920, 1080},
            .window_size = {1280, 720},
            .screen_scale = 1.0,
            .locale = "cs_CZ"};
}

const std::string SIX_LINES =
    "Foldwick 1.4.0\n"
    "Systém: Linux 6.1, zařízení PC\n"
    "Procesor: Ryzen 5, 12 vláken\n"
    "Grafika: AMD Radeon, Vulkan, API 1.3\n"
    "Obrazovka: (1920, 1080), okno (1280, 720), měřítko 1.00\n"
    "Jazyk: cs_CZ";

TEST(BugReportTest, DiagnosticsHaveSixLinesThenOnePerExtraEntry) {
    struct Case {
        const char* name;
        BugReport::Extra extra;
        std::string expected;
    };
    // The third entry would come first if the extras were sorted, so its place at the end proves
    // that their order is kept; its empty value still leaves the colon and the space.
    const Case cases[] = {
        {"no extra", {}, SIX_LINES},
        {"extras in their order",
         {{"Mise", "Horník"}, {"Tik", "120"}, {"A", ""}},
         SIX_LINES + "\nMise: Horník\nTik: 120\nA: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BugReport::diagnostics(sample_facts(), c.extra, "1.4.0"), c.expected) << "case " << c.name;
    }
}

TEST(BugReportTest, ScaleHasTwoDecimalsAndMissingFactsStayAsReported) {
    struct Case {
        double scale;
        const char* expected;
    };
    // 0.125 lies exactly between two results and is exact in binary, so it shows the tie going to
    // the even digit, 0.12, while 1.333 just rounds down to 1.33.
    for (const Case& c : {Case{2.0, "2.00"}, Case{1.5, "1.50"}, Case{1.333, "1.33"}, Case{0.125, "0.12"}}) {
        // Facts left at their defaults are empty texts and zeros; the words and separators around
        // them are still printed, hence the doubled spaces in the expected text.
        SystemServices::Facts facts;
        facts.screen_scale = c.scale;
        const std::string text = BugReport::diagnostics(facts, {}, "?");
        EXPECT_EQ(text,
                  std::string("Foldwick ?\nSystém:  , zařízení \nProcesor: , 0 vláken\nGrafika:  , , API \n"
                              "Obrazovka: (0, 0), okno (0, 0), měřítko ") +
                      c.expected + "\nJazyk: ")
            << "case " << c.scale;
    }
}

TEST(BugReportTest, PercentEncodesEveryByteButTheUnreservedOnes) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Encoding goes by bytes: the one letter č is two bytes in UTF-8 and becomes two escapes. The
    // last case gives its length because a zero byte would otherwise end the text early.
    const Case cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b\nc", "a%20b%0Ac"},
        {"/?&=%+#:", "%2F%3F%26%3D%25%2B%23%3A"},
        {"č", "%C4%8D"},
        {"Mise: Řeka", "Mise%3A%20%C5%98eka"},
        {std::string("\x00\xff", 2), "%00%FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(BugReport::percent_encode(c.text), c.expected) << "case " << c.text;
}

TEST(BugReportTest, IssueAddressCarriesTheTemplateAndTheText) {
    EXPECT_EQ(BugReport::issue_url("Foldwick ?\nJazyk: cs", "https://tracker.example/foldwick"),
              "https://tracker.example/foldwick/issues/"
              "new?template=chyba.yml&diagnostika=Foldwick%20%3F%0AJazyk%3A%20cs");
}

TEST(BugReportTest, VersionAndTestBuilds) {
    struct Case {
        const char* configured;
        const char* version;
        bool test_build;
    };
    const Case cases[] = {
        {"", "?", false},
        {"1.4.0", "1.4.0", false},
        {"1.4.0-rc1", "1.4.0-rc1", true},
    };
    for (const Case& c : cases) {
        const std::string version = BugReport::version(c.configured);
        EXPECT_EQ(version, c.version) << "case " << c.configured;
        EXPECT_EQ(BugReport::is_test_build(version), c.test_build) << "case " << c.configured;
    }
}

TEST(BugReportTest, SendCopiesTheTextAndOpensTheNewIssueOnlyWithATracker) {
    const BugReport::Extra extra = {{"Mise", "Brod"}};
    for (const std::string tracker : {"", "https://example.org/hra"}) {
        FakeServices services;
        services.device = sample_facts();
        const std::string text = BugReport::send(services, extra, tracker);
        // Called without a version, so both sides use the same default and the test does not
        // depend on the build's number.
        EXPECT_EQ(text, BugReport::diagnostics(sample_facts(), extra));
        EXPECT_EQ(services.clipboard, std::vector<std::string>{text});
        const std::vector<std::string> opened =
            tracker.empty() ? std::vector<std::string>{}
                            : std::vector<std::string>{BugReport::issue_url(text, tracker)};
        EXPECT_EQ(services.opened, opened) << "tracker " << tracker;
    }
}

}  // namespace
}  // namespace foldwick
