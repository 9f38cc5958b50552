/*
 * Gives the Browser slot its default, a newly made LocalBrowser.
 */
#include "platform/mobile/Browser.h"

#include "platform/mobile/LocalBrowser.h"

namespace platform {

std::shared_ptr<Browser> Browser::MakeDefault() { return std::make_shared<LocalBrowser>(""); }

}  // namespace platform
