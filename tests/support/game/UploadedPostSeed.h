#pragma once
#include <cstdint>
#include <string>

#include "platform/settings/Settings.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/UserPost.h"
#include "posting/records/UserPostType.h"

namespace testsupport {

// Leaves upload slot 0 holding an uploaded dress-up post with four fans' comments, as a run that ended while the
// post waited to be collected leaves it.
inline void LeaveUploadedDressupPost(platform::SettingsStore& stored, const std::string& description,
                                     std::int32_t likes, std::int32_t followers) {
    vellora::DressupPostData outfit;
    outfit.gender = 1;
    outfit.Situation = 1;
    outfit.DressQuality = 3;
    vellora::UserPost post;
    post.type = vellora::UserPostType::dressup;
    post.fakeLikes = likes;
    post.followersFromPost = followers;
    post.postData = outfit.ToJsonText();
    post.description = description;
    for (int i = 0; i < 4; ++i) post.comments.push_back({"Fan " + std::to_string(i), i, "", false, {}, " Nice! ", ""});
    stored.SetInt("queuedPost0Status", 4);
    stored.SetInt("queuedPost0Type", static_cast<int>(post.type));
    stored.SetString("queuedPost0Data", post.ToJsonText());
}

}  // namespace testsupport
