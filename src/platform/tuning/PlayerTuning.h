#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/ServiceSlot.h"

namespace platform {

// A value the game describes its player with.
using TuningAttribute = std::variant<std::uint32_t, std::int32_t, std::int64_t, std::string>;
using TuningAttributes = std::map<std::string, TuningAttribute>;

struct TuningOptions {
    bool privacyConsent = false;
    bool testMode = false;
    // How long the service may take to answer the questions asked together.
    double askQuestionsTimeoutSeconds = 3.0;
};

// The service's answer to one question: the alternative chosen for this player.
struct TuningAnswer {
    std::string questionId;
    std::string value;
};

// The player-tuning service: it picks one of a question's alternatives for a player, from what the game says
// of the player, and learns from the reward events which choices paid off. Answers arrive later on the main
// thread, never inside the call. Main thread only.
class PlayerTuning : public engine::ServiceSlot<PlayerTuning> {
public:
    using AttributesProvider = std::function<TuningAttributes()>;
    using AnswerHandler = std::function<void(const TuningAnswer&)>;

    virtual ~PlayerTuning() = default;

    // Starts the service for the game's project. The provider is asked whenever the service needs the
    // player's attributes.
    virtual void Initialize(const std::string& projectId, const TuningOptions& options, AttributesProvider provider) = 0;
    virtual bool Initialized() const = 0;
    // Makes question `id` with its alternatives; its answers go to `handler`. A question made again replaces it.
    virtual void CreateQuestion(const std::string& id, std::vector<std::string> alternatives, AnswerHandler handler) = 0;
    virtual bool HasQuestion(const std::string& id) const = 0;
    // Asks the questions together; each answered one reaches its handler.
    virtual void AskQuestions(const std::vector<std::string>& ids) = 0;
    // The game tells the service it acted on `answer`.
    virtual void AnswerUsed(const TuningAnswer& answer) = 0;
    virtual void RewardEvent(const std::string& name, const TuningAttributes& attributes) = 0;

    // A LocalPlayerTuning without answers or records.
    static std::shared_ptr<PlayerTuning> MakeDefault();
};

}  // namespace platform
