#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class CommentsDrawerPanelManager;
class PostCommentsPanelManager;
class VLNavigationSystem;

// The comments panel: the header with "BackButton", the list "List" of comment rows ("Name", "Text" and the
// "Avatar"), the "Loading" cover, and "CommentBox" (the player's avatar and "AddCommentButton", which opens the
// drawer).
class PostCommentsPanelBuilder {
public:
    static constexpr const char* Title = "Comments";
    static constexpr float RowHeight = 96.0f;
    static constexpr float AvatarSize = 48.0f;

    static PostCommentsPanelManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // A comment row "Comment" under `parent`.
    static engine::Node& BuildRow(engine::Node& parent, const std::string& name);
    // Gives the panel the drawer, once the scene has it.
    static void Connect(PostCommentsPanelManager& panel, CommentsDrawerPanelManager& drawer);
};

}  // namespace vellora
