#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/standinkit/RequestControl.h"
#include "platform/tuning/PlayerTuning.h"

namespace platform {

// The tuning service on this machine. A question is answered by the alternative named for it in the answers
// file (tuning.json beside the services database: {"display_interstitial_5A": "75", …}), else by the shipped
// default answers; a question with neither, or whose named answer is not one of its alternatives, gets no
// answer, as when the service lets the time-out pass (logged). A file that cannot be read as such an object is
// logged and left out. What the game sends (the start without the project id, the questions asked with the
// player's attributes read then, the answers used, the reward events) is recorded in
// `deviceFolder`/tuning.jsonl.
class LocalPlayerTuning final : public PlayerTuning {
public:
    static constexpr const char* AnswersFileName = "tuning.json";
    static constexpr const char* RecordFileName = "tuning.jsonl";

    // Empty paths: no answers of that kind, or no record on disk.
    LocalPlayerTuning(const std::filesystem::path& answersFile, const std::filesystem::path& shippedAnswersFile,
                      const std::filesystem::path& deviceFolder);

    void Initialize(const std::string& projectId, const TuningOptions& options, AttributesProvider provider) override;
    bool Initialized() const override { return initialized_; }
    void CreateQuestion(const std::string& id, std::vector<std::string> alternatives, AnswerHandler handler) override;
    bool HasQuestion(const std::string& id) const override { return questions_.count(id) != 0; }
    void AskQuestions(const std::vector<std::string>& ids) override;
    void AnswerUsed(const TuningAnswer& answer) override;
    void RewardEvent(const std::string& name, const TuningAttributes& attributes) override;

    // --- Test control.
    void SetAnswer(const std::string& questionId, const std::string& value) { answers_[questionId] = value; }
    const TuningOptions& Options() const { return options_; }
    // Answers are requests "AskQuestion" (the question id as argument): delayed, held or failed here.
    RequestControl& Control() { return control_; }
    std::vector<AnalyticsCall> Records() const;

private:
    struct Question {
        std::vector<std::string> alternatives;
        AnswerHandler handler;
    };

    static std::map<std::string, std::string> ReadAnswers(const std::filesystem::path& file);
    std::optional<std::string> AnswerFor(const std::string& id) const;
    void Record(const std::string& call, nlohmann::ordered_json arguments = nlohmann::ordered_json::object());
    static nlohmann::ordered_json AttributesJson(const TuningAttributes& attributes);

    std::map<std::string, std::string> answers_;
    std::map<std::string, std::string> shipped_;
    std::map<std::string, Question> questions_;
    bool initialized_ = false;
    TuningOptions options_;
    AttributesProvider provider_;
    std::unique_ptr<AnalyticsCallLog> log_;
    RequestControl control_;
};

}  // namespace platform
