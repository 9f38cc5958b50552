#pragma once
#include <memory>
#include <string>

#include "engine/ServiceSlot.h"

namespace platform {

// The platform's browser. Main thread only.
class Browser : public engine::ServiceSlot<Browser> {
public:
    virtual ~Browser() = default;

    // Opens an http or https link in the desktop's browser, or a market link in the store. A link is only ever
    // data: anything else is refused (logged).
    virtual void OpenURL(const std::string& url) = 0;

    // The device's browser until another is installed: a LocalBrowser that only records links.
    static std::shared_ptr<Browser> MakeDefault();
};

}  // namespace platform
