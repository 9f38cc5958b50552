/*
 * Picks the wait for one kind of post. The switch has no default, so a number cast to the enum
 * that matches no case reaches the empty result.
 */
#include "posting/queue/PostTypeWaitTimes.h"

namespace vellora {

std::optional<WaitTimeStruct> PostTypeWaitTimes::ForKind(UserPostType kind) const {
    switch (kind) {
        case UserPostType::dressup: return dressupWaitTime;
        case UserPostType::meme: return memeWaitTime;
        case UserPostType::travel: return travelWaitTime;
        case UserPostType::food: return foodWaitTime;
    }
    return std::nullopt;
}

}  // namespace vellora
