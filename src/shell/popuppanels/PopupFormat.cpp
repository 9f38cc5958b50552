/*
 * Reads popup descriptions with one scanner, Walk, that serves two callers: Needed runs it without
 * collecting text, to find the largest placeholder, and Fill runs it to build the result. Because
 * both share the scan, a format that Needed accepts is read the same way by Fill. LineBreaks is a
 * separate pass over the text.
 */
#include "shell/popuppanels/PopupFormat.h"

#include <algorithm>
#include <charconv>

namespace vellora {

namespace {

// Walks `format`, handing each literal run and each placeholder's index to `literal` and `value`; false when
// the format is malformed.
template <class Literal, class Value>
bool Walk(const std::string& format, Literal&& literal, Value&& value) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before single ones, so "{{0}}" yields the text "{0}" and not a
        // placeholder.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            literal(std::string(1, c));
            i += 2;
        } else if (c == '}') {
            return false;
        } else if (c == '{') {
            const std::size_t close = format.find('}', i);
            if (close == std::string::npos) return false;
            std::size_t index = 0;
            const char* begin = format.data() + i + 1;
            const char* end = format.data() + close;
            const auto [stop, error] = std::from_chars(begin, end, index);
            // Only plain digits up to the closing brace pass: "{}", "{-1}", "{1a}" and an index
            // too large for size_t all make the format malformed.
            if (begin == end || error != std::errc() || stop != end) return false;
            value(index);
            i = close + 1;
        } else {
            literal(std::string(1, c));
            ++i;
        }
    }
    return true;
}

}  // namespace

std::optional<std::size_t> PopupFormat::Needed(const std::string& format) {
    std::size_t needed = 0;
    const bool wellFormed = Walk(format, [](const std::string&) {},
                                 [&](std::size_t index) { needed = std::max(needed, index + 1); });
    if (!wellFormed) return std::nullopt;
    return needed;
}

std::string PopupFormat::Fill(const std::string& format, const std::vector<std::string>& values) {
    std::string filled;
    Walk(format, [&](const std::string& text) { filled += text; },
         [&](std::size_t index) { filled += index < values.size() ? values[index] : std::string(); });
    return filled;
}

std::string PopupFormat::LineBreaks(std::string text) {
    // The search resumes just after the inserted break, which is one character long.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

}  // namespace vellora
