/*
 * Fills one podium card from a post of the social service. InitPost asks for the activity and then
 * for its reaction count, and Fill runs once both steps have answered. Fill parses the activity
 * text into a UserPost, keeps it in _post and writes it to whichever widgets are set. A failed
 * first request or an unreadable text is logged and the card is left alone.
 */
#include "social/bestshots/BestShotPostManager.h"

#include <algorithm>
#include <cstdint>

#include "core/services/GetSocialManager.h"
#include "core/util/LargeNumberHelper.h"
#include "core/util/StringUtility.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "posting/pictures/PostImageConstructor.h"

namespace vellora {

void BestShotPostManager::InitPost(const std::string& postId) {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    // Keeps its own copy of the id, since the service may call it after InitPost has returned. It
    // touches no member, so it is passed on without the Guard the other callbacks have.
    const auto failed = [postId](const std::string& error) {
        engine::Log::Error("Unable to get activity from id: " + postId + ", error: " + error);
    };
    if (!service) {
        failed("no social service");
        return;
    }
    // The inner callbacks capture the activity by value, because the reference handed to the outer
    // one need not outlive that call.
    service->GetActivity(
        postId,
        engine::Guard(*this,
                      [this, service](const platform::Activity& activity) {
                          // The reactions count as 0 when the service cannot give them.
                          service->GetReactionsCount(
                              activity.id,
                              engine::Guard(*this, [this, activity](int reactions) { Fill(activity, reactions); }),
                              engine::Guard(*this, [this, activity](const std::string&) { Fill(activity, 0); }));
                      }),
        failed);
}

void BestShotPostManager::Fill(const platform::Activity& activity, int reactions) {
    auto record = UserPost::FromJsonText(activity.text);
    if (!record) {
        engine::Log::Error("Unable to read the best shot " + activity.id + ": " + record.Error());
        return;
    }
    // Replaced only after a successful parse, so a bad text cannot leave a half-filled record.
    _post = std::move(*record);
    if (postDescription) postDescription->SetText(StringUtility::EscapeRichText(_post.description));
    if (postCommentsCount) {
        // Adds the comments stored in the post to those counted by the service: 3 stored and 5
        // counted show 8. A negative service count is taken as 0.
        postCommentsCount->SetText(std::to_string(static_cast<std::int64_t>(_post.comments.size()) +
                                                  std::max(activity.commentsCount, 0)));
    }
    if (postLikesCount) {
        // Both parts are raised to 0 before the cast, as a negative number would wrap to a huge
        // unsigned one. 12 reactions and 300 fakeLikes give 312.
        const std::uint64_t likes = static_cast<std::uint64_t>(std::max(reactions, 0)) +
                                    static_cast<std::uint64_t>(std::max(_post.fakeLikes, 0));
        postLikesCount->SetText(LargeNumberHelper::LargeNumberShortner(likes));
    }
    if (imageConstructor) imageConstructor->ConstructPostImage(_post.type, _post.postData, 0.0f);

    // commentUsernames sets the number of rows; the other lists may be shorter, so each index is
    // checked against its own list.
    for (std::size_t i = 0; i < commentUsernames.size(); ++i) {
        const bool shown = i < _post.comments.size();
        if (i < commentRows.size() && commentRows[i]) commentRows[i]->SetActive(shown);
        // A row without a comment is hidden and keeps its old texts and icon.
        if (!shown) continue;
        if (i < commentAvatars.size() && commentAvatars[i] && !assetBundleData.empty()) {
            const int count = static_cast<int>(assetBundleData.size());
            // The result indexes the list, so it has to stay below count: with 5 icons it picks
            // from 1 to 4. A single icon skips the draw, as the range from 1 to 1 holds nothing to
            // pick.
            const int icon = count > 1 ? engine::Random::Current().NextInt(1, count) : 0;
            commentAvatars[i]->SetArtFile(assetBundleData[static_cast<std::size_t>(icon)]);
        }
        if (i < commentTexts.size() && commentTexts[i]) {
            commentTexts[i]->SetText(StringUtility::EscapeRichText(_post.comments[i].commentText));
        }
        if (commentUsernames[i]) commentUsernames[i]->SetText(StringUtility::EscapeRichText(_post.comments[i].by));
    }
}

}  // namespace vellora
