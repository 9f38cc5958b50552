#pragma once
#include <string>

#include "posting/records/UserPost.h"

namespace vellora {

// One cell of a post grid: the post's social-service activity id and the post record its text holds.
struct PostThumbnailData {
    std::string PostId;
    UserPost PostContent;
};

}  // namespace vellora
