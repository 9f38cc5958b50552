#pragma once
#include <memory>

#include "platform/analytics/EngineAnalytics.h"
#include "platform/tuning/PlayerTuning.h"

namespace vellora {

// What the tuning service learns of the player, read afresh from the player's record at each call: currencies,
// level, post, comment and like counts, the sessions of play, and the source "ad_timing". A count the record
// holds as a negative number goes out as 0.
class GameTuneUserAttributesProvider {
public:
    explicit GameTuneUserAttributesProvider(std::shared_ptr<const platform::EngineAnalytics> sessions)
        : sessions_(std::move(sessions)) {}

    platform::TuningAttributes GetUserAttributes() const;

private:
    std::shared_ptr<const platform::EngineAnalytics> sessions_;
};

}  // namespace vellora
