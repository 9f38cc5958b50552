#pragma once

namespace platform {

// The kinds of reachability probe: an echo request, or a web request with the method of that name.
enum class NetworkRequestType { PING = 0, GET = 1, POST = 2, HEAD = 3 };

}  // namespace platform
