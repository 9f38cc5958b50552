#pragma once
#include <string>
#include <vector>

#include "platform/socialservice/SocialTypes.h"

namespace vellora {

// The caption of a post as rich text: the author's description, and one link per mentioned user that opens the
// user's profile. Everything in it comes from other players, so every piece is escaped before the game's own tags
// go around it, and a mention is used only when its offsets cut the activity text at character boundaries.
class PostCaption {
public:
    static constexpr const char* LinkColor = "#0362fc";

    // Without usable mentions, `description` as it reads. Else the description up to its first "@", then for each
    // mention in order: a blank, the link to the mentioned user, the mention's characters of `fullText` and a
    // blank, coloured. A mention outside the text, reversed, cutting a character, or naming no user id of the
    // service's form (decimal digits) is left out.
    static std::string PrepareDescription(const std::string& fullText, const std::string& description,
                                          const std::vector<platform::Mention>& mentions);
    // Whether `mention` can be shown from `fullText`.
    static bool Usable(const std::string& fullText, const platform::Mention& mention);
};

}  // namespace vellora
