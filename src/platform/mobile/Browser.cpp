#include "platform/mobile/Browser.h"

#include "platform/mobile/LocalBrowser.h"

namespace platform {

namespace {
std::shared_ptr<Browser> Recording() { return std::make_shared<LocalBrowser>(""); }

std::shared_ptr<Browser>& Installed() {
    static std::shared_ptr<Browser> browser = Recording();
    return browser;
}
}  // namespace

Browser& Browser::Current() { return *Installed(); }

void Browser::Install(std::shared_ptr<Browser> browser) { Installed() = browser ? std::move(browser) : Recording(); }

}  // namespace platform
