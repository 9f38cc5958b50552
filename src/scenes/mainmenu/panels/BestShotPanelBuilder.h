#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class BestShotPanelManager;
class VLNavigationSystem;

// The best-shot podium page: a back button and, on the "Podium", the "Gold", "Silver" and "Bronze" cards in
// their frames, each with its "Picture", "Caption", "Likes" and "Comments" counts and three "Comment" rows.
class BestShotPanelBuilder {
public:
    static constexpr const char* Title = "Best Shots";
    static constexpr int CommentRows = 3;
    static constexpr float CardWidth = 300.0f;
    static constexpr float CardHeight = 560.0f;
    static constexpr float PictureHeight = 220.0f;

    static BestShotPanelManager& Build(engine::Node& screen, const std::string& name);
};

}  // namespace vellora
