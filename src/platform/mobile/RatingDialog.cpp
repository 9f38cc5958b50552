#include "platform/mobile/RatingDialog.h"

#include "platform/mobile/LocalRatingDialog.h"

namespace platform {

namespace {
std::shared_ptr<RatingDialog> InMemory() { return std::make_shared<LocalRatingDialog>(std::filesystem::path()); }

std::shared_ptr<RatingDialog>& Installed() {
    static std::shared_ptr<RatingDialog> dialog = InMemory();
    return dialog;
}
}  // namespace

const RatingDialogTexts& RatingDialog::DefaultTexts() {
    static const RatingDialogTexts texts{"Enjoying the game?",
                                         "If you like playing, would you take a moment to rate it?",
                                         "Sorry to hear that. Tell us what we could do better.",
                                         "Thank you! Would you share that in a review?",
                                         "Later",
                                         "No, thanks",
                                         "Rate",
                                         "Cancel",
                                         "Send feedback"};
    return texts;
}

RatingDialog& RatingDialog::Current() { return *Installed(); }

void RatingDialog::Install(std::shared_ptr<RatingDialog> dialog) { Installed() = dialog ? std::move(dialog) : InMemory(); }

}  // namespace platform
