#pragma once
#include <string>
#include <string_view>

namespace platform {

// Lower-cases UTF-8 text for comparisons without regard to case: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic capitals. Bytes that are not valid UTF-8 pass through unchanged.
class CaseFold {
public:
    static std::string Fold(std::string_view text);
};

}  // namespace platform
