/*
 * Builds a caption from the description and the mentions that Usable lets through. The mentions'
 * offsets are byte positions in the full activity text, not in the description, so the two strings
 * must not be swapped.
 */
#include "social/feed/PostCaption.h"

#include <algorithm>
#include <cstddef>

#include "core/util/StringUtility.h"

namespace vellora {

namespace {

// A UTF-8 continuation byte never starts a character.
bool StartsCharacter(const std::string& text, std::size_t offset) {
    // The end of the text counts as a boundary. In "é" (bytes C3 A9), offset 1 is refused because
    // A9 & C0 is 80.
    return offset == text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

// Digits alone also mean that the id cannot close the quoted link attribute it is put into.
bool IsUserId(const std::string& id) {
    return !id.empty() && id.size() <= 19 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool PostCaption::Usable(const std::string& fullText, const platform::Mention& mention) {
    // Negative offsets have to go before the casts below, which would turn them into huge
    // positions.
    if (mention.start < 0 || mention.end < mention.start) return false;
    const auto start = static_cast<std::size_t>(mention.start);
    const auto end = static_cast<std::size_t>(mention.end);
    if (end > fullText.size()) return false;
    return StartsCharacter(fullText, start) && StartsCharacter(fullText, end) && IsUserId(mention.userId);
}

std::string PostCaption::PrepareDescription(const std::string& fullText, const std::string& description,
                                            const std::vector<platform::Mention>& mentions) {
    std::vector<const platform::Mention*> usable;
    for (const platform::Mention& mention : mentions) {
        if (Usable(fullText, mention)) usable.push_back(&mention);
    }
    if (usable.empty()) return StringUtility::EscapeRichText(description);

    // Without an "@", find gives npos and substr takes the whole description.
    std::string caption = StringUtility::EscapeRichText(description.substr(0, description.find('@')));
    for (const platform::Mention* mention : usable) {
        const std::string shown = fullText.substr(static_cast<std::size_t>(mention->start),
                                                  static_cast<std::size_t>(mention->end - mention->start));
        caption += " <link=\"" + mention->userId + "\"><color=" + LinkColor + ">" +
                   StringUtility::EscapeRichText(shown) + " </color></link>";
    }
    return caption;
}

}  // namespace vellora
