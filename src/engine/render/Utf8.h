#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// The bytes of the UTF-8 character that starts at `at` (a stray continuation byte counts as one character).
inline std::size_t CodePointLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// The code point of the character at `at`; a malformed one reads as its first byte.
inline char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1 || lead < 0xC0) return lead;
    const int payload = length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
    char32_t point = lead & payload;
    for (std::size_t i = 1; i < length && i < 4; ++i) {
        point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return point;
}

}  // namespace engine
