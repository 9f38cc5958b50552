/*
 * Builds the author's name, follower text and icon for a card from the profile's display name and
 * public properties.
 */
#include "social/feed/PostAuthor.h"

#include <charconv>
#include <cstdint>

#include "core/util/LargeNumberHelper.h"
#include "core/util/StringUtility.h"
#include "social/drawer/TagListUserProfileController.h"

namespace vellora {

std::string PostAuthor::Name(const platform::SocialUser& author) {
    const auto verified = author.publicProperties.find("verified");
    const bool isVerified = verified != author.publicProperties.end() && verified->second == "true";
    // The mark is added after the escaping, so it comes from the property and not from tags typed
    // into a display name.
    return StringUtility::EscapeRichText(author.displayName) + " " + (isVerified ? VerifiedMark : "");
}

std::optional<std::string> PostAuthor::Followers(const platform::SocialUser& author) {
    const auto found = author.publicProperties.find("vellora_followers");
    if (found == author.publicProperties.end()) return Followers(0);
    const std::string& text = found->second;
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Parsing stops at the first character that is no digit, so the end must be reached too: "12a"
    // yields 12 but is refused, as are "-5" and a number too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Followers(count);
}

std::string PostAuthor::Followers(std::uint64_t count) {
    return LargeNumberHelper::LargeNumberShortner(count) + FollowersSuffix;
}

std::string PostAuthor::Avatar(const platform::SocialUser& author, const std::vector<std::string>& icons) {
    if (icons.empty()) return {};
    const std::size_t index = TagListUserProfileController::AvatarIndex(author.publicProperties, icons.size());
    // Icons is not empty here, so 0 is a valid fallback.
    return icons[index < icons.size() ? index : 0];
}

}  // namespace vellora
