#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/singletons/SerializedSingleton.h"
#include "engine/Event.h"
#include "platform/tuning/PlayerTuning.h"

namespace vellora {

// The tuning question of which level-pack variant a player is offered: its answer (an alternative's name) goes
// to the answer event.
class LevelUpGameTune : public SerializedSingleton<LevelUpGameTune> {
public:
    static constexpr std::string_view TypeName = "LevelUpGameTune";
    static constexpr const char* QuestionId = "level_up_packs";

    struct Alternative {
        std::string name;
        // The store price of the pack in dollars, the alternative's one attribute.
        float price = 0.0f;
    };
    // "level_pack_1" to "level_pack_4", index = pack type.
    static const std::array<Alternative, 4>& Alternatives();

    // Raised with each answer's value.
    engine::Event<const std::string&> m_GameTuneAnswer;

    void Init();
    // Asks the question alone, making it first when the service does not have it.
    void AskQuestion();
    // The service's answer: marked used, then announced.
    void GameTuneAnswer(const platform::TuningAnswer& answer);
};

}  // namespace vellora
