#pragma once
#include <cstdint>
#include <memory>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "minigames/contracts/MemeCatalogue.h"
#include "minigames/contracts/TravelCatalogue.h"
#include "platform/contentpacks/PackReference.h"
#include "platform/contentpacks/Sprite.h"
#include "posting/gallery/VLDisplayImageData.h"
#include "posting/payout/RewardDisplay.h"
#include "posting/queue/QueuedPost.h"

namespace vellora {

// Sends a collected post on its way: publishes it, prepares the reward screen's record, starts the reward
// screen for its slot and tells the quests how many likes and comments came in. A dress-up post that rated
// poorly is published with fewer likes. A meme or travel picture comes from the sprite cache first; one that
// cannot be loaded is shown as the placeholder, so the reward screen always starts.
class VLRewardPlayer : public engine::Component {
public:
    engine::Ref<RewardDisplay> displayImageManager;
    engine::Ref<VLDisplayImageData> displayImageData;
    engine::Ref<MemeCatalogue> memeData;
    engine::Ref<TravelCatalogue> travelData;

    // Raised with 4 and with the post's stored likes (before any cut) for every post collected.
    static inline engine::Event<std::int32_t> CommentsAdded;
    static inline engine::Event<std::int64_t> LikesAdded;

    // The likes a dress-up post of `quality` (VLCommentsPlayerData::DressQuality) is published with.
    static std::int32_t CutLikes(std::int32_t likes, std::int32_t quality);

    // Collects the post of `slot`. False, logged, when its stored post cannot be read or is of no known kind:
    // then nothing is published or started, and the caller frees the slot.
    bool RewardPlayer(const QueuedPost& slot);

private:
    using Sprite = std::shared_ptr<const platform::Sprite>;

    // Logs why the post of `slot` is not collected; false.
    static bool Refuse(const QueuedPost& slot, const std::string& why);
    // Requests the picture of pack "m" or "t" under the key "<pack>|<genre>|<keyIndex>", then shows the post.
    void ShowWithPicture(const QueuedPost& slot, const std::string& description, const char* pack,
                         const platform::PackReference* reference, std::int32_t imageId, std::int32_t genre,
                         std::int32_t keyIndex, std::int32_t templateIndex);

    // The picture under `key`, from the cache or loaded into it; the placeholder when it cannot be had. Calls
    // `show` later (or at once when cached).
    void RequestPicture(const std::string& key, const platform::PackReference* reference,
                        std::function<void(Sprite)> show);
    // Fills the record for a meme or travel post and starts the reward screen.
    void ShowPicture(int slot, RewardType type, const std::string& description, Sprite picture, std::int32_t imageId,
                     std::int32_t genre, std::int32_t templateIndex);
    void StartDisplay(int slot);
    Sprite Placeholder() const;
};

}  // namespace vellora
