#pragma once

namespace engine {
class Node;
}

namespace vellora {

class CommentsDrawerPanelManager;
class TaggedPlayerBadgeController;

// The comment drawer (view "AddCommentPanel"): a shade over the screen, which closes it, and a drawer along the
// bottom with the comment panel (the preview of the chosen text and its "Done" button, the option buttons, the
// switch to tagging) and the tag panel (the tagged users' badges, the friends to tag, "Done").
class AddCommentPanelBuilder {
public:
    // The texts one choice can offer.
    static constexpr int OptionCount = 4;

    // Builds the drawer under `screen`, hidden; the caller registers its node as the view.
    static CommentsDrawerPanelManager& Build(engine::Node& screen);
    // A hidden badge of a tagged user under `parent` ("Name" and the round "Remove" button), to be copied.
    static TaggedPlayerBadgeController& BuildBadgeTemplate(engine::Node& parent);
    // The keeper of the tag allowances with its refresh timer, on the menu's services ("TagManager" under
    // `services`), so that the refresh runs whatever screen shows.
    static void BuildTagManager(engine::Node& services);

private:
    static void BuildCommentPanel(engine::Node& drawer, CommentsDrawerPanelManager& manager);
    static void BuildTagPanel(engine::Node& drawer, CommentsDrawerPanelManager& manager);
    static void BuildFriendTemplate(engine::Node& parent, CommentsDrawerPanelManager& manager);
};

}  // namespace vellora
