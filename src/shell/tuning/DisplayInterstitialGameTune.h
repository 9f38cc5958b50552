#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/SerializedSingleton.h"
#include "engine/Event.h"
#include "platform/tuning/PlayerTuning.h"

namespace vellora {

// The tuning question of how often an interstitial follows an upload: its answer ("0" to "100") goes to its
// answer event, and each interstitial shown under it is reported back as a reward.
class DisplayInterstitialGameTune : public SerializedSingleton<DisplayInterstitialGameTune> {
public:
    static constexpr std::string_view TypeName = "DisplayInterstitialGameTune";
    static constexpr const char* QuestionId = "display_interstitial_5A";
    static constexpr const char* RewardEventName = "interstitial_ad_watched";
    static const std::vector<std::string>& Alternatives();

    // Raised with each answer's value.
    engine::Event<const std::string&> m_GameTuneAnswer;

    // Makes the question in the service.
    void Init();
    // Asks the question alone, making it first when the service does not have it.
    void AskQuestion();
    // The service's answer: marked used, then announced.
    void GameTuneAnswer(const platform::TuningAnswer& answer);
    // Reports an interstitial shown.
    void Reward();
};

}  // namespace vellora
