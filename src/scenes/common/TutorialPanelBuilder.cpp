/*
 * Turns the table of pages into one card on a shaded panel, with a canvas of its own for the
 * sorting order. The pages are stretched over the same card, one on top of the other, and only the
 * first starts active; their buttons do nothing but call the TutorialFlowControl. That component
 * is therefore added before any page is built, since the listeners refer to it. The panel and the
 * card are registered as views last, once filled and hidden.
 */
#include "scenes/common/TutorialPanelBuilder.h"

#include <iterator>
#include <string>

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/Padding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "shell/tutorial/TutorialFlowControl.h"

namespace vellora {

namespace {

// Fixed, unlike a popup card that grows with its content: the pages take their size from this card
// through Fill, so they cannot give it one.
constexpr engine::Vector2 CardSize{460.0f, 580.0f};
constexpr float PictureSize = 160.0f;

// The game's own introduction: what the four games make, how a post pays and what followers bring.
struct Page {
    const char* picture;
    const char* title;
    const char* text;
};
constexpr Page Pages[] = {
    {"DressupGameSprite", "Make your pictures",
     "Dress up in the studio, set the food table, travel the map or make a meme: every game gives you a picture "
     "to post."},
    {"IconUpload", "Post and collect",
     "Each picture waits in your upload queue. When its timer runs out, collect the likes, comments and coins it "
     "earned."},
    {"IconFollowers", "Grow your fans",
     "Followers raise your level, unlock new clothes and make every reward bigger. Your career starts now!"},
};

engine::Node& BuildPage(engine::Node& card, int index, const Page& page, bool last, TutorialFlowControl& flow) {
    const Theme& look = Theme::Current();
    const Theme::Popup& style = look.popup;
    engine::Node& node = UiFactory::Fill(card, "Page" + std::to_string(index));
    engine::Padding padding = engine::Padding::All(style.padding);
    padding.bottom += look.spacing.large;  // clear of the card's raised edge
    UiFactory::Column(node, look.spacing.medium, padding).SetChildAlignment(engine::Alignment::MiddleCenter);

    UiFactory::Icon(node, "Picture", page.picture, PictureSize);
    UiFactory::Label(node.AddChild("Title"), page.title, TextStyle::Heading, style.titleColor).SetBold(true);
    engine::Node& text = node.AddChild("Text");
    UiFactory::Label(text, page.text, TextStyle::Body, style.messageColor, engine::TextAlignment::UpperCenter);
    // The text takes the height the other parts leave over, which keeps the button at the foot of
    // the card however short the text is.
    UiFactory::Flexible(text, -1.0f, 1.0f);

    engine::Node& button = node.AddChild(last ? "StartButton" : "NextButton");
    // The listener runs long after this function returns, so it copies last, a parameter, and
    // refers only to flow, which Guard is given as well.
    UiFactory::Button(button, ButtonKind::Primary, last ? "Let's go!" : "Next")
        .onClick.AddListener(engine::Guard(flow, [&flow, last] {
            if (last) {
                flow.CompleteTutorial();
            } else {
                flow.NextPage();
            }
        }));
    node.SetActive(index == 0);
    return node;
}

}  // namespace

TutorialFlowControl& TutorialPanelBuilder::Build(engine::Scene& scene) {
    engine::Node& layer = scene.CreateRoot("TutorialFlow");
    layer.Rect().Stretch();
    layer.AddComponent<engine::Canvas>().SetSortingOrder(SortingOrder);
    auto& flow = layer.AddComponent<TutorialFlowControl>();

    engine::Node& panel = UiFactory::Overlay(layer, TutorialFlowControl::PanelName);
    const Theme::Popup& style = Theme::Current().popup;
    engine::Node& card = UiFactory::Pinned(panel, TutorialFlowControl::PagesName, {0.5f, 0.5f}, CardSize);
    UiFactory::Picture(card, style.sprite);
    for (std::size_t i = 0; i < std::size(Pages); ++i) {
        // With three entries, i = 0 and 1 get "Next", and i = 2 gives 2 + 1 == 3, the page that
        // ends the tutorial.
        const bool last = i + 1 == std::size(Pages);
        flow.tutorialPages.emplace_back(&BuildPage(card, static_cast<int>(i), Pages[i], last, flow));
    }

    // The card lies inside the panel, so both have to be activated before a page shows; Page0
    // keeps its own active flag and is then the one seen.
    card.SetActive(false);
    panel.SetActive(false);
    platform::Views& views = platform::Views::Current();
    views.Register(TutorialFlowControl::Category, TutorialFlowControl::PanelName, panel);
    views.Register(TutorialFlowControl::Category, TutorialFlowControl::PagesName, card);
    return flow;
}

}  // namespace vellora
