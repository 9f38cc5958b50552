/*
 * Answers rating requests from a queue of scripted answers or through the presenter, and keeps two
 * flags about such requests in a JSON file. ShowRatingDialog hands the control a function that
 * picks the way to answer. The constructor loads the flags, and each setter changes one and saves
 * both.
 */
#include "platform/mobile/LocalRatingDialog.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Dispatcher.h"
#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

// Without a device folder file_ stays empty, which makes Load and Save do nothing and leaves the
// flags in memory only.
LocalRatingDialog::LocalRatingDialog(const std::filesystem::path& deviceFolder)
    : file_(deviceFolder.empty() ? std::filesystem::path() : deviceFolder / "mobile" / FileName) {
    Load();
}

void LocalRatingDialog::ShowRatingDialog(const RatingDialogTexts& texts, Answered onAnswer) {
    std::optional<RatingAnswer> scripted;
    // Taken at the call, so scripted answers go to requests in the order they were made, whatever
    // the control does with each.
    if (!scripted_.empty()) {
        scripted = scripted_.front();
        scripted_.pop_front();
    }
    std::vector<std::string> arguments{texts.title,          texts.message,        texts.lowRatingMessage,
                                       texts.highRatingMessage, texts.postponeButton, texts.refuseButton,
                                       texts.rateButton,     texts.cancelButton,   texts.feedbackButton};
    auto serve = [this, texts, scripted, onAnswer]() -> std::function<void()> {
        if (scripted) {
            // A scripted answer is given directly when this function runs; only the presenter's
            // answers pass through the dispatcher.
            return [onAnswer, answer = *scripted] {
                if (onAnswer) onAnswer(answer);
            };
        }
        if (!presenter_) {
            engine::Log::Warning("The rating dialog has no view to show it in; it goes unanswered");
            return nullptr;
        }
        auto presenter = presenter_;
        return [presenter, texts, onAnswer] {
            // Shared, because the callback given to the presenter may be copied: the first answer
            // through one copy silences the others. If a view reports two answers, only the first
            // reaches onAnswer.
            auto answered = std::make_shared<bool>(false);
            presenter(texts, [answered, onAnswer](RatingAnswer answer) {
                if (*answered) return;
                *answered = true;
                // Posted, so that onAnswer does not run inside the view's own call.
                engine::Dispatcher::Post([onAnswer, answer] {
                    if (onAnswer) onAnswer(answer);
                });
            });
        };
    };
    control_.Submit("ShowRatingDialog", std::move(arguments), serve, [](const RequestFailure& failure) {
        engine::Log::Warning("The rating dialog could not be shown: " + failure.message);
    });
}

void LocalRatingDialog::DisableRatingRequests() {
    // Kept apart from requestsAllowed_, so a later SetRequestsAllowed(true) does not undo it.
    requestsDisabled_ = true;
    Save();
}

void LocalRatingDialog::SetRequestsAllowed(bool allowed) {
    requestsAllowed_ = allowed;
    Save();
}

void LocalRatingDialog::Load() {
    if (file_.empty()) return;
    auto text = DeviceFile::Read(file_);
    // With no text to read, the flags keep their initial values.
    if (!text) return;
    try {
        auto json = nlohmann::json::parse(*text);
        // Both values are read before either is assigned: if requestsDisabled is absent or not a
        // boolean, at throws or get throws, and requestsAllowed_ is not left half updated.
        bool allowed = json.at("requestsAllowed").get<bool>();
        bool disabled = json.at("requestsDisabled").get<bool>();
        requestsAllowed_ = allowed;
        requestsDisabled_ = disabled;
    } catch (const std::exception& damaged) {
        DeviceFile::ReportDamaged(file_, "The rating state in " + file_.string() + " cannot be read (" +
                                             damaged.what() + ")",
                                  "rating requests are allowed again");
    }
}

void LocalRatingDialog::Save() const {
    if (file_.empty()) return;
    nlohmann::ordered_json json = {{"requestsAllowed", requestsAllowed_}, {"requestsDisabled", requestsDisabled_}};
    try {
        DeviceFile::Write(file_, json.dump(2) + "\n");
    } catch (const std::exception& failed) {
        // A failed save is only logged; the flags in memory keep their new values for this run.
        engine::Log::Error(std::string("The rating state could not be kept: ") + failed.what());
    }
}

}  // namespace platform
