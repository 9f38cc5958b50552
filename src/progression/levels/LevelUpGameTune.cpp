/*
 * Registers one multiple-choice question with the tuning service and passes the value of each
 * answer to the subscribers of an event. Asking registers the question first when the service
 * lacks it, so a caller needs no set-up step. An answer is marked used before the subscribers hear
 * of it.
 */
#include "progression/levels/LevelUpGameTune.h"

#include <vector>

#include "shell/tuning/GameTuneManager.h"

namespace vellora {

const std::array<LevelUpGameTune::Alternative, 4>& LevelUpGameTune::Alternatives() {
    static const std::array<Alternative, 4> alternatives{{
        {"level_pack_1", 0.99f},
        {"level_pack_2", 4.99f},
        {"level_pack_3", 9.99f},
        {"level_pack_4", 24.99f},
    }};
    return alternatives;
}

void LevelUpGameTune::Init() {
    std::vector<std::string> names;
    for (const Alternative& alternative : Alternatives()) names.push_back(alternative.name);
    // The service keeps the callback, so it holds a checked reference instead of a bare pointer:
    // an answer that finds this object gone is dropped.
    engine::Ref<LevelUpGameTune> self(this);
    platform::PlayerTuning::Current().CreateQuestion(QuestionId, std::move(names),
                                                     [self](const platform::TuningAnswer& answer) {
                                                         if (self) self->GameTuneAnswer(answer);
                                                     });
}

void LevelUpGameTune::AskQuestion() {
    if (!platform::PlayerTuning::Current().HasQuestion(QuestionId)) Init();
    GameTuneManager::Instance().Ask(QuestionId);
}

void LevelUpGameTune::GameTuneAnswer(const platform::TuningAnswer& answer) {
    platform::PlayerTuning::Current().AnswerUsed(answer);
    m_GameTuneAnswer.Invoke(answer.value);
}

}  // namespace vellora
