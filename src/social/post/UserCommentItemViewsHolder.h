#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "social/post/FeedCommentManager.h"

namespace vellora {

// A row of the comment list: it holds the row's comment, found when the row is made.
class UserCommentItemViewsHolder : public engine::Component {
public:
    engine::Ref<FeedCommentManager> _commentManager;

protected:
    void OnInstantiated(const engine::CloneMap& map) override { _commentManager = map.Remap(_commentManager); }
};

}  // namespace vellora
