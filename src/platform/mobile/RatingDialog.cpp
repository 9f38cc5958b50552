/*
 * Supplies the package's own texts and the dialog used until another is installed.
 */
#include "platform/mobile/RatingDialog.h"

#include "platform/mobile/LocalRatingDialog.h"

namespace platform {

const RatingDialogTexts& RatingDialog::DefaultTexts() {
    // The strings fill the fields of RatingDialogTexts by position, so their order must match the
    // struct: two swapped strings would still compile and label the wrong button. The static lives
    // until the program ends, which keeps the returned reference valid.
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

std::shared_ptr<RatingDialog> RatingDialog::MakeDefault() {
    return std::make_shared<LocalRatingDialog>(std::filesystem::path());
}

}  // namespace platform
