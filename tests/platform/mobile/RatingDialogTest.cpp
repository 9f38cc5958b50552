/*
 * Drives LocalRatingDialog with a scripted answer, with a presenter callback and with neither, and
 * checks when the answer reaches the caller. No answer may arrive inside ShowRatingDialog. It
 * lands in the fixture's vector only once Frames has run, so checks stand on both sides of a
 * frame. The last test turns to the stored permission and opens several dialogs on one temporary
 * folder to see what survives an object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/mobile/LocalRatingDialog.h"

namespace platform {
namespace {

// The nine strings are recorded in this order as call arguments, so the first is argument 0 and
// the last is argument 8.
const RatingDialogTexts customTexts{"Rate Us",
                                    "How did we do? We would love if you gave us a rating.",
                                    "We apologize that our game did not satisfy your expectations. This is on us!",
                                    "Thank you so much for taking the time to leave us this amazing review.",
                                    "Maybe later",
                                    "Skip Rating",
                                    "Rate",
                                    "Cancel",
                                    "Submit Feedback"};

class RatingDialogTest : public testsupport::EngineTest {
protected:
    // The returned callback holds a pointer to the fixture and appends, so an answer delivered
    // twice shows up as a second element instead of overwriting the first.
    RatingDialog::Answered Collect() {
        return [this](RatingAnswer answer) { answers.push_back(answer); };
    }

    testsupport::TempDir dir;
    std::vector<RatingAnswer> answers;
};

using Answers = std::vector<RatingAnswer>;

TEST_F(RatingDialogTest, EachScriptedAnswerArrivesLaterUnchanged) {
    LocalRatingDialog dialog(dir.Path());
    // The value 7 is cast in to show that an answer is passed on as it is, without being checked
    // against the named ones.
    const RatingAnswer scripted[] = {RatingAnswer::Refuse, RatingAnswer::Postpone, RatingAnswer::Feedback,
                                     RatingAnswer::Rate, static_cast<RatingAnswer>(7)};
    for (auto answer : scripted) {
        answers.clear();
        dialog.ScriptAnswer(answer);
        dialog.ShowRatingDialog(customTexts, Collect());
        EXPECT_TRUE(answers.empty());
        Frames(1);
        EXPECT_EQ(answers, Answers{answer});
    }
    // The count is taken before the dropped call below, so it matches the five scripted answers
    // exactly.
    auto calls = dialog.Control().CallsOf("ShowRatingDialog");
    ASSERT_EQ(calls.size(), std::size(scripted));
    EXPECT_EQ(calls[0].arguments[0], "Rate Us");
    EXPECT_EQ(calls[0].arguments[8], "Submit Feedback");

    // A lost answer: the player never closes the dialog.
    answers.clear();
    dialog.ScriptAnswer(RatingAnswer::Rate);
    // The drop wins over the script set just before it: even with Rate waiting, three frames bring
    // no answer.
    dialog.Control().DropNext("ShowRatingDialog");
    dialog.ShowRatingDialog(Collect());
    Frames(3);
    EXPECT_TRUE(answers.empty());
}

TEST_F(RatingDialogTest, ThePresentersFirstAnswerReachesTheCallerAtTheNextDrain) {
    LocalRatingDialog dialog(dir.Path());
    std::vector<RatingDialogTexts> shown;
    // Holds the answer callback beyond the presenter's own call, so the test can play a tap at a
    // moment of its choosing, between two frames.
    RatingDialog::Answered tap;
    dialog.SetPresenter([&](const RatingDialogTexts& texts, RatingDialog::Answered answer) {
        shown.push_back(texts);
        tap = std::move(answer);
    });

    dialog.ShowRatingDialog(Collect());
    // The presenter is not run inside the call either; it gets the texts in the next frame.
    EXPECT_TRUE(shown.empty());
    Frames(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], RatingDialog::DefaultTexts());
    tap(RatingAnswer::Feedback);
    tap(RatingAnswer::Rate);  // a second tap on a closing dialog counts for nothing
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, Answers{RatingAnswer::Feedback});
    // One more frame shows that the second tap was discarded and not merely queued for later.
    Frames(1);
    EXPECT_EQ(answers, Answers{RatingAnswer::Feedback});

    // A script goes before the presenter.
    dialog.ScriptAnswer(RatingAnswer::Postpone);
    dialog.ShowRatingDialog(customTexts, Collect());
    Frames(1);
    // The count still being 1 proves that the presenter was not called for the scripted answer.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(answers.back(), RatingAnswer::Postpone);
}

TEST_F(RatingDialogTest, WithoutScriptOrPresenterTheDialogGoesUnanswered) {
    testsupport::LogCapture log;
    LocalRatingDialog dialog(dir.Path());
    dialog.ShowRatingDialog(Collect());
    Frames(3);
    EXPECT_TRUE(answers.empty());
    // Three frames pass but a single line is logged, so the notice comes once per request and not
    // once per frame.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(RatingDialogTest, TheAllowanceAndTheSwitchOffAreKeptOnTheDevice) {
    {
        LocalRatingDialog dialog(dir.Path());
        EXPECT_TRUE(dialog.CanRequestRating());
        dialog.SetRequestsAllowed(false);
        EXPECT_FALSE(dialog.CanRequestRating());
    }
    {
        // A new object on the same folder can know of the refusal only from what the first one
        // stored.
        LocalRatingDialog dialog(dir.Path());
        EXPECT_FALSE(dialog.CanRequestRating());
        dialog.SetRequestsAllowed(true);
        EXPECT_TRUE(dialog.CanRequestRating());
        // The switch-off outranks the allowance: requests were allowed just above, yet
        // CanRequestRating turns false.
        dialog.DisableRatingRequests();
        EXPECT_FALSE(dialog.CanRequestRating());
    }
    LocalRatingDialog dialog(dir.Path());
    EXPECT_TRUE(dialog.RequestsDisabled());
    EXPECT_FALSE(dialog.CanRequestRating());
    EXPECT_TRUE(std::filesystem::exists(dir / "mobile" / LocalRatingDialog::FileName));
}

}  // namespace
}  // namespace platform
