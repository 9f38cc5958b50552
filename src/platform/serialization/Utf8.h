#pragma once
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    // The text with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD, as a
    // standard decoder does: texts read from a stream and texts written to one are always valid UTF-8.
    static std::string Repaired(std::string_view bytes);
};

}  // namespace platform
