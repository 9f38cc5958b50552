#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "social/feed/PostCardManager.h"

namespace vellora {

// A row of the feed: it holds the row's post card, found when the row is made.
class FeedItemViewsHolder : public engine::Component {
public:
    engine::Ref<PostCardManager> postManager;

protected:
    void OnInstantiated(const engine::CloneMap& map) override { postManager = map.Remap(postManager); }
};

}  // namespace vellora
