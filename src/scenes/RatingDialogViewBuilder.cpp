/*
 * Builds a hidden rating card and gives the local rating dialog a presenter that shows it. Build
 * collects references to the view, the texts and the buttons in one record, and the presenter
 * keeps a copy of it. For each request Present fills in the texts, connects the buttons to that
 * request's answer callback and shows the view. The references are checked before use because the
 * presenter can outlast the scene that holds the card.
 */
#include "scenes/RatingDialogViewBuilder.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/mobile/LocalRatingDialog.h"
#include "platform/views/View.h"
#include "scenes/UiFactory.h"

namespace vellora {

namespace {

using platform::RatingAnswer;
using platform::RatingDialogTexts;

// The answer buttons in their order on the card, with the text each shows.
constexpr struct {
    const char* node;
    RatingAnswer answer;
    // A pointer to a member, so the table names which text a button shows before any texts exist;
    // Present applies it to the texts of the request.
    std::string RatingDialogTexts::*label;
} Answers[] = {
    {"RateButton", RatingAnswer::Rate, &RatingDialogTexts::rateButton},
    {"FeedbackButton", RatingAnswer::Feedback, &RatingDialogTexts::feedbackButton},
    {"PostponeButton", RatingAnswer::Postpone, &RatingDialogTexts::postponeButton},
    {"RefuseButton", RatingAnswer::Refuse, &RatingDialogTexts::refuseButton},
};
constexpr std::size_t AnswerCount = std::size(Answers);

// The arrays run parallel to Answers: index i is the same button in all of them.
struct Presented {
    engine::Ref<platform::View> view;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    std::array<engine::Ref<engine::Button>, AnswerCount> buttons;
    std::array<engine::Ref<engine::Text>, AnswerCount> labels;
};

void Present(const Presented& shown, const RatingDialogTexts& texts,
             const platform::RatingDialog::Answered& answer) {
    // Without the view nothing can be shown, so the answer callback isn't called at all. A missing
    // text or button is merely skipped.
    platform::View* view = shown.view.Get();
    if (!view) {
        engine::Log::Warning("The rating dialog's view is gone with its scene; the request goes unanswered");
        return;
    }
    if (shown.title) shown.title->SetText(texts.title);
    if (shown.message) shown.message->SetText(texts.message);
    engine::Ref<platform::View> hide(*view);
    for (std::size_t i = 0; i < AnswerCount; ++i) {
        if (shown.labels[i]) shown.labels[i]->SetText(texts.*Answers[i].label);
        engine::Button* button = shown.buttons[i].Get();
        if (!button) continue;
        // The same buttons serve every request. Without this, a tap would also call the callbacks
        // of earlier requests.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([hide, answer, given = Answers[i].answer] {
            // Hiding comes first, so the code run by the answer starts with this dialog already
            // dismissed.
            if (hide) hide->Hide(false);
            if (answer) answer(given);
        });
    }
    view->Show(false);
}

}  // namespace

void RatingDialogViewBuilder::Build(engine::Node& layer) {
    engine::Node& root = UiFactory::Fill(layer, "RatingDialog");
    UiFactory::Box(root, UiFactory::Shade);
    engine::Node& card = UiFactory::Child(root, "Card", UiFactory::Middle, {}, {460.0f, 370.0f});
    UiFactory::Box(card, UiFactory::White);

    Presented shown;
    shown.title = &UiFactory::Label(UiFactory::Child(card, "Title", UiFactory::Top, {0.0f, -24.0f}, {412.0f, 44.0f}),
                                    "", 30, UiFactory::Ink);
    shown.title->SetBold(true);
    shown.message = &UiFactory::Label(
        UiFactory::Child(card, "Message", UiFactory::Top, {0.0f, -82.0f}, {412.0f, 100.0f}), "", 22, UiFactory::Muted);
    for (std::size_t i = 0; i < AnswerCount; ++i) {
        // Two rows of two, measured from the card's bottom: answers 0 and 1 at y 94 in the accent
        // colour, 2 and 3 at y 24 in the quiet one. Centres 218 apart leave 18 between buttons 200
        // wide.
        const float x = i % 2 == 0 ? -109.0f : 109.0f;
        const float y = 24.0f + (i < 2 ? 70.0f : 0.0f);
        engine::Node& node = UiFactory::Child(card, Answers[i].node, UiFactory::Bottom, {x, y}, {200.0f, 56.0f});
        shown.buttons[i] = &UiFactory::Button(node, "", i < 2 ? UiFactory::Accent : UiFactory::Quiet, 22);
        shown.labels[i] = node.Find("Label")->GetComponent<engine::Text>();
    }

    root.SetActive(false);
    shown.view = &root.AddComponent<platform::View>();
    shown.view->Adopt();
    // The presenter belongs to the local implementation alone; with another one installed, the
    // card is built but never shown from here.
    if (auto* dialog = dynamic_cast<platform::LocalRatingDialog*>(&platform::RatingDialog::Current())) {
        // Copied into the lambda because the record is a local of Build, while the presenter is
        // called later.
        dialog->SetPresenter([shown](const RatingDialogTexts& texts, platform::RatingDialog::Answered answer) {
            Present(shown, texts, answer);
        });
    }
}

}  // namespace vellora
