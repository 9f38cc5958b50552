/*
 * Fills one comment row with its texts and an icon. Both CreateComment forms escape the comment so
 * that markup typed into it shows literally, but only the UserComment form escapes the name,
 * through StoredName. Named and random icons both end in ShowIcon, which ignores an index outside
 * avatarSprite.
 */
#include "social/post/FeedCommentManager.h"

#include <charconv>
#include <cstdint>

#include "core/util/StringUtility.h"
#include "engine/Random.h"

namespace vellora {

std::string FeedCommentManager::StoredName(const UserComment& comment) {
    // The name is escaped first and the mark added after, as escaping the whole would also turn
    // the mark's tag into plain text.
    return StringUtility::EscapeRichText(comment.by) + " " + (comment.verified ? "<sprite=0>" : "");
}

std::size_t FeedCommentManager::IconIndex(const std::string& avatar, std::size_t count) {
    std::int64_t number = -1;
    const auto [end, error] = std::from_chars(avatar.data(), avatar.data() + avatar.size(), number);
    // The whole text must be a number below count: of 8 icons, "3" gives 3, while "3a", "-1" and
    // "8" give 0.
    if (avatar.empty() || error != std::errc() || end != avatar.data() + avatar.size()) return 0;
    if (number < 0 || static_cast<std::uint64_t>(number) >= count) return 0;
    return static_cast<std::size_t>(number);
}

void FeedCommentManager::CreateComment(const std::string& author, const std::string& comment,
                                       const std::string& avatar, const std::vector<TaggedUser>&) {
    if (username) username->SetText(author);
    if (commentText) commentText->SetText(StringUtility::EscapeRichText(comment));
    if (avatar.empty()) {
        ShowRandomIcon();
    } else {
        ShowIcon(IconIndex(avatar, avatarSprite.size()));
    }
}

void FeedCommentManager::CreateComment(const UserComment& comment) {
    if (username) username->SetText(StoredName(comment));
    if (commentText) commentText->SetText(StringUtility::EscapeRichText(comment.commentText));
    ShowRandomIcon();
}

void FeedCommentManager::ShowIcon(std::size_t index) {
    if (userAvatar && index < avatarSprite.size()) userAvatar->SetArtFile(avatarSprite[index]);
}

void FeedCommentManager::ShowRandomIcon() {
    // With no icons there is no index to draw, and the row keeps its picture.
    if (avatarSprite.empty()) return;
    ShowIcon(static_cast<std::size_t>(engine::Random::Current().NextInt(0, static_cast<int>(avatarSprite.size()))));
}

void FeedCommentManager::OnInstantiated(const engine::CloneMap& map) {
    username = map.Remap(username);
    commentText = map.Remap(commentText);
    userAvatar = map.Remap(userAvatar);
}

}  // namespace vellora
