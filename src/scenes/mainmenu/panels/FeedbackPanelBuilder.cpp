/*
 * Builds the feedback page, where the choice of a face decides which title and options appear.
 * Three controllers on the page's node handle the faces, the options and the free text, and the
 * form controller holds pointers to them. Build copies the fixed texts of Faces() into the
 * controllers' dictionaries, keyed by face. A tap on a face goes to the face controller, whose
 * selection event also shows or hides the title and the options card.
 */
#include "scenes/mainmenu/panels/FeedbackPanelBuilder.h"

#include <optional>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/layout/HorizontalLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/FeedbackFormKit.h"
#include "shell/feedback/FeedbackDescriptionController.h"
#include "shell/feedback/FeedbackEmojiController.h"
#include "shell/feedback/FeedbackMcoController.h"
#include "shell/feedback/FeedbackPanelController.h"

namespace vellora {

namespace {

constexpr float FaceSize = 64.0f;
// Indexed by the integer value of the face, so the order here has to follow the enum's values. A
// new face needs an entry here as well as in Faces().
constexpr const char* FaceSprites[] = {"EmojiHateIt", "EmojiOkayish", "EmojiItsGood", "EmojiLikeIt", "EmojiLoveIt"};

}  // namespace

// Build reads this map with at(), which throws for a face that has no entry, so each value in
// FeedbackEmojis needs one. The longest list, for HateIt, has five options and uses up all of
// OptionButtons; a longer one needs that constant raised.
const std::map<FeedbackEmojiEnum, FeedbackPanelBuilder::FaceTexts>& FeedbackPanelBuilder::Faces() {
    static const std::map<FeedbackEmojiEnum, FaceTexts> faces{
        {FeedbackEmojiEnum::HateIt,
         {"Hate It", "What went wrong?",
          {"Too many ads", "The game crashes", "It gets boring", "Too hard to level up", "Slow uploads"}}},
        {FeedbackEmojiEnum::Okayish,
         {"Okayish", "What would make it better?",
          {"More outfits", "More mini-games", "Faster uploads", "Fewer ads"}}},
        {FeedbackEmojiEnum::ItsGood,
         {"It's Good", "What could be even better?", {"More stories", "More rewards", "More friends to follow"}}},
        {FeedbackEmojiEnum::LikeIt,
         {"Like It", "What do you like most?",
          {"Dressing up", "The mini-games", "Posting and likes", "The fans' comments"}}},
        {FeedbackEmojiEnum::LoveIt,
         {"Love It", "What do you love most?", {"The outfits", "The stories", "Collecting rewards"}}},
    };
    return faces;
}

// The controllers are created and linked first, then the face row fills their dictionaries, and
// only then are the option buttons made and closed.
FeedbackPanelController& FeedbackPanelBuilder::Build(engine::Node& screen, const std::string& name) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = UiFactory::Page(screen, name, "Feedback", true);
    auto& form = page.node.AddComponent<FeedbackPanelController>();
    page.header.back->onClick.AddListener(engine::Guard(form, [&form] { form.SkipFeedback(); }));
    // The options listen to the faces from waking, so they are added before the face row.
    auto& options = page.node.AddComponent<FeedbackMcoController>();
    auto& faces = page.node.AddComponent<FeedbackEmojiController>();
    auto& description = page.node.AddComponent<FeedbackDescriptionController>();
    form._feedbackEmojiController = &faces;
    form._feedbackMcoController = &options;
    form._feedbackDescriptionController = &description;
    options._feedbackEmojiController = &faces;

    FeedbackFormKit::Heading(page.content, "Question", "How do you like Vellora?");
    engine::Node& row = UiFactory::Card(page.content, "Faces").AddChild("Row");
    UiFactory::Row(row, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
    for (FeedbackEmojiEnum face : FeedbackEmojis) {
        const int index = static_cast<int>(face);
        const FaceTexts& texts = Faces().at(face);
        engine::Node& node = row.AddChild("Face" + std::to_string(index));
        UiFactory::Column(node, look.spacing.small).SetChildAlignment(engine::Alignment::MiddleCenter);
        UiFactory::HitArea(node);
        // The index is captured by value because it changes with each turn of the loop, while the
        // controller is shared by all the faces.
        node.AddComponent<engine::Button>().onClick.AddListener(
            engine::Guard(faces, [&faces, index] { faces.EmojiClicked(index); }));
        // The sprite for an unchosen face is the base name plus a suffix: "EmojiLoveIt" gives
        // "EmojiLoveItDisabled". Both must exist under these names. The row starts with the
        // suffixed ones, since no face is chosen yet.
        const std::string sprite = FaceSprites[index];
        engine::Image& image = UiFactory::Icon(node, "Image", sprite + "Disabled", FaceSize);
        engine::Text& label = UiFactory::Label(node.AddChild("Label"), texts.label, TextStyle::Caption,
                                               look.card.textColor);
        faces._emojiSpriteDictionary[face] = {sprite, sprite + "Disabled", texts.label};
        faces._emojiImageDictionary[face] = {&image, &label};
        options._titleStringDictionary[face] = texts.title;
        for (const std::string& option : texts.options) options._emojiOptionsDataDictionary[face].push_back({option});
    }

    engine::Text& title = FeedbackFormKit::Heading(page.content, "Title", "");
    options._titleText = &title;
    // There is one set of buttons for all the faces, made with blank labels. A face with three
    // options, such as LoveIt, needs only some of them.
    options._emojiOptionsButtonControllerList =
        FeedbackFormKit::Options(page.content, "Options", std::vector<std::string>(OptionButtons, " "));
    options.CloseOptions();  // until a face is chosen
    // The title and the options card wait for a face too, so that an unanswered form shows no empty card.
    engine::Node& heading = title.GetNode();
    // The card is found by the name passed to Options above, so this has to come after that call
    // and use the same name.
    engine::Node& card = *page.content.Find("Options");
    // Holds references to the two nodes and is itself copied into the listener below, so it
    // remains usable after Build returns.
    const auto showChoice = [&heading, &card](bool chosen) {
        heading.SetActive(chosen);
        card.SetActive(chosen);
    };
    showChoice(false);
    // An empty optional means that no face is chosen, which hides both nodes again.
    faces.m_EnumSelected.AddListener(engine::Guard(
        card, [showChoice](std::optional<FeedbackEmojiEnum> face) { showChoice(face.has_value()); }));
    description.descriptionInputField =
        &FeedbackFormKit::TextField(page.content, "Description", "Anything else you would like to tell us?");
    // No clear action is passed, so this form has a Submit button only.
    FeedbackFormKit::Buttons(page.content, engine::Guard(form, [&form] { form.SubmitBug(); }));
    return form;
}

}  // namespace vellora
