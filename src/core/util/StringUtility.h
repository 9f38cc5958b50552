#pragma once
#include <string>

namespace vellora {

class StringUtility {
public:
    // Makes `text` show literally in rich text: every "<" becomes "<noparse><</noparse>", so no tag can start
    // inside it (no forged bold, colour, sprite or link), and what is shown is exactly `text`.
    static std::string EscapeRichText(const std::string& text);

    // The rich-text line of a comment: the name in bold; the verified mark and three blanks for a verified
    // author, else one blank; then each word of `comment` (split at blanks) and a blank, words starting with
    // "#" or "@" coloured. Name and words are escaped first, since they may come from other players. An empty
    // word (two blanks in a row, or one at either end) adds nothing and logs a warning.
    static std::string BuildGlintString(const std::string& username, const std::string& comment, bool isVerified);
};

}  // namespace vellora
