/*
 * Converts colours between text and float channels, two hex digits to a channel. Resolve sends
 * anything starting with '#' to Parse and looks up the rest in the palette.
 */
#include "engine/art/ColorCode.h"

#include <array>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ColorCode::Parse(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts opaque and is overwritten only by the nine-character form.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[i * 2 + 1]), low = HexDigit(text[i * 2 + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example, "80" is 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ColorCode::Resolve(std::string_view text, const Palette& palette) {
    // A malformed code gives none here; it is never tried as a palette name.
    if (!text.empty() && text[0] == '#') return Parse(text);
    auto it = palette.find(text);
    if (it == palette.end()) return std::nullopt;
    return it->second;
}

std::string ColorCode::Format(Color color) {
    constexpr const char* Digits = "0123456789abcdef";
    std::string code = "#";
    auto add = [&](float channel) {
        std::uint8_t byte = Color::ToByte(channel);
        code += Digits[byte >> 4];
        code += Digits[byte & 0x0F];
    };
    add(color.r);
    add(color.g);
    add(color.b);
    // Tested on the rounded byte, so an alpha that rounds to 255 gives the short form.
    if (Color::ToByte(color.a) != 255) add(color.a);
    return code;
}

}  // namespace engine
