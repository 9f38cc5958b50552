#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "shell/tutorial/Tutorial.h"
#include "social/feed/FeedScrollViewAdapter.h"

namespace vellora {

class VLNavigationSystem;

// The feed panel ("FeedPanel"): it loads the feed once, and again from the first page whenever the player's friend
// count changed since; it shows the posts or, when a page brought none, the empty-feed panel with the way to find
// friends; and it plays the feed's welcome once per saved record.
class FeedLoader : public engine::Component {
public:
    VLPlayerData* playerData = nullptr;
    engine::Ref<VLNavigationSystem> navigationSystem;
    engine::Ref<FeedScrollViewAdapter> feedAdapter;
    engine::Ref<engine::Node> noPostsFoundPanel;
    engine::Ref<engine::Node> postsContainerPanel;
    std::shared_ptr<const Tutorial> feedWelcomeTutorial;

    void StartLoadingFeed();
    // The empty feed's button: the user search.
    void SearchForFriends();

    bool IsLoadingFeed() const { return _isLoadingFeed; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadPosts();
    void RefreshFeed();
    void CheckForTutorial();
    void OnFeedPostsLoaded(bool postsFound);
    std::uint32_t FriendsCount() const;

    bool _isLoadingFeed = false;
    std::optional<std::uint32_t> _cachedFriendsCount;
    bool _refresh = false;
    bool _firstLoad = true;
    engine::Subscription loaded_;
};

}  // namespace vellora
