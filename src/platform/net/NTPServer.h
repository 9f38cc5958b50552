#pragma once

namespace platform {

// The public time servers the game can ask. Which host each one is comes from the configuration
// (SntpClient::HostOf).
enum class NTPServer { google = 0, cloudflare = 1, windows = 2, facebook = 3 };

}  // namespace platform
