#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class PostCardManager;

// A post card "Card" under `parent`: "Author" (the "Avatar", "Name" and "Followers"; a tap opens the author's
// profile) with the "Date", the "Picture" (a tap opens the post), the "Caption" with its user links, and "Stats":
// the "LikeButton" heart with the "Likes" count and the "CommentButton" with the "Comments" count.
class PostCardBuilder {
public:
    static constexpr float PictureHeight = 270.0f;
    // The height the card takes in a list.
    static constexpr float Height = 520.0f;
    static constexpr float AvatarSize = 56.0f;

    // With `commentButtonOpensComments` the comment button opens the post's comments with the drawer; else it is
    // left for the caller to bind.
    static PostCardManager& Build(engine::Node& parent, bool commentButtonOpensComments);
};

}  // namespace vellora
