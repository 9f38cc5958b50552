/*
 * Turns a stored post record back into what the player sees. A draw parses the JSON, switches to
 * the layer of the kind, checks the indices against the catalogue where one is used, and fills the
 * layer. Dress-up and food hand their record to a drawer, while meme and travel go through
 * ShowPicture, which shares sprites with other constructors by way of the cache. imageKey names
 * the picture wanted last; a load or wait that ends late compares its own key with it and leaves
 * the image alone when another post has been drawn since.
 */
#include "posting/pictures/PostImageConstructor.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/content/AssetManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/FoodPostData.h"
#include "posting/records/MemePostData.h"
#include "posting/records/TravelPostData.h"

namespace vellora {

namespace {

// The record of `json`, or std::invalid_argument naming what is wrong with it.
template <class Record>
Record Parse(const std::string& json) {
    auto record = Record::FromJsonText(json);
    if (!record) throw std::invalid_argument(record.Error());
    return std::move(record).Value();
}

// For a list of 3 entries, 0 to 2 pass while -1 and 3 do not; an empty list refuses even 0.
bool Within(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// A layer that is not set is skipped, so the other layers still switch.
void SetActive(engine::Component* layer, bool active) {
    if (layer) layer->GetNode().SetActive(active);
}

// A null sprite takes the art file away, so a cache answer can be passed in without a test.
void Show(engine::Image& image, const std::shared_ptr<const platform::Sprite>& sprite) {
    image.SetArtFile(sprite ? sprite->file : std::string());
}

}  // namespace

// The delay is compared with exactly 0, so any other value goes through a routine, which needs a
// live component. A record that does not parse throws to the caller only on the direct path; after
// a delay the exception arises inside the routine.
void PostImageConstructor::ConstructPostImage(UserPostType type, std::string postData, float delayTime) {
    if (delayTime == 0.0f) {
        CreateImage(type, postData);
        return;
    }
    if (!StartRoutine(DrawLater(type, std::move(postData), delayTime))) {
        engine::Log::Error("A post picture was not drawn: its constructor is not live to wait for it");
    }
}

// The record is taken by value because the routine resumes long after the caller's string may be
// gone.
engine::Routine PostImageConstructor::DrawLater(UserPostType type, std::string postData, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    CreateImage(type, postData);
}

void PostImageConstructor::CreateImage(UserPostType type, const std::string& imageDataJson) {
    switch (type) {
        case UserPostType::dressup: return DrawDressup(imageDataJson);
        case UserPostType::meme: return DrawMeme(imageDataJson);
        case UserPostType::travel: return DrawTravel(imageDataJson);
        case UserPostType::food: return DrawFood(imageDataJson);
    }
    throw std::out_of_range("type");
}

// The travel picture has its image component switched, the other layers their whole node. Hiding
// the meme node therefore hides its child labels too.
void PostImageConstructor::SwitchLayers(UserPostType type) {
    SetActive(avatarDressupManager.Get(), type == UserPostType::dressup);
    SetActive(foodDisplayImageManager.Get(), type == UserPostType::food);
    if (engine::Image* single = nonAvatarGalleryImage.Get()) single->SetEnabled(type == UserPostType::travel);
    SetActive(MemePostImage.Get(), type == UserPostType::meme);
}

void PostImageConstructor::EmptyLayer(UserPostType type, const std::string& why) {
    engine::Log::Error("The picture of a post of type " + std::to_string(static_cast<int>(type)) +
                       " is not drawn: " + why);
    // A load still on its way for an earlier post must not fill the emptied layer.
    imageKey.clear();
    // Avatar and food table are only hidden and keep what they last drew; the two single pictures
    // lose their art file as well.
    switch (type) {
        case UserPostType::dressup: SetActive(avatarDressupManager.Get(), false); break;
        case UserPostType::food: SetActive(foodDisplayImageManager.Get(), false); break;
        case UserPostType::travel:
            if (engine::Image* single = nonAvatarGalleryImage.Get()) {
                single->SetArtFile("");
                single->SetEnabled(false);
            }
            break;
        case UserPostType::meme:
            if (engine::Image* meme = MemePostImage.Get()) {
                meme->SetArtFile("");
                // Hidden one by one and not just through the parent: a later meme record with
                // ImageId -1 shows the layer again without touching its labels, and the old texts
                // would come back.
                for (engine::Text* label : MemeLabels()) label->GetNode().SetActive(false);
                meme->GetNode().SetActive(false);
            }
            break;
    }
}

void PostImageConstructor::DrawDressup(const std::string& json) {
    const auto data = Parse<DressupPostData>(json);
    // An avatar has no sprite-cache key. Clearing it keeps a meme or travel load still on its way
    // from matching.
    imageKey.clear();
    SwitchLayers(UserPostType::dressup);
    AvatarDrawer* avatar = avatarDressupManager.Get();
    if (!avatar) return EmptyLayer(UserPostType::dressup, "no avatar to draw it on");
    const auto gender = static_cast<AvatarDrawer::Gender>(data.gender);
    // The routine waits for the layout to give the avatar its height; an avatar that is not live scales now.
    if (avatar->IsLive()) {
        avatar->ScaleAvatar(gender);
    } else {
        avatar->ScaleAvatarFunc(gender);
    }
    // The avatar refuses content with std::out_of_range, which ends here as an empty layer; other
    // exceptions still reach the caller.
    try {
        avatar->SetAvatar(gender, data.DressDetails, data.AvatarBackgroundID, data.AvatarSkinTone);
    } catch (const std::out_of_range& refused) {
        EmptyLayer(UserPostType::dressup, refused.what());
    }
}

void PostImageConstructor::DrawFood(const std::string& json) {
    const auto data = Parse<FoodPostData>(json);
    imageKey.clear();
    SwitchLayers(UserPostType::food);
    FoodTableDrawer* table = foodDisplayImageManager.Get();
    if (!table) return EmptyLayer(UserPostType::food, "no food table to draw it on");
    table->CreateFoodTableImage(data);
}

// Walks from genre to template to meme, testing each index before it opens the next list. Genre 2,
// template 0, image 5 reads topics[2].listSubImages[0].MemesImagesData[5] and asks for the picture
// "m|2|0". The image index is not in the key because memes of one template share its picture and
// differ in their overlays.
void PostImageConstructor::DrawMeme(const std::string& json) {
    const auto data = Parse<MemePostData>(json);
    SwitchLayers(UserPostType::meme);
    // No meme chosen: the picture and its texts stay as they are.
    if (data.ImageId == -1) return;
    engine::Image* picture = MemePostImage.Get();
    if (!picture || !memeData) return EmptyLayer(UserPostType::meme, "no meme picture or catalogue to draw it with");
    const auto& topics = memeData->All_Memes();
    if (!Within(data.MemeGenreId, topics.size())) {
        return EmptyLayer(UserPostType::meme, "no meme genre " + std::to_string(data.MemeGenreId));
    }
    const auto& templates = topics[data.MemeGenreId].listSubImages;
    if (!Within(data.MemeTemplateId, templates.size())) {
        return EmptyLayer(UserPostType::meme, "no meme template " + std::to_string(data.MemeTemplateId));
    }
    const auto& memes = templates[data.MemeTemplateId].MemesImagesData;
    if (!Within(data.ImageId, memes.size())) {
        return EmptyLayer(UserPostType::meme, "no meme " + std::to_string(data.ImageId));
    }
    const auto& overlays = memes[data.ImageId].MemeDatas;
    const std::vector<engine::Text*> labels = MemeLabels();
    // The picture shows what its labels can hold; the texts past them are left out, not the whole meme.
    const std::size_t shown = std::min(overlays.size(), labels.size());
    if (shown < overlays.size()) {
        engine::Log::Error("PostImageConstructor: " + std::to_string(overlays.size()) + " text overlays for " +
                           std::to_string(labels.size()) + " labels; the rest are left out");
    }
    const std::string key = "m|" + std::to_string(data.MemeGenreId) + "|" + std::to_string(data.MemeTemplateId);
    // The picture may appear at once or only after a load; the texts below are placed either way
    // and do not wait for it.
    ShowPicture(key, *picture, [memes = memeData, data](auto done) {
        if (memes) memes->GetTemplateImage(data.MemeGenreId, data.MemeTemplateId, std::move(done));
    });
    // Every label is hidden first, so a meme with two overlays does not keep the third text of the
    // meme drawn before it.
    for (engine::Text* label : labels) label->GetNode().SetActive(false);
    for (std::size_t i = 0; i < shown; ++i) {
        engine::Node& node = labels[i]->GetNode();
        node.SetActive(true);
        labels[i]->SetText(overlays[i].MemeText);
        labels[i]->SetColor(overlays[i].TextColor);
        engine::RectTransform& rect = node.Rect();
        rect.anchorMin = overlays[i].Anchor_MinPos;
        rect.anchorMax = overlays[i].Anchor_MaxPos;
        // With no offset and no extra size, the label's box follows from the overlay's two anchors
        // alone.
        rect.anchoredPosition = {};
        rect.sizeDelta = {};
    }
}

// The country is tested before the place, since the place list is reached through it. Country 1
// and place 4 give the key "t|1|4".
void PostImageConstructor::DrawTravel(const std::string& json) {
    const auto data = Parse<TravelPostData>(json);
    SwitchLayers(UserPostType::travel);
    engine::Image* picture = nonAvatarGalleryImage.Get();
    if (!picture || !travelData) return EmptyLayer(UserPostType::travel, "no picture or catalogue to draw it with");
    const auto& cities = travelData->AllCities();
    if (!Within(data.countryId, cities.size())) {
        return EmptyLayer(UserPostType::travel, "no country " + std::to_string(data.countryId));
    }
    if (!Within(data.ImageId, cities[data.countryId].Place.size())) {
        return EmptyLayer(UserPostType::travel, "no place " + std::to_string(data.ImageId));
    }
    const std::string key = "t|" + std::to_string(data.countryId) + "|" + std::to_string(data.ImageId);
    ShowPicture(key, *picture, [travel = travelData, data](auto done) {
        if (travel) travel->SetPlaceImage(data.countryId, data.ImageId, std::move(done));
    });
}

// A key is in one of three states: absent, reserved (HasSprite is true but GetSprite gives null)
// or filled. Absent starts the load, reserved waits for another constructor's load, filled draws
// at once.
void PostImageConstructor::ShowPicture(const std::string& key, engine::Image& image, const LoadPicture& load) {
    // Set before anything else, so that a load answering at once finds its key current and one for
    // an earlier picture no longer does.
    imageKey = key;
    AssetManager& cache = AssetManager::Instance();
    if (cache.HasSprite(key)) {
        if (auto sprite = cache.GetSprite(key)) {
            Show(image, sprite);
        } else if (!StartRoutine(ShowReservedLater(key, &image))) {
            // Another constructor's load is on its way; one that is not live cannot wait for it.
            Show(image, nullptr);
        }
        return;
    }
    // The null entry is the reservation: from here on HasSprite answers true and other
    // constructors wait instead of loading the same picture again.
    cache.CacheObject(std::shared_ptr<const platform::Sprite>(), key);
    engine::Ref<AssetManager> keeper(&cache);
    engine::Ref<PostImageConstructor> self(this);
    engine::Ref<engine::Image> target(&image);
    try {
        // The cache is filled (or its reservation dropped) whatever became of this constructor meanwhile.
        load([keeper, self, target, key](std::shared_ptr<const platform::Sprite> sprite) {
            if (!keeper) return;
            // Giving the key up lets the next draw of this picture try the load again. The image
            // keeps what it showed.
            if (!sprite) {
                engine::Log::Error("The picture " + key + " could not be loaded from its content pack");
                keeper->DropReservation(key);
                return;
            }
            keeper->CacheObject(sprite, key);
            // The sprite is cached in any case but drawn only if this constructor and its image
            // still exist and still want this key.
            if (self && target && self->imageKey == key) Show(*target, sprite);
        });
    } catch (...) {
        // A load that never started must not keep other constructors waiting for it.
        cache.DropReservation(key);
        throw;
    }
}

// Looks into the cache once, after the wait. If the other load has not finished or has failed by
// then, the sprite is null and the image is cleared.
engine::Routine PostImageConstructor::ShowReservedLater(std::string key, engine::Ref<engine::Image> image) {
    co_await engine::WaitForSeconds{ReservationWait};
    if (image && imageKey == key) Show(*image, AssetManager::Instance().GetSprite(key));
}

// Only direct children with a text component count, in child order; that order pairs overlay i
// with label i. Without a meme picture the list is empty.
std::vector<engine::Text*> PostImageConstructor::MemeLabels() const {
    std::vector<engine::Text*> labels;
    if (engine::Image* picture = MemePostImage.Get()) {
        for (const auto& child : picture->GetNode().Children()) {
            if (auto* label = child->GetComponent<engine::Text>()) labels.push_back(label);
        }
    }
    return labels;
}

}  // namespace vellora
