/*
 * Prepares the different forms a post's picture can take inside one frame: a dressed avatar, a
 * food table, a single image, or a meme with texts over it. All four start hidden. The
 * PostImageConstructor on the frame gets access to each of them, along with the travel and meme
 * catalogues, so it can show the one a post needs.
 */
#include "scenes/mainmenu/panels/PostPictureBuilder.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/food/FoodDisplayImageManager.h"
#include "posting/pictures/PostImageConstructor.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/AvatarBuilder.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/mainmenu/panels/FoodTableImageBuilder.h"
#include "scenes/mainmenu/panels/UploadImagePanelBuilder.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"

namespace vellora {

PostImageConstructor& PostPictureBuilder::Build(engine::Node& frame) {
    auto& constructor = frame.AddComponent<PostImageConstructor>();
    constructor.travelData = &GameDataAssets::Travel().catalogue;
    constructor.memeData = &GameDataAssets::Memes().catalogue;

    engine::Node& avatar = UiFactory::Fill(frame, "Avatar");
    constructor.avatarDressupManager =
        &AvatarBuilder::Build(avatar, GameDataAssets::GenderData(), GameDataAssets::Backgrounds());
    avatar.SetActive(false);
    engine::Node& food = UiFactory::Fill(frame, "Food");
    constructor.foodDisplayImageManager = &FoodTableImageBuilder::Build(food);
    food.SetActive(false);
    engine::Image& single = UiFactory::Picture(UiFactory::Fill(frame, "Single"), "");
    single.GetNode().SetActive(false);
    constructor.nonAvatarGalleryImage = &single;

    engine::Node& memeNode = UiFactory::Fill(frame, "Meme");
    constructor.MemePostImage = &UiFactory::Picture(memeNode, "");
    // The count comes from the upload panel's builder, so both places agree on how many texts a
    // meme can have. The names run from "Text0" to one below that count, and the labels are told
    // apart by them.
    for (int i = 0; i < UploadImagePanelBuilder::MemeTextLabels; ++i) {
        engine::Node& label = UiFactory::Fill(memeNode, "Text" + std::to_string(i));
        UiFactory::Label(label, "", TextStyle::Heading, Theme::Current().palette.at("textOnPrimary")).SetBold(true);
        // Each label is hidden separately from the meme node, so showing the meme brings up its
        // picture without any unused texts.
        label.SetActive(false);
    }
    memeNode.SetActive(false);
    return constructor;
}

}  // namespace vellora
