/*
 * Puts a card with an hourglass picture, a heading and a status line in the middle of a view that
 * fills its parent, then gives the status label to the CloudDataSyncPanelManager on the same view,
 * which writes over the waiting text as the sync goes on.
 */
#include "scenes/welcome/panels/CloudDataSyncPanelBuilder.h"

#include "account/gate/WelcomeViews.h"
#include "core/save/CloudDataSyncPanelManager.h"
#include "engine/Node.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

engine::Node& CloudDataSyncPanelBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    engine::Node& view = UiFactory::Fill(views, WelcomeViews::CloudDataSyncPanel);
    UiFactory::Column(view, 0.0f, engine::Padding::All(2.0f * look.panel.padding))
        .SetChildAlignment(engine::Alignment::MiddleCenter);

    engine::Node& card = UiFactory::Card(view, "Card");
    UiFactory::Icon(card, "Picture", "PictureHourglass", look.panel.emptySize);
    UiFactory::Label(card.AddChild("Title"), TitleText, TextStyle::Heading, look.card.titleColor);
    engine::Text& status = UiFactory::Label(card.AddChild("Status"), WaitingText, TextStyle::Body, look.card.textColor);

    // The label has to be made first: the manager is handed its address here.
    view.AddComponent<CloudDataSyncPanelManager>().statusText = &status;
    return view;
}

}  // namespace vellora
