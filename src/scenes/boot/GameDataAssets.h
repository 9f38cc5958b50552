#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "account/onboarding/Bio_Container.h"
#include "account/profile/VLAvatarIconData.h"
#include "account/onboarding/Prefix_Container.h"
#include "account/onboarding/UsernamesContainer.h"
#include "core/gamedata/VLGameData.h"
#include "core/loading/ts_SceneLoaderManager.h"
#include "core/rings/RingAssets.h"
#include "core/save/VLPlayerData.h"
#include "engine/ServiceSlot.h"
#include "minigames/food/FoodGameAssets.h"
#include "minigames/meme/MemeAssets.h"
#include "minigames/travel/TravelAssets.h"
#include "posting/comments/DressDescriptions_Container.h"
#include "posting/comments/VLCommentsPlayerData.h"
#include "posting/gallery/VLDisplayImageData.h"
#include "posting/boards/GalleryPanelDesignData.h"
#include "posting/gallery/VLGalleryStorageData.h"
#include "posting/hub/UploadTutorials.h"
#include "posting/queue/PostWaitTimes.h"
#include "progression/rewards/MiniGameRewardBase.h"
#include "progression/rewards/RewardListData.h"
#include "progression/rewards/VLRewardManager.h"
#include "progression/levels/LevelPackData.h"
#include "progression/daily/DailyRewardData.h"
#include "progression/timedreward/VLRewardChecker.h"
#include "progression/shop/VLShopData.h"
#include "shell/ads/OpenMediationSO.h"
#include "shell/feedback/FeedbackTutorials.h"
#include "shell/sound/VibrationManager.h"
#include "shell/tutorial/Tutorial.h"
#include "wardrobe/catalogue/LMCommonWardrobeData.h"
#include "wardrobe/stories/VLLocationData.h"

namespace vellora {

// The data assets every scene and run-wide service wires its components to, one set for the whole run: the
// player data and the stores that live beside it, and every data file of the data folder the game reads,
// loaded and checked when the set is made. A file that is missing or at fault throws (DataError, naming the
// file and the entry), so the game does not start without its data. The composition root installs the set
// (GameDataAssets::Scoped) and empties the slot at exit.
class GameDataAssets : public engine::ServiceSlot<GameDataAssets> {
public:
    static constexpr const char* GenderTutorialFile = "tutorials/GenderTutorial.json";
    static constexpr const char* DressupMaleTutorialFile = "tutorials/DressupMaleTutorial.json";
    static constexpr const char* DressupFemaleTutorialFile = "tutorials/DressupFemaleTutorial.json";
    static constexpr const char* FeedWelcomeTutorialFile = "tutorials/FeedWelcomeTutorial.json";
    static constexpr const char* SceneLoaderFile = "loading/SceneLoaderManager.json";
    static constexpr const char* RingsFolder = "rings";
    // The pictures the data names lie in the art folder.
    static constexpr const char* ArtFolder = "art";
    // The reward screen's placeholder picture.
    static constexpr const char* GameSpriteHolderFile = "art/posting/game-sprite-holder.svg";

    explicit GameDataAssets(const std::filesystem::path& dataFolder);
    GameDataAssets(const GameDataAssets&) = delete;
    GameDataAssets& operator=(const GameDataAssets&) = delete;

    // The set read from this program's data folder (DataFolder::Find()).
    static std::shared_ptr<GameDataAssets> MakeDefault();

    static VLPlayerData& PlayerData() { return Current().playerData_; }
    static VibrationManager& Vibration() { return Current().vibration_; }
    // Where the dress-up game leaves a finished outfit for the posting pipeline.
    static VLGameData& GameData() { return Current().gameData_; }
    // What a post of a reward type is worth (likes, followers, coins); also VLRewardManager::Instance().
    static VLRewardManager& RewardValues() { return Current().rewardValues_; }

    // The loading screen's scenes and tips.
    static std::shared_ptr<const ts_SceneLoaderManager> SceneLoaders() { return Current().sceneLoaders_; }
    // The tutorial of the gender view, for TutorialController::BeginTutorial.
    static std::shared_ptr<const Tutorial> GenderTutorial() { return Current().genderTutorial_; }
    // The dress-up game's tutorials for a male and a female player.
    static std::shared_ptr<const Tutorial> DressupMaleTutorial() { return Current().dressupMaleTutorial_; }
    static std::shared_ptr<const Tutorial> DressupFemaleTutorial() { return Current().dressupFemaleTutorial_; }
    static std::shared_ptr<const Tutorial> FeedWelcomeTutorial() { return Current().feedWelcomeTutorial_; }
    // The five rings of the upload boards.
    static const RingAssets& Rings() { return Current().rings_; }
    // The onboarding generators' words and bios.
    static const UsernamesContainer& Usernames() { return Current().usernames_; }
    static const Bio_Container& Bios() { return Current().bios_; }
    static const Prefix_Container& Prefixes() { return Current().prefixes_; }
    // The fan-comment table of posts.
    static VLCommentsPlayerData& Comments() { return Current().comments_; }
    // How long a queued post waits.
    static const PostWaitTimes& WaitTimes() { return Current().waitTimes_; }
    // What a post pays in coins and followers, by level.
    static const GoldRewardData& GoldRewards() { return Current().goldRewards_; }
    static const FollowersRewardData& FollowersRewards() { return Current().followersRewards_; }
    // The reward lists of the reward screen.
    static RewardListData& RewardLists() { return Current().rewardLists_; }
    // The player's icons, icon 0 the fallback.
    static const VLAvatarIconData& AvatarIcons() { return Current().avatarIcons_; }
    // The wardrobe: both genders' catalogues, tones and stories, and the unlock prices.
    static const LMCommonWardrobeData& Wardrobe() { return Current().wardrobe_; }
    static const VLGenderSpecificData& GenderData() { return *Current().wardrobe_.GenderSpecificData; }
    // The story backgrounds.
    static const VLLocationData& Backgrounds() { return Current().backgrounds_; }
    // The dress-up captions of each story.
    static const DressDescriptions_Container& DressCaptions() { return Current().dressCaptions_; }
    // The posts kept in the player's gallery, and the post the reward screen shows (reading that store).
    static VLGalleryStorageData& GalleryStorage() { return Current().galleryStorage_; }
    // How the upload board's tiles draw each look.
    static const GalleryPanelDesignData& BoardDesign() { return Current().boardDesign_; }
    static VLDisplayImageData& DisplayImage() { return Current().displayImage_; }
    // When and where ads show; also OpenMediationSO::Instance().
    static OpenMediationSO& AdSettings() { return *Current().adSettings_; }
    // The shop's price tables.
    static const VLShopData& Shop() { return Current().shop_; }
    static const LevelPackData& LevelPacks() { return Current().levelPacks_; }
    static const DailyRewardData& DailyRewards() { return Current().dailyRewards_; }
    static const std::vector<VLRewardChecker::waitTime>& RewardCheckerWaits() { return Current().rewardCheckerWaits_; }
    // The food table game's catalogue, layer pictures, post texts and tutorials.
    static FoodGameAssets& Food() { return Current().food_; }
    // The travel map's countries, places and captions, and its tutorials.
    static TravelAssets& Travel() { return Current().travel_; }
    // The meme maker's catalogue and its tutorial.
    static MemeAssets& Memes() { return Current().memes_; }
    // The first play's tutorials of the upload hub and the compose panel.
    static const UploadTutorials& HubTutorials() { return Current().hubTutorials_; }
    // The feedback flow's tutorials: the face popup's and those of its two paths.
    static const FeedbackTutorials& FeedbackFlowTutorials() { return Current().feedbackTutorials_; }

private:
    VLPlayerData playerData_;
    VibrationManager vibration_;
    VLGameData gameData_;
    VLRewardManager rewardValues_{playerData_};
    std::shared_ptr<const ts_SceneLoaderManager> sceneLoaders_;
    std::shared_ptr<const Tutorial> genderTutorial_;
    std::shared_ptr<const Tutorial> dressupMaleTutorial_;
    std::shared_ptr<const Tutorial> dressupFemaleTutorial_;
    std::shared_ptr<const Tutorial> feedWelcomeTutorial_;
    RingAssets rings_;
    UsernamesContainer usernames_;
    Bio_Container bios_;
    Prefix_Container prefixes_;
    VLCommentsPlayerData comments_;
    PostWaitTimes waitTimes_;
    GoldRewardData goldRewards_;
    FollowersRewardData followersRewards_;
    RewardListData rewardLists_;
    VLAvatarIconData avatarIcons_;
    LMCommonWardrobeData wardrobe_;
    VLLocationData backgrounds_;
    DressDescriptions_Container dressCaptions_;
    VLGalleryStorageData galleryStorage_;
    GalleryPanelDesignData boardDesign_;
    VLDisplayImageData displayImage_;
    std::shared_ptr<OpenMediationSO> adSettings_;
    VLShopData shop_;
    LevelPackData levelPacks_;
    DailyRewardData dailyRewards_;
    std::vector<VLRewardChecker::waitTime> rewardCheckerWaits_;
    FoodGameAssets food_;
    TravelAssets travel_;
    MemeAssets memes_;
    UploadTutorials hubTutorials_;
    FeedbackTutorials feedbackTutorials_;
};

}  // namespace vellora
