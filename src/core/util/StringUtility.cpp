/*
 * Turns a user name and a comment into one line of rich text. The comment is cut into words at
 * blanks, and each word that is not empty is escaped and then wrapped in a colour tag if it is a
 * tag or mention. Escaping comes before wrapping, so the markup added here stays active while
 * markup in the input is shown as text.
 */
#include "core/util/StringUtility.h"

#include <vector>

#include "engine/Log.h"

namespace vellora {

namespace {
// Gives one word more than there are blanks, so "a", two blanks and "b" yield "a", an empty word
// and "b"; an empty text yields one empty word.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::string::size_type start = 0;
    for (;;) {
        auto blank = text.find(' ', start);
        words.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) return words;
        start = blank + 1;
    }
}
}  // namespace

// A single pass over the input, so the "<" signs of the inserted tags are not escaped again.
std::string StringUtility::EscapeRichText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            escaped += "<noparse><</noparse>";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string StringUtility::BuildGlintString(const std::string& username, const std::string& comment,
                                            bool isVerified) {
    std::string line = "<b>" + EscapeRichText(username) + "</b>" + (isVerified ? "<sprite=0>   " : " ");
    const auto words = SplitAtBlanks(comment);
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        if (word.empty()) {
            std::string leading;
            for (std::size_t k = 0; k < words.size() && words[k].size() > k; ++k) {
                if (k > 0) leading += ' ';
                leading += words[k];
            }
            engine::Log::Warning("String: " + leading + " Word with Zero Length Index: " + std::to_string(index));
            continue;
        }
        // The raw word is tested; front() needs the empty words skipped above.
        if (word.front() == '#' || word.front() == '@') {
            line += "<color=#0645AD>" + EscapeRichText(word) + "</color>";
        } else {
            line += EscapeRichText(word);
        }
        line += ' ';
    }
    return line;
}

}  // namespace vellora
