#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ServiceSlot.h"

namespace platform {

// The player's answer to the rating dialog. Other values may arrive from a presenter or a script: callers
// must expect them.
enum class RatingAnswer {
    Refuse = 0,
    Postpone = 1,
    Feedback = 2,
    Rate = 3,
};

// The dialog's texts, slot by slot.
struct RatingDialogTexts {
    std::string title;
    std::string message;
    std::string lowRatingMessage;   // shown after a low rating
    std::string highRatingMessage;  // shown after a high rating
    std::string postponeButton;
    std::string refuseButton;
    std::string rateButton;
    std::string cancelButton;
    std::string feedbackButton;
    bool operator==(const RatingDialogTexts&) const = default;
};

// The mobile-services package's rating prompt. The answer arrives later, on the main thread, never inside the
// call; a dialog the player leaves open is never answered. Main thread only.
class RatingDialog : public engine::ServiceSlot<RatingDialog> {
public:
    using Answered = std::function<void(RatingAnswer)>;

    virtual ~RatingDialog() = default;

    // Whether the package will show another rating request (ShowRatingDialog shows one regardless).
    virtual bool CanRequestRating() const = 0;
    virtual void ShowRatingDialog(const RatingDialogTexts& texts, Answered onAnswer) = 0;
    // With the package's own texts.
    void ShowRatingDialog(Answered onAnswer) { ShowRatingDialog(DefaultTexts(), std::move(onAnswer)); }
    // Switches rating requests off for good: CanRequestRating is false from then on.
    virtual void DisableRatingRequests() = 0;

    static const RatingDialogTexts& DefaultTexts();

    // The device's package until another is installed: a LocalRatingDialog that keeps nothing on disk and
    // has no presenter.
    static std::shared_ptr<RatingDialog> MakeDefault();
};

}  // namespace platform
