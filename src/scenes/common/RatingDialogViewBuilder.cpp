/*
 * Builds a hidden card for rating requests and hooks it to the platform's rating dialog. Build
 * creates the nodes once and gathers references to them in a Presented, which the presenter
 * callback keeps a copy of. A request then goes through Present, which writes the texts, wires the
 * buttons to that request's answer callback and shows the view; a press hides the view and then
 * reports the chosen answer.
 */
#include "scenes/common/RatingDialogViewBuilder.h"

#include <array>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/mobile/LocalRatingDialog.h"
#include "platform/views/View.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

using platform::RatingAnswer;
using platform::RatingDialogTexts;

// The answer buttons in their order on the card, with the text each shows.
constexpr struct {
    const char* node;
    RatingAnswer answer;
    std::string RatingDialogTexts::*label;
} Answers[] = {
    {"RateButton", RatingAnswer::Rate, &RatingDialogTexts::rateButton},
    {"FeedbackButton", RatingAnswer::Feedback, &RatingDialogTexts::feedbackButton},
    {"PostponeButton", RatingAnswer::Postpone, &RatingDialogTexts::postponeButton},
    {"RefuseButton", RatingAnswer::Refuse, &RatingDialogTexts::refuseButton},
};
constexpr std::size_t AnswerCount = std::size(Answers);

// What a request needs of the built card. buttons[i] and labels[i] belong to row i of Answers, so
// the three must stay in step.
struct Presented {
    engine::Ref<platform::View> view;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    std::array<engine::Ref<engine::Button>, AnswerCount> buttons;
    std::array<engine::Ref<engine::Text>, AnswerCount> labels;
};

void Present(const Presented& shown, const RatingDialogTexts& texts,
             const platform::RatingDialog::Answered& answer) {
    platform::View* view = shown.view.Get();
    if (!view) {
        engine::Log::Warning("The rating dialog's view is gone with its scene; the request goes unanswered");
        return;
    }
    if (shown.title) shown.title->SetText(texts.title);
    if (shown.message) shown.message->SetText(texts.message);
    for (std::size_t i = 0; i < AnswerCount; ++i) {
        if (shown.labels[i]) shown.labels[i]->SetText(texts.*Answers[i].label);
        engine::Button* button = shown.buttons[i].Get();
        if (!button) continue;
        // The card is reused from request to request, so the last one's listeners go first;
        // otherwise one press would also answer the earlier request.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Guard(*view, [view, answer, given = Answers[i].answer] {
            // Hidden before the answer is reported, so that a callback that shows something else
            // finds the card already closed.
            view->Hide(false);
            if (answer) answer(given);
        }));
    }
    // The platform's dialog stands over the whole game, over an offer or popup shown just before it too.
    view->GetNode().SetAsLastSibling();
    view->Show(false);
}

}  // namespace

void RatingDialogViewBuilder::Build(engine::Node& layer) {
    const Theme& look = Theme::Current();
    engine::Node& root = UiFactory::Overlay(layer, "RatingDialog");
    engine::Node& card = UiFactory::DialogCard(root, "IconRating", look.spacing.small);

    Presented shown;
    shown.title = &UiFactory::Label(card.AddChild("Title"), "", TextStyle::Heading, look.popup.titleColor);
    shown.title->SetBold(true);
    shown.message = &UiFactory::Label(card.AddChild("Message"), "", TextStyle::Body, look.popup.messageColor);
    for (std::size_t i = 0; i < AnswerCount; ++i) {
        // Rating first, then feedback; putting it off and refusing are the quiet ones.
        const ButtonKind kind = i == 0 ? ButtonKind::Primary : ButtonKind::Secondary;
        engine::Node& node = card.AddChild(Answers[i].node);
        shown.buttons[i] = &UiFactory::Button(node, kind, "");
        shown.labels[i] = node.Find("Label")->GetComponent<engine::Text>();
    }

    root.SetActive(false);
    shown.view = &root.AddComponent<platform::View>();
    shown.view->Adopt();
    // With another kind of rating dialog in place the cast gives null, no presenter is set and the
    // card stays hidden.
    if (auto* dialog = dynamic_cast<platform::LocalRatingDialog*>(&platform::RatingDialog::Current())) {
        // Captured by value, as the local Presented ends with Build while the presenter is called
        // later.
        dialog->SetPresenter([shown](const RatingDialogTexts& texts, platform::RatingDialog::Answered answer) {
            Present(shown, texts, answer);
        });
    }
}

}  // namespace vellora
