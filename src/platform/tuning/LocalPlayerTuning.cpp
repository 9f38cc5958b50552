/*
 * Plays the tuning service from two JSON files, read once at construction, and writes down what
 * the game sends through an AnalyticsCallLog. A question must be created before it is asked, and
 * asking needs Initialize first. AskQuestions records the request, looks up a value for each
 * question, checks it against the question's alternatives and submits it to the RequestControl,
 * which gets a step that finds the handler and a step that logs a failure. The remaining calls
 * only leave a record.
 */
#include "platform/tuning/LocalPlayerTuning.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

std::shared_ptr<PlayerTuning> PlayerTuning::MakeDefault() {
    return std::make_shared<LocalPlayerTuning>(std::filesystem::path(), std::filesystem::path(),
                                               std::filesystem::path());
}

LocalPlayerTuning::LocalPlayerTuning(const std::filesystem::path& answersFile,
                                     const std::filesystem::path& shippedAnswersFile,
                                     const std::filesystem::path& deviceFolder)
    : answers_(ReadAnswers(answersFile)), shipped_(ReadAnswers(shippedAnswersFile)) {
    // With an empty folder log_ stays null, which Record and Records both take as "keep nothing".
    if (!deviceFolder.empty()) log_ = std::make_unique<AnalyticsCallLog>(deviceFolder / RecordFileName);
}

// A file counts whole or not at all. With {"a": "1", "b": 2} the number under "b" throws, and the
// catch returns a new empty map, so the "a" already stored is dropped too.
std::map<std::string, std::string> LocalPlayerTuning::ReadAnswers(const std::filesystem::path& file) {
    std::map<std::string, std::string> answers;
    if (file.empty()) return answers;
    const std::optional<std::string> text = DeviceFile::Read(file);
    // A file that yields no text means no answers and is not logged here, unlike one whose content
    // is damaged.
    if (!text) return answers;
    try {
        const auto json = nlohmann::json::parse(*text);
        if (!json.is_object()) throw std::runtime_error("it is no JSON object");
        for (const auto& [question, value] : json.items()) {
            if (!value.is_string()) throw std::runtime_error("the answer to \"" + question + "\" is no text");
            answers[question] = value.get<std::string>();
        }
    } catch (const std::exception& damaged) {
        engine::Log::Error("The tuning answers in " + file.string() + " cannot be read (" + damaged.what() +
                           "); they are left out");
        return {};
    }
    return answers;
}

// The provider is only stored here; AskQuestions calls it at each asking, so the attributes are
// those of that moment. A second call replaces the options and the provider.
void LocalPlayerTuning::Initialize(const std::string& projectId, const TuningOptions& options,
                                   AttributesProvider provider) {
    (void)projectId;  // the account's id is configuration and stays out of the record
    options_ = options;
    provider_ = std::move(provider);
    initialized_ = true;
    Record("Initialize", {{"privacyConsent", options.privacyConsent},
                          {"testMode", options.testMode},
                          {"askQuestionsTimeout", options.askQuestionsTimeoutSeconds}});
}

// This works before Initialize too. Since the handler is looked up again when an answer is served,
// a question made again while its answer is pending gets that answer in its new handler.
void LocalPlayerTuning::CreateQuestion(const std::string& id, std::vector<std::string> alternatives,
                                       AnswerHandler handler) {
    questions_[id] = Question{std::move(alternatives), std::move(handler)};
}

// The first map that has the id decides, even if its value is then refused. With alternatives "50"
// and "75", an answer "80" and a shipped "75", this returns "80"; AskQuestions rejects it and does
// not fall back to "75".
std::optional<std::string> LocalPlayerTuning::AnswerFor(const std::string& id) const {
    if (auto found = answers_.find(id); found != answers_.end()) return found->second;
    if (auto found = shipped_.find(id); found != shipped_.end()) return found->second;
    return std::nullopt;
}

void LocalPlayerTuning::AskQuestions(const std::vector<std::string>& ids) {
    if (!initialized_) {
        engine::Log::Error("The tuning service was asked before it was started");
        return;
    }
    nlohmann::ordered_json asked = nlohmann::ordered_json::array();
    for (const auto& id : ids) asked.push_back(id);
    // Recorded before the loop, so the record also names questions that turn out unknown or
    // unanswered. The provider runs once for the whole group, and an empty one gives an empty
    // attributes object.
    Record("AskQuestions", {{"questions", asked}, {"attributes", AttributesJson(provider_ ? provider_() : TuningAttributes{})}});
    for (const auto& id : ids) {
        auto question = questions_.find(id);
        if (question == questions_.end()) {
            engine::Log::Error("The tuning service has no question \"" + id + "\"");
            continue;
        }
        const std::optional<std::string> answer = AnswerFor(id);
        const auto& alternatives = question->second.alternatives;
        // The test for a missing answer must come first, as *answer may not be read when there is
        // none.
        if (!answer || std::find(alternatives.begin(), alternatives.end(), *answer) == alternatives.end()) {
            engine::Log::Warning("The tuning question \"" + id + "\" has no answer within the time-out");
            continue;
        }
        // The value is fixed now, so a later SetAnswer does not change a pending answer, but the
        // handler is found only when the answer is served. The returned function holds its own
        // copy of the handler, which therefore stays alive even if it replaces its own question
        // through CreateQuestion while it runs.
        auto serve = [this, id, value = *answer]() -> std::function<void()> {
            auto found = questions_.find(id);
            if (found == questions_.end() || !found->second.handler) return nullptr;
            return [handler = found->second.handler, id, value] { handler(TuningAnswer{id, value}); };
        };
        control_.Submit("AskQuestion", {id}, serve, [id](const RequestFailure& failure) {
            engine::Log::Warning("The tuning question \"" + id + "\" was not answered: " + failure.message);
        });
    }
}

void LocalPlayerTuning::AnswerUsed(const TuningAnswer& answer) {
    Record("AnswerUsed", {{"question", answer.questionId}, {"value", answer.value}});
}

void LocalPlayerTuning::RewardEvent(const std::string& name, const TuningAttributes& attributes) {
    Record("RewardEvent", {{"name", name}, {"attributes", AttributesJson(attributes)}});
}

std::vector<AnalyticsCall> LocalPlayerTuning::Records() const { return log_ ? log_->Calls() : std::vector<AnalyticsCall>{}; }

void LocalPlayerTuning::Record(const std::string& call, nlohmann::ordered_json arguments) {
    if (log_) log_->Record(call, std::move(arguments));
}

// Visiting the variant keeps each value's type: a level of 7 is written as the number 7, a text
// "7" as a string. The attributes come out sorted by name, because the map is walked in that order
// and ordered_json keeps it.
nlohmann::ordered_json LocalPlayerTuning::AttributesJson(const TuningAttributes& attributes) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, value] : attributes) {
        std::visit([&json, &name](const auto& v) { json[name] = v; }, value);
    }
    return json;
}

}  // namespace platform
