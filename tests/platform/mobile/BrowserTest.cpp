/*
 * Opens links through LocalBrowser and checks both the outcome it records and what really reaches
 * the opener program. A small shell script plays the opener and appends each call to a file in the
 * temporary folder. It runs as a separate process, so Opened polls that file before comparing.
 * Links are opened, merely recorded or refused depending on their form and on whether an opener
 * can be started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/mobile/LocalBrowser.h"

namespace platform {
namespace {

using Outcome = BrowserVisit::Outcome;

class BrowserTest : public testsupport::EngineTest {
protected:
    // A stand-in for the desktop's opener that writes down how many arguments it got and the first one.
    std::string FakeOpener() {
        auto script = dir / "opener";
        // Each run appends its argument count and first argument. The output path is taken from
        // the script's own location, so the working directory does not matter.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$(dirname \"$0\")/opened.txt\"\n";
        // A freshly written file is not executable, and the browser could not start it without
        // this permission.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }

    // The opener's lines once `count` have arrived (it runs on its own), sorted.
    std::vector<std::string> Opened(std::size_t count) {
        std::vector<std::string> lines;
        // Waits at most 1000 times 10 ms, about ten seconds. After that it returns whatever has
        // arrived, so a missing call shows up as a failed comparison and not as a hang.
        for (int wait = 0; wait < 1000; ++wait) {
            // Every round reads the file from its start, so lines from the previous round must be
            // dropped or they would count twice.
            lines.clear();
            std::ifstream in(dir / "opened.txt");
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (lines.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The openers run independently and may write in either order; sorting makes the result
        // comparable.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    testsupport::TempDir dir;
};

TEST_F(BrowserTest, OnlyWebLinksReachTheOpenerEachAsItsOneArgument) {
    testsupport::LogCapture log;
    LocalBrowser browser(FakeOpener());
    struct Case {
        std::string url;
        Outcome outcome;
    };
    const Case cases[] = {
        {"https://example.com/profile?id=a+b%20c", Outcome::Opened},
        {"HTTP://example.com/", Outcome::Opened},
        {"https://example.com/?q=$(touch${IFS}pwned)&r=`id`;exit", Outcome::Opened},
        {"market://details?id=com.example.game", Outcome::Recorded},
        {"javascript:alert(1)", Outcome::Refused},
        {"file:///etc/passwd", Outcome::Refused},
        {"ftp://example.com/file", Outcome::Refused},
        {"--help", Outcome::Refused},
        {"", Outcome::Refused},
        {"https://", Outcome::Refused},
        {"https://example.com/a b", Outcome::Refused},
        {"https://example.com/\nrm -rf ~", Outcome::Refused},
        {"xdg-open https://example.com/", Outcome::Refused},
    };
    for (const auto& c : cases) browser.OpenURL(c.url);

    // Refused links are recorded too, in call order, which is why visits and cases can be compared
    // index by index.
    ASSERT_EQ(browser.Visits().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(browser.Visits()[i].url, cases[i].url);
        EXPECT_EQ(browser.Visits()[i].outcome, cases[i].outcome) << cases[i].url;
    }
    // Byte for byte, one argument each: nothing in a link was read by a shell.
    std::vector<std::string> expected = {"1|" + cases[0].url, "1|" + cases[1].url, "1|" + cases[2].url};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Opened(3), expected);
    // Opened returns as soon as three lines exist. The pause gives a wrongly started fourth opener
    // time to write its line before the count is taken again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Opened(3).size(), 3u);
    EXPECT_EQ(log.Lines().size(), 9u);  // one warning per refused link
}

TEST_F(BrowserTest, WithoutAnOpenerLinksAreOnlyRecorded) {
    testsupport::LogCapture log;
    LocalBrowser none("");
    none.OpenURL("https://example.com/");
    // Nothing creates this path in the fresh folder, so the opener cannot be started. The visit
    // falls back to Recorded and the log names the path.
    LocalBrowser missing((dir / "no-such-opener").string());
    missing.OpenURL("https://example.com/");

    EXPECT_EQ(none.Visits().at(0).outcome, Outcome::Recorded);
    EXPECT_EQ(missing.Visits().at(0).outcome, Outcome::Recorded);
    EXPECT_TRUE(log.Contains("no-such-opener"));
}

}  // namespace
}  // namespace platform
