/*
 * Carries one tuning question from asking to reward. AskQuestion makes sure the service has the
 * question and passes its id to GameTuneManager, which may hold it until the service starts; the
 * answer comes back through the callback made in Init and goes on to m_GameTuneAnswer.
 */
#include "shell/tuning/DisplayInterstitialGameTune.h"

#include "shell/tuning/GameTuneManager.h"

namespace vellora {

const std::vector<std::string>& DisplayInterstitialGameTune::Alternatives() {
    static const std::vector<std::string> alternatives{"0", "25", "50", "75", "100"};
    return alternatives;
}

void DisplayInterstitialGameTune::Init() {
    engine::Ref<DisplayInterstitialGameTune> self(this);
    platform::PlayerTuning::Current().CreateQuestion(QuestionId, Alternatives(),
                                                     [self](const platform::TuningAnswer& answer) {
                                                         // The answer may come long after Init, so the
                                                         // reference is tested first and an answer for an
                                                         // object that has gone is dropped.
                                                         if (self) self->GameTuneAnswer(answer);
                                                     });
}

void DisplayInterstitialGameTune::AskQuestion() {
    if (!platform::PlayerTuning::Current().HasQuestion(QuestionId)) Init();
    GameTuneManager::Instance().Ask(QuestionId);
}

void DisplayInterstitialGameTune::GameTuneAnswer(const platform::TuningAnswer& answer) {
    platform::PlayerTuning::Current().AnswerUsed(answer);
    m_GameTuneAnswer.Invoke(answer.value);
}

void DisplayInterstitialGameTune::Reward() {
    platform::PlayerTuning::Current().RewardEvent(RewardEventName, {{"value", std::int32_t{1}}});
}

}  // namespace vellora
