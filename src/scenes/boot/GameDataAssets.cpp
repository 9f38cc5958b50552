/*
 * Loads the game's data files into one set and links the parts that need each other. The
 * initializer list does the reading, each loader getting its path under the data folder; the body
 * then registers two assets and points the display image at its sources. As the body runs last, a
 * loader that throws leaves nothing registered.
 */
#include "scenes/boot/GameDataAssets.h"

#include "core/data/DataFolder.h"
#include "core/singletons/LoadedDataAssets.h"
#include "shell/tutorial/TutorialReader.h"

namespace vellora {

// Members are built in the header's declaration order. The player data and the reward values come
// first, without files, and rewardValues_ is built from playerData_, so that one must stay
// declared ahead of it. The wardrobe and the backgrounds also get the art folder, for the pictures
// their data names.
GameDataAssets::GameDataAssets(const std::filesystem::path& dataFolder)
    : sceneLoaders_(ts_SceneLoaderManager::Load(dataFolder / SceneLoaderFile)),
      genderTutorial_(TutorialReader::Load(dataFolder / GenderTutorialFile)),
      dressupMaleTutorial_(TutorialReader::Load(dataFolder / DressupMaleTutorialFile)),
      dressupFemaleTutorial_(TutorialReader::Load(dataFolder / DressupFemaleTutorialFile)),
      feedWelcomeTutorial_(TutorialReader::Load(dataFolder / FeedWelcomeTutorialFile)),
      rings_(RingAssets::Load(dataFolder / RingsFolder)),
      usernames_(UsernamesContainer::Load(dataFolder / UsernamesContainer::DataFile)),
      bios_(Bio_Container::Load(dataFolder / Bio_Container::DataFile)),
      prefixes_(Prefix_Container::Load(dataFolder / Prefix_Container::DataFile)),
      comments_(VLCommentsPlayerData::Load(dataFolder / VLCommentsPlayerData::DataFile)),
      waitTimes_(PostWaitTimes::Load(dataFolder / PostWaitTimes::DataFile)),
      goldRewards_(MiniGameRewardBase::Load<GoldRewardData>(dataFolder / GoldRewardData::DataFile)),
      followersRewards_(MiniGameRewardBase::Load<FollowersRewardData>(dataFolder / FollowersRewardData::DataFile)),
      rewardLists_(RewardListData::Load(dataFolder / RewardListData::DataFile)),
      avatarIcons_(VLAvatarIconData::Load(dataFolder / VLAvatarIconData::DataFile)),
      wardrobe_(LMCommonWardrobeData::Load(dataFolder, dataFolder / ArtFolder)),
      backgrounds_(VLLocationData::Load(dataFolder / VLLocationData::DataFile, dataFolder / ArtFolder)),
      dressCaptions_(DressDescriptions_Container::Load(dataFolder / DressDescriptions_Container::DataFile)),
      galleryStorage_(VLGalleryStorageData::Load(dataFolder / VLGalleryStorageData::DataFile)),
      boardDesign_(GalleryPanelDesignData::Load(dataFolder / GalleryPanelDesignData::DataFile)),
      adSettings_(OpenMediationSO::Load(dataFolder / OpenMediationSO::DataFile)),
      shop_(VLShopData::Load(dataFolder / VLShopData::DataFile)),
      levelPacks_(LevelPackData::Load(dataFolder / LevelPackData::DataFile)),
      dailyRewards_(DailyRewardData::Load(dataFolder / DailyRewardData::DataFile)),
      rewardCheckerWaits_(VLRewardChecker::Load(dataFolder / VLRewardChecker::DataFile)),
      food_(FoodGameAssets::Load(dataFolder)),
      travel_(TravelAssets::Load(dataFolder)),
      memes_(MemeAssets::Load(dataFolder)),
      hubTutorials_(UploadTutorials::Load(dataFolder)),
      feedbackTutorials_(FeedbackTutorials::Load(dataFolder)) {
    LoadedDataAssets::Register(rewardValues_);
    LoadedDataAssets::Register(*adSettings_);
    // These pointers lead to members of this same object. They hold because the set can be neither
    // copied nor moved, so its members keep their addresses for as long as it lives.
    displayImage_.galleryStorage = &galleryStorage_;
    displayImage_.travelData = &travel_.catalogue;
    displayImage_.memeData = &memes_.catalogue;
    // With a data folder "data" the path becomes "data/art/posting/game-sprite-holder.svg".
    displayImage_.GameSpriteHolder =
        std::make_shared<const platform::Sprite>(platform::Sprite{(dataFolder / GameSpriteHolderFile).string()});
}

// Each call loads a new set and only returns it; the static accessors go through Current() and so
// need it installed first.
std::shared_ptr<GameDataAssets> GameDataAssets::MakeDefault() {
    return std::make_shared<GameDataAssets>(DataFolder::Find());
}

}  // namespace vellora
