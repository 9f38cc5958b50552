#pragma once
#include <memory>
#include <string>

namespace platform {

// The platform's browser. Main thread only.
class Browser {
public:
    virtual ~Browser() = default;

    // Opens an http or https link in the desktop's browser, or a market link in the store. A link is only ever
    // data: anything else is refused (logged).
    virtual void OpenURL(const std::string& url) = 0;

    // The device's browser: until one is installed (and after installing nullptr), a LocalBrowser that only
    // records links. The reference is good until the next Install.
    static Browser& Current();
    static void Install(std::shared_ptr<Browser> browser);
};

}  // namespace platform
