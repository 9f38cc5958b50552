#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "social/profile/UserPostScrollViewAdapter.h"

namespace engine {
class Node;
}

namespace vellora {

class VLPlayerData;

// The player's own home panel: the posts, tagged-posts and statistics tabs, the grid of the player's own posts,
// and the correction of the player's post counters from what the grid found on the social service. While pages
// are missing the counters only grow; once the last page is read they equal the service's, also downwards.
//
// An empty answer although the player has posted restarts the grid from its first page once; a second empty
// answer in a row shows the no-posts message.
class HomeScreenPanelManager : public engine::Component {
public:
    static constexpr int EmptyRestarts = 1;
    static constexpr engine::Color ActiveColor{135.0f / 255.0f, 78.0f / 255.0f, 244.0f / 255.0f, 1.0f};
    static constexpr engine::Color InactiveColor{152.0f / 255.0f, 152.0f / 255.0f, 152.0f / 255.0f, 1.0f};

    VLPlayerData* playerData = nullptr;
    engine::Ref<UserPostScrollViewAdapter> userPostAdapter;
    engine::Ref<engine::Node> galleryViewParent;
    engine::Ref<engine::Node> galleryViewIndicator;
    engine::Ref<engine::Node> tagedPostParent;
    engine::Ref<engine::Node> tagedPostViewIndicator;
    engine::Ref<engine::Node> statsParent;
    engine::Ref<engine::Node> statsViewIndicator;
    engine::Ref<engine::Node> noPostsMessage;
    engine::Ref<engine::Node> postsContainer;
    engine::Ref<engine::Image> postsButtonImage;
    engine::Ref<engine::Image> tagsButtonImage;
    engine::Ref<engine::Image> statsButtonImage;

    // The tab buttons' actions.
    void OpenGalleryView();
    void OpenTagedPost();
    void OpenStats();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void InitUserPosts();
    void OnPostLoaded(bool postsFound);
    void FixUserPostCount();
    void TabColors(const engine::Ref<engine::Image>& active);

    int _cachedPostCount = -1;
    bool isFirstTime = true;
    // Empty answers in a row that restarted the grid.
    int emptyRestarts_ = 0;
    bool restarting_ = false;
    engine::Subscription postsLoaded_;
};

}  // namespace vellora
