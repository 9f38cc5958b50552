#pragma once
#include <deque>
#include <filesystem>
#include <memory>

#include "platform/mobile/RatingDialog.h"
#include "platform/standinkit/RequestControl.h"

namespace platform {

// The rating dialog on this machine. The package's own state (whether it allows another request, and the
// switch-off for good) is kept in `deviceFolder`/mobile/rating.json:
//   {"requestsAllowed": true, "requestsDisabled": false}
// which a person or the driver may edit while the game is not running. A file that cannot be read as such is
// set aside ("rating.json.damaged-N", logged) and requests are allowed again.
//
// A request, when its turn comes (one frame later by default; see Control()), is answered by the first
// scripted answer if there is one, else handed to the presenter: the view the scene layer draws. Whatever the
// presenter answers (only its first answer counts) reaches the caller at the next dispatcher drain. Without a
// script or a presenter the dialog cannot be shown: that is logged and nothing answers.
class LocalRatingDialog final : public RatingDialog {
public:
    static constexpr const char* FileName = "rating.json";
    using Presenter = std::function<void(const RatingDialogTexts& texts, Answered answer)>;

    // An empty folder keeps nothing on disk.
    explicit LocalRatingDialog(const std::filesystem::path& deviceFolder);

    using RatingDialog::ShowRatingDialog;
    bool CanRequestRating() const override { return requestsAllowed_ && !requestsDisabled_; }
    void ShowRatingDialog(const RatingDialogTexts& texts, Answered onAnswer) override;
    void DisableRatingRequests() override;

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // --- Test control.
    // Answers for the next requests, in order: each request takes one when it is made.
    void ScriptAnswer(RatingAnswer answer) { scripted_.push_back(answer); }
    // The package's allowance of further requests (kept on the device).
    void SetRequestsAllowed(bool allowed);
    bool RequestsDisabled() const { return requestsDisabled_; }
    // Records the requests (operation "ShowRatingDialog", the nine texts as arguments) and delays, holds or
    // drops their answers; a failure is logged and answers nothing.
    RequestControl& Control() { return control_; }

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    bool requestsAllowed_ = true;
    bool requestsDisabled_ = false;
    Presenter presenter_;
    std::deque<RatingAnswer> scripted_;
    RequestControl control_;
};

}  // namespace platform
