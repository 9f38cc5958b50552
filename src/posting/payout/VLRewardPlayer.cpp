/*
 * Collects the post of a queue slot: publishes it and has the reward screen play it. RewardPlayer
 * reads the stored post and then, except for food, the details of its kind; whatever cannot be
 * read is refused before anything is published. Dress-up and food posts go straight to the screen.
 * Meme and travel posts first need a picture, from the cache or from a content pack, and that load
 * may end after RewardPlayer has returned. ShowPicture then writes the picture into the shared
 * displayImageData before the screen starts.
 */
#include "posting/payout/VLRewardPlayer.h"

#include <stdexcept>

#include "core/content/AssetManager.h"
#include "engine/Log.h"
#include "platform/contentpacks/ContentPacks.h"
#include "posting/comments/DressQuality.h"
#include "posting/publish/PostManager.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/MemePostData.h"
#include "posting/records/TravelPostData.h"

namespace vellora {

namespace {

// The indexes come from stored posts and may not fit the catalogue: with three entries 0 to 2 are
// found, while -1 and 3 give null. The negative test must come before the cast, which would turn
// -1 into a huge number. The result points into the list itself, so it must not outlive it.
template <class List>
auto Entry(const List& list, std::int32_t index) -> decltype(&list[0]) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// A missing publisher is only logged: the collect goes on, shows the post and still counts as a
// success.
void Publish(UserPostType kind, const UserPost& post) {
    if (PostManager* publisher = PostManager::Instance()) {
        publisher->CreatePost(kind, post);
    } else {
        engine::Log::Error("No PostManager: the collected post is not published");
    }
}

}  // namespace

// Of 100 likes a Negative outfit keeps 66, a Worst one 33, and any other quality all 100.
std::int32_t VLRewardPlayer::CutLikes(std::int32_t likes, std::int32_t quality) {
    switch (static_cast<DressQuality>(quality)) {
    // The whole part of the quotient in floating point; the worst outfits keep a third in whole numbers.
    case DressQuality::Negative: return static_cast<std::int32_t>(static_cast<double>(likes) / 1.5);
    case DressQuality::Worst: return likes / 3;
    default: return likes;
    }
}

// False means the post was refused: nothing was published or shown and neither event fired. The
// screen has still been told that a collect started.
bool VLRewardPlayer::RewardPlayer(const QueuedPost& slot) {
    // Whatever the last collect published is no longer the post a boost would update.
    if (displayImageManager) displayImageManager->CollectStarted();
    const ParseResult<UserPost> stored = slot.PostData();
    if (!stored) return Refuse(slot, stored.Error());
    const UserPost& post = *stored;
    const UserPostType kind = slot.PostType();
    switch (kind) {
    case UserPostType::dressup: {
        // The details are parsed before Publish, so a damaged record refuses the whole collect
        // instead of publishing half of it.
        const auto data = DressupPostData::FromJsonText(post.postData);
        if (!data) return Refuse(slot, data.Error());
        // The cut goes into a copy for publishing; `post` keeps the full count, which LikesAdded
        // reports at the end.
        UserPost published = post;
        published.fakeLikes = CutLikes(post.fakeLikes, data->DressQuality);
        Publish(kind, published);
        StartDisplay(slot.Index);
        break;
    }
    case UserPostType::meme: {
        const auto data = MemePostData::FromJsonText(post.postData);
        if (!data) return Refuse(slot, data.Error());
        Publish(kind, post);
        const platform::PackReference* reference = nullptr;
        if (memeData) {
            // The genre picks the topic and the template id the image within it. If either is out
            // of range the reference stays null, and RequestPicture settles for a cached picture
            // or the placeholder.
            if (const auto* topic = Entry(memeData->All_Memes(), data->MemeGenreId)) {
                if (const auto* image = Entry(topic->listSubImages, data->MemeTemplateId)) {
                    reference = &image->TempleteImages;
                }
            }
        }
        // Genre 2 and template 5 make the cache key "m|2|5"; the leading letter keeps meme keys
        // apart from travel keys with the same numbers.
        ShowWithPicture(slot, post.description, "m", reference, data->ImageId, data->MemeGenreId,
                        data->MemeTemplateId, data->MemeTemplateId);
        break;
    }
    case UserPostType::travel: {
        const auto data = TravelPostData::FromJsonText(post.postData);
        if (!data) return Refuse(slot, data.Error());
        Publish(kind, post);
        const platform::PackReference* reference = nullptr;
        if (travelData) {
            // Same two-step lookup as for memes, here the city by countryId and then the place by
            // ImageId. ImageId also ends the cache key, and the template index is a plain 0.
            if (const auto* city = Entry(travelData->AllCities(), data->countryId)) {
                if (const auto* place = Entry(city->Place, data->ImageId)) reference = &place->PlaceIcon;
            }
        }
        ShowWithPicture(slot, post.description, "t", reference, data->ImageId, data->countryId, data->ImageId, 0);
        break;
    }
    // Food posts are published as stored: their postData is not parsed here and no picture is
    // requested.
    case UserPostType::food:
        Publish(kind, post);
        StartDisplay(slot.Index);
        break;
    default:
        return Refuse(slot, "it is of unknown kind " + std::to_string(static_cast<std::int32_t>(kind)));
    }
    // Both events fire once the post is handed on, possibly while its picture is still loading, so
    // listeners cannot count on the display having started.
    CommentsAdded.Invoke(4);
    LikesAdded.Invoke(post.fakeLikes);
    return true;
}

// Returns false so that RewardPlayer can log the reason and leave in one statement.
bool VLRewardPlayer::Refuse(const QueuedPost& slot, const std::string& why) {
    engine::Log::Error("The post of queue slot " + std::to_string(slot.Index) + " cannot be collected: " + why);
    return false;
}

void VLRewardPlayer::ShowWithPicture(const QueuedPost& slot, const std::string& description, const char* pack,
                                     const platform::PackReference* reference, std::int32_t imageId,
                                     std::int32_t genre, std::int32_t keyIndex, std::int32_t templateIndex) {
    // The callback may run much later, so it holds copies of the slot's index, reward type and
    // description rather than the slot, which may have changed by then. It checks `self` first in
    // case this component is gone.
    engine::Ref<VLRewardPlayer> self(this);
    const std::string key = std::string(pack) + "|" + std::to_string(genre) + "|" + std::to_string(keyIndex);
    RequestPicture(key, reference,
                   [self, index = slot.Index, type = slot.RewardType, description, imageId, genre,
                    templateIndex](Sprite picture) {
                       if (self) self->ShowPicture(index, type, description, std::move(picture), imageId, genre,
                                                   templateIndex);
                   });
}

void VLRewardPlayer::ShowPicture(int slot, RewardType type, const std::string& description, Sprite picture,
                                 std::int32_t imageId, std::int32_t genre, std::int32_t templateIndex) {
    // The record's own likes, comments and skin tone are handed back to it, so only the post's
    // text, picture and ids change. Without a record the screen is started all the same.
    if (displayImageData) {
        VLDisplayImageData& record = *displayImageData;
        record.SetData(description, record.TotalLikes, record.TotalComments, {""}, std::move(picture), imageId, type,
                       record.SkinToneInt, genre, templateIndex);
    }
    StartDisplay(slot);
}

void VLRewardPlayer::StartDisplay(int slot) {
    if (!displayImageManager) {
        engine::Log::Error("No reward screen to play the post of queue slot " + std::to_string(slot));
        return;
    }
    displayImageManager->DisplayReward(slot);
}

// May be null, either without a record or when the record has no sprite in its holder.
VLRewardPlayer::Sprite VLRewardPlayer::Placeholder() const {
    return displayImageData ? displayImageData->GameSpriteHolder : nullptr;
}

// Calls `show` at once for a cached picture or a missing reference, otherwise when the load
// completes. A null sprite in the cache counts as not cached.
void VLRewardPlayer::RequestPicture(const std::string& key, const platform::PackReference* reference,
                                    std::function<void(Sprite)> show) {
    AssetManager& cache = AssetManager::Instance();
    if (Sprite cached = cache.HasSprite(key) ? cache.GetSprite(key) : nullptr) {
        show(std::move(cached));
        return;
    }
    if (!reference) {
        engine::Log::Error("The post's picture " + key + " is not in the catalogue; the placeholder stands in");
        show(Placeholder());
        return;
    }
    auto request = platform::ContentPacks::Current().LoadSprite(*reference);
    // The request keeps its listener, so a strong pointer captured in that listener would make the
    // request own itself and never be freed.
    std::weak_ptr<platform::ContentPacks::SpriteRequest> weak = request;
    engine::Ref<VLRewardPlayer> self(this);
    request->completed.AddListener([self, weak, key, show] {
        auto done = weak.lock();
        // If this component is gone by now, the picture is neither cached nor shown.
        if (!done || !self) return;
        Sprite sprite = done->Value();
        if (!sprite) {
            engine::Log::Error("Failed to load addressable with key: " + key + "! The placeholder stands in");
            show(self->Placeholder());
            return;
        }
        // Only a loaded picture is cached under the key. The placeholder is not, so a failed load
        // is tried again at the next request.
        AssetManager::Instance().CacheObject(sprite, key);
        show(std::move(sprite));
    });
}

}  // namespace vellora
