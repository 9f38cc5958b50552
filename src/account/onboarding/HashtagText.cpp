/*
 * Cuts a comma-separated hashtag text into trimmed pieces, stepping from comma to comma and
 * dropping blanks.
 */
#include "account/onboarding/HashtagText.h"

namespace vellora {

std::vector<std::string> HashtagText::Split(const std::string& text) {
    constexpr const char* WhiteSpace = " \t\r\n\f\v";
    std::vector<std::string> hashtags;
    std::size_t start = 0;
    // The bound includes the size so a trailing comma still ends cleanly: "#a," gives "#a", then
    // an empty piece that is dropped.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string piece = text.substr(start, comma - start);
        const std::size_t first = piece.find_first_not_of(WhiteSpace);
        if (first != std::string::npos) {
            hashtags.push_back(piece.substr(first, piece.find_last_not_of(WhiteSpace) - first + 1));
        }
        start = comma + 1;
    }
    return hashtags;
}

}  // namespace vellora
