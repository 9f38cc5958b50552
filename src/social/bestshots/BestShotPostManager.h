#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/SocialTypes.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/records/UserPost.h"

namespace vellora {

// One card of the best-shot podium: a post of the player's loaded from the social service, its picture drawn
// again from its data, its caption, likes, comments and the first of its fan comments, each with a random
// profile icon. Rows the post has no comment for are hidden; a text that is no post (of a kind the game does
// not know, say) leaves the card as it was.
class BestShotPostManager : public engine::Component {
public:
    // The profile icons' art files; icon 0 is drawn only when it is the only one.
    std::vector<std::string> assetBundleData;
    engine::Ref<PostImageConstructor> imageConstructor;
    engine::Ref<engine::Text> postDescription;
    engine::Ref<engine::Text> postLikesCount;
    engine::Ref<engine::Text> postCommentsCount;
    std::vector<engine::Ref<engine::Text>> commentUsernames;
    std::vector<engine::Ref<engine::Text>> commentTexts;
    std::vector<engine::Ref<engine::Image>> commentAvatars;
    // The node of each comment row, hidden when the post has no comment for it.
    std::vector<engine::Ref<engine::Node>> commentRows;

    // Asks for the post `postId` and fills the card when the answer arrives.
    void InitPost(const std::string& postId);

private:
    void Fill(const platform::Activity& activity, int reactions);

    UserPost _post;
};

}  // namespace vellora
