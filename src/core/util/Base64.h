#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellora {

// Standard Base64: the alphabet A-Z, a-z, 0-9, '+' and '/', '=' padding to a multiple of four, no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Strict: only the canonical encoding of some bytes decodes (no blanks or line breaks, padding only at the
    // end and exactly as Encode writes it, unused bits zero); anything else is nullopt.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace vellora
