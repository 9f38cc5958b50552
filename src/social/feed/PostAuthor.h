#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/socialservice/SocialTypes.h"

namespace vellora {

// How a post's author shows on a card, from the author's public profile, which the author's own client wrote:
// every text is escaped, every number checked.
class PostAuthor {
public:
    static constexpr const char* VerifiedMark = "<sprite=0>";
    static constexpr const char* FollowersSuffix = " Followers";

    // The display name, a blank, and the verified mark when the property "verified" is exactly "true".
    static std::string Name(const platform::SocialUser& author);
    // The short form of "vellora_followers" and " Followers"; "0 Followers" without the property; none when it
    // holds no whole number of followers.
    static std::optional<std::string> Followers(const platform::SocialUser& author);
    // The short follower text of a count.
    static std::string Followers(std::uint64_t count);
    // The art file of the author's icon among `icons` (icon 1 without a number, icon 0 for a number that is no
    // icon, negative ones included); empty without icons.
    static std::string Avatar(const platform::SocialUser& author, const std::vector<std::string>& icons);
};

}  // namespace vellora
