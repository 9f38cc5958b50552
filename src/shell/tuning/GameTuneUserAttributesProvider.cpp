#include "shell/tuning/GameTuneUserAttributesProvider.h"

#include <cstdint>

#include "core/save/PlayerRecord.h"

namespace vellora {

namespace {

// The record keeps the signed counters (currencies, level, post counts) as their bit patterns: one that stands
// for a negative number goes out as 0, not as four billion.
std::uint32_t Count(std::uint32_t bits) { return static_cast<std::int32_t>(bits) < 0 ? 0 : bits; }

}  // namespace

platform::TuningAttributes GameTuneUserAttributesProvider::GetUserAttributes() const {
    const PlayerCloudData& record = PlayerRecord::Current().Data();
    platform::TuningAttributes attributes{
        {"premium_credit", Count(record.premiumCredit)},
        {"credit", Count(record.credit)},
        {"level", Count(record.playerLastLevel)},
        {"posts_count", Count(record.post)},
        {"comments_count", record.totalCommentsReceived},
        {"likes_count", record.totalLikes},
        {"dressup_post_count", Count(record.gamePost)},
        {"meme_post_count", Count(record.freePost)},
        {"food_post_count", Count(record.taskPost)},
        {"travel_post_count", Count(record.verifiedShopPost)},
        {"game_session_count", sessions_ ? sessions_->SessionCount() : std::int64_t{0}},
        {"current_session_length", sessions_ ? sessions_->SessionElapsedMilliseconds() : std::int64_t{0}},
        {"ua_source", std::string("ad_timing")},
    };
    return attributes;
}

}  // namespace vellora
