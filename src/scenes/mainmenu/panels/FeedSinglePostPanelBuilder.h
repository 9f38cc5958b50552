#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class CommentsDrawerPanelManager;
class FeedPostManager;
class PostCommentsPanelManager;
class VLNavigationSystem;

// The single post: the header with "BackButton"; "Body", which scrolls its "Content": the post card "Card", the
// post's comment rows "Comment0" to "Comment3" and "CommentOnPostButton"; the "Loading" cover over it while the
// post loads.
class FeedSinglePostPanelBuilder {
public:
    static constexpr const char* Title = "Post";
    static constexpr int CommentRows = 4;

    static FeedPostManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // The post's comment buttons open `comments`, whose drawer is `drawer`.
    static void Connect(FeedPostManager& post, PostCommentsPanelManager& comments, CommentsDrawerPanelManager& drawer);
};

}  // namespace vellora
