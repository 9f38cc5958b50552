#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "minigames/contracts/FoodTableDrawer.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "platform/contentpacks/Sprite.h"
#include "posting/records/UserPostType.h"
#include "wardrobe/contracts/AvatarDrawer.h"

namespace engine {
class Text;
}

namespace vellora {

// Draws a post's picture again from its kind and post data; no picture is ever stored or sent. It owns four
// layers and shows the one of the post's kind: the layered avatar (dress-up), the food table (food), a single
// picture (travel: the place) and the meme picture, whose child text labels carry the meme's overlays. Meme
// templates and travel places come from the content packs through the sprite cache under "m|{genre}|{template}"
// and "t|{country}|{place}", each loaded once per run: the first constructor reserves the key and loads, a later
// one takes the cached picture, or waits ReservationWait for a load on its way.
//
// Post data reaches it from other players through the feed, so every index and id is checked before use: a bad
// one leaves the kind's layer empty, with one logged error. Post data that does not parse as the kind's record
// throws std::invalid_argument to the caller, before any layer changes; an unknown kind throws std::out_of_range.
class PostImageConstructor : public engine::Component {
public:
    static constexpr float ReservationWait = 0.3f;

    // The content catalogues the meme and travel pictures are found in.
    engine::Ref<MemeCatalogue> memeData;
    engine::Ref<TravelCatalogue> travelData;
    // The layers.
    engine::Ref<AvatarDrawer> avatarDressupManager;
    engine::Ref<FoodTableDrawer> foodDisplayImageManager;
    engine::Ref<engine::Image> nonAvatarGalleryImage;
    engine::Ref<engine::Image> MemePostImage;

    // The sprite-cache key of the picture being drawn; empty when the post has none.
    const std::string& ImageKey() const { return imageKey; }

    // Draws at once when `delayTime` is 0, else `delayTime` seconds later (with the data given now).
    void ConstructPostImage(UserPostType type, std::string postData, float delayTime);
    // Draws at once.
    void CreateImage(UserPostType type, const std::string& imageDataJson);

private:
    using LoadPicture = std::function<void(std::function<void(std::shared_ptr<const platform::Sprite>)>)>;

    void SwitchLayers(UserPostType type);
    // Leaves the layer of `type` empty, logging why.
    void EmptyLayer(UserPostType type, const std::string& why);
    void DrawDressup(const std::string& json);
    void DrawMeme(const std::string& json);
    void DrawTravel(const std::string& json);
    void DrawFood(const std::string& json);
    // Shows the picture cached under `key` on `image`, or loads it with `load` first.
    void ShowPicture(const std::string& key, engine::Image& image, const LoadPicture& load);
    std::vector<engine::Text*> MemeLabels() const;

    engine::Routine DrawLater(UserPostType type, std::string postData, float delayTime);
    engine::Routine ShowReservedLater(std::string key, engine::Ref<engine::Image> image);

    std::string imageKey;
};

}  // namespace vellora
