/*
 * Folds text one code point at a time: Decode reads it, Lower maps it to its small letter, and
 * Append writes it back as UTF-8. A byte that Decode refuses is copied as it is, and reading
 * resumes at the next byte, so broken input neither stops the fold nor loses data.
 */
#include "platform/socialservice/CaseFold.h"

#include <cstdint>

namespace platform {

namespace {

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // U+00D7, the multiplication sign, sits among the Latin-1 capitals but has no small letter;
    // without the exception it would become U+00F7, the division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    // Must come before the pair rule below, which would turn the even U+0130 into U+0131, the
    // dotless i.
    if (c == 0x130) return U'i';
    // Latin Extended-A pairs a capital with the small letter after it; the run from U+0139 and the one from
    // U+0179 start on an odd code point.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one code point at `text[i]`; returns its length in bytes, or 0 when the bytes there are not UTF-8.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& c) {
    // The caller must pass `i` below text.size(), since the lead byte is read before the length
    // check.
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    std::uint8_t lead = byte(i);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return 0;
    c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, this holds the least value that needs that many bytes, so overlong forms
    // are refused: C0 80 decodes to 0, below 0x80. Surrogates and values above U+10FFFF are
    // refused as well.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string CaseFold::Fold(std::string_view text) {
    std::string folded;
    // No mapping in Lower needs more bytes than its capital, so the input size is enough.
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t length = Decode(text, i, c);
        if (length == 0) {
            folded.push_back(text[i]);
            ++i;
            continue;
        }
        Append(folded, Lower(c));
        i += length;
    }
    return folded;
}

}  // namespace platform
