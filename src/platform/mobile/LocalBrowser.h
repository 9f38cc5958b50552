#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mobile/Browser.h"

namespace platform {

// One link the game asked to open.
struct BrowserVisit {
    enum class Outcome {
        Opened,    // handed to the desktop's opener
        Recorded,  // a market link (a desktop has no store), no opener configured, or none could be started
        Refused,   // not an http, https or market link, or one with blanks or control characters
    };

    std::string url;
    Outcome outcome = Outcome::Recorded;
    std::int64_t frame = 0;
    std::int64_t utcTicks = 0;  // engine clock at the call
};

// The browser on this machine. An http or https link is handed to `opener` (the desktop's "xdg-open") as its
// one argument, started directly and never through a shell, so nothing in a link can become a command. With
// no opener ("", as in tests and the headless driver), or when it cannot be started, links are only recorded.
class LocalBrowser final : public Browser {
public:
    explicit LocalBrowser(std::string opener);
    ~LocalBrowser() override;
    LocalBrowser(const LocalBrowser&) = delete;
    LocalBrowser& operator=(const LocalBrowser&) = delete;

    void OpenURL(const std::string& url) override;

    const std::vector<BrowserVisit>& Visits() const { return visits_; }

private:
    bool StartOpener(const std::string& url);
    // Collects openers that have finished, so that none is left behind as a zombie.
    void Reap();

    std::string opener_;
    std::vector<pid_t> running_;
    std::vector<BrowserVisit> visits_;
};

}  // namespace platform
