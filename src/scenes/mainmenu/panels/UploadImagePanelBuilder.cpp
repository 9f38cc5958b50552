/*
 * Builds the compose page, where a post gets its caption and tags before it is uploaded. Build
 * makes the page and its UploadImagePanelManager, calls BuildPicture for the picture area, then
 * adds the caption, tag and upload controls and a hidden badge template. BuildPicture shares its
 * image nodes between the manager and a PostImageConstructor, so both work on the same pictures.
 * No listener is added to the buttons here; the manager only receives pointers to them.
 */
#include "scenes/mainmenu/panels/UploadImagePanelBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/pictures/PostImageConstructor.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/Theme.h"
#include "scenes/common/TutorialOverlayBuilder.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/AddCommentPanelBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/TutorialEventHandler.h"

namespace vellora {

namespace {

constexpr float PictureHeight = 420.0f;

const Theme& Look() { return Theme::Current(); }

}  // namespace

UploadImagePanelManager& UploadImagePanelBuilder::Build(engine::Node& screen, const std::string& name,
                                                        VLNavigationSystem& navigation) {
    UiFactory::PageParts page = UiFactory::Page(screen, name, "New Post", true);
    auto& manager = page.node.AddComponent<UploadImagePanelManager>();
    manager.navigationSystem = &navigation;
    manager.playerData = &GameDataAssets::PlayerData();
    manager.backButton = page.header.back;

    BuildPicture(page.content, manager);

    engine::Button& caption =
        UiFactory::Button(page.content.AddChild("CaptionButton"), ButtonKind::Secondary, "", "IconCaption");
    manager.captionButton = &caption;
    // The label is looked up by name and used unchecked, so the button has to have a child "Label"
    // even though its text starts empty.
    manager.captionText = caption.GetNode().Find("Label")->GetComponent<engine::Text>();
    manager.foodUploadPanelTutorial = GameDataAssets::HubTutorials().foodUploadPanelTutorial;
    // The hotspots belong to the screen's tutorial overlay. Without one the page still works, but
    // the caption button is not registered; an overlay made later would not learn of it from here.
    if (TutorialEventHandler* hotspots = TutorialOverlayBuilder::Hotspots(screen)) {
        hotspots->sceneHotspotIdButton[HotspotPanel][CaptionHotspot] = &caption;
    }

    engine::Node& tags = page.content.AddChild("Tags");
    UiFactory::Row(tags, Look().spacing.small);
    manager.tagButton = &UiFactory::RoundButton(tags.AddChild("TagButton"), Look().header.backSprite, "IconTag",
                                                Look().header.backSize);
    engine::Node& badges = tags.AddChild("TagList");
    UiFactory::Row(badges, Look().spacing.small);
    UiFactory::Flexible(badges, 1.0f, -1.0f);
    manager.tagListHolder = &badges;

    engine::Button& upload =
        UiFactory::Button(page.content.AddChild("UploadButton"), ButtonKind::Primary, "Upload", "IconUpload");
    // Taps count once a caption was chosen.
    upload.SetInteractable(false);
    manager.uploadButton = &upload;

    // The holder hangs from the page, not its content, and is switched off, so the badge inside it
    // neither shows nor takes up room among the controls.
    engine::Node& templates = page.node.AddChild("Templates");
    templates.SetActive(false);
    manager.tagBadgeTemplate = &AddCommentPanelBuilder::BuildBadgeTemplate(templates);
    return manager;
}

void UploadImagePanelBuilder::BuildPicture(engine::Node& content, UploadImagePanelManager& manager) {
    engine::Node& picture = content.AddChild("Picture");
    UiFactory::Picture(picture, Look().card.sprite);
    UiFactory::Sized(picture, -1.0f, PictureHeight);
    engine::Node& frame = UiFactory::Fill(picture, "Frame", engine::Padding::All(Look().card.padding));
    // The constructor sits on the frame that holds the food, single and meme nodes, so they are
    // all below it.
    auto& constructor = frame.AddComponent<PostImageConstructor>();
    manager.postImageConstructor = &constructor;

    // The food table is the food game's; it draws into this holder.
    engine::Node& food = UiFactory::Fill(frame, "Food");
    // The holders share one frame and would overlap, so each starts hidden until its kind of post
    // needs it.
    food.SetActive(false);
    manager.foodPostContainer = &food;

    engine::Image& single = UiFactory::Picture(UiFactory::Fill(frame, "Single"), "");
    single.GetNode().SetActive(false);
    manager.singleImage = &single;
    constructor.nonAvatarGalleryImage = &single;

    engine::Node& memeNode = UiFactory::Fill(frame, "Meme");
    engine::Image& meme = UiFactory::Picture(memeNode, "");
    // Labels are hidden one by one as well as with their parent: showing "Text2" takes switching
    // on both the "Meme" node and that label.
    for (int i = 0; i < MemeTextLabels; ++i) {
        engine::Node& label = UiFactory::Fill(memeNode, "Text" + std::to_string(i));
        UiFactory::Label(label, "", TextStyle::Heading, Look().palette.at("textOnPrimary")).SetBold(true);
        label.SetActive(false);
    }
    memeNode.SetActive(false);
    // The manager and the constructor point at the same image, as with the single picture; what
    // one changes, the other sees.
    manager.MemePostImage = &meme;
    constructor.MemePostImage = &meme;
}

}  // namespace vellora
