/*
 * Creates the services node and fills it in three stages that the scene builder calls in turn:
 * navigation, then stories, then everything else. The first two come before the panels, which look
 * for them on this node; the last comes after, since it takes the settings panel's manager and
 * links services to panels already built. Components share data by holding pointers to the game's
 * data assets and find each other on the node, so the order of the lines decides which links can
 * be made.
 */
#include "scenes/mainmenu/MenuServicesBuilder.h"

#include <sstream>

#include "account/bridge/GameDataSocialBridge.h"
#include "scenes/mainmenu/panels/InvitePopupBuilder.h"
#include "scenes/mainmenu/panels/EditProfilePanelBuilder.h"
#include "scenes/mainmenu/panels/FeedbackPannelsFlowBuilder.h"
#include "scenes/mainmenu/panels/AddCommentPanelBuilder.h"
#include "core/data/DataFolder.h"
#include "core/rings/StackableItemsSystem.h"
#include "core/save/VLPlayerData.h"
#include "core/services/NetworkConnectivityChecker.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/SpriteAtlas.h"
#include "platform/config/Configuration.h"
#include "posting/publish/PostManager.h"
#include "progression/timedreward/VLRewardChecker.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/common/PopupTemplatesBuilder.h"
#include "scenes/mainmenu/DailyRewardManagerBuilder.h"
#include "scenes/mainmenu/UploadBoardsBuilder.h"
#include "scenes/mainmenu/RewardServicesBuilder.h"
#include "scenes/mainmenu/NotificationControllerBuilder.h"
#include "scenes/mainmenu/panels/SelectCountryPanelBuilder.h"
#include "scenes/mainmenu/panels/TopicPanelBuilder.h"
#include "scenes/mainmenu/panels/UploadedImagePanelBuilder.h"
#include "scenes/mainmenu/ShopServicesBuilder.h"
#include "scenes/mainmenu/VLLevelUpManagerBuilder.h"
#include "scenes/mainmenu/VLQuestManagerBuilder.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/notifications/LocalNotificationsSystem.h"
#include "shell/popups/ComingSoonManager.h"
#include "shell/settings/RatingSystem.h"
#include "shell/settings/VLSettingsManager.h"
#include "wardrobe/stories/VLStoryManager.h"

namespace vellora {

namespace {

// The verified mark ("<sprite=0>") that verified players' and fans' names end with.
constexpr const char* VerifiedMarkFile = "art/progression/verified-badge.svg";

}  // namespace

VLNavigationSystem& MenuServicesBuilder::BuildNavigation(engine::Scene& scene) {
    engine::Node& services = scene.CreateRoot(ServicesName);
    auto& navigation = services.AddComponent<VLNavigationSystem>();
    // The navigation gets the names of the upload popups from the builder of those templates, so
    // the two lists cannot drift apart.
    navigation.popUpName = PopupTemplatesBuilder::UploadPopupNames();
    return navigation;
}

VLStoryManager& MenuServicesBuilder::BuildStories(engine::Node& services) {
    const VLGenderSpecificData& genders = GameDataAssets::GenderData();
    auto& stories = services.AddComponent<VLStoryManager>();
    // Both genders' stories are handed over as pointers into the game data, index for index, so
    // nothing is copied and the choice between them is left to the story manager.
    stories.StoryData = {&genders.StoryData[0], &genders.StoryData[1]};
    stories.StoryRepeatingInitialIndex = genders.StoryRepeatingInitialIndex;
    stories.PlayerData = &GameDataAssets::PlayerData();
    return stories;
}

void MenuServicesBuilder::Build(engine::Node& services, VLSettingsManager& settings) {
    // The atlas is given a single file, which makes it sprite 0, the number the names' mark refers
    // to. A file put before it would change the picture shown after those names.
    engine::SpriteAtlas::Register(engine::SpriteAtlas::DefaultName, {(DataFolder::Find() / VerifiedMarkFile).string()});
    services.AddComponent<ComingSoonManager>();
    // Has to come before BuildRings, which looks this component up and hands it to each ring.
    services.AddComponent<LocalNotificationsSystem>().playerData = &GameDataAssets::PlayerData();
    // The settings manager belongs to a panel of the same scene, so the panels must be built
    // before this call.
    services.AddComponent<RatingSystem>().SettingsManager = &settings;
    ShopServicesBuilder::Build(services);
    DailyRewardManagerBuilder::Build(services);  // after the shop, whose board section it runs
    services.AddComponent<VLRewardChecker>().rewardWaitTime = GameDataAssets::RewardCheckerWaits();
    services.AddComponent<PostManager>();
    NotificationControllerBuilder::Build(services);
    AddCommentPanelBuilder::BuildTagManager(services);
    VLLevelUpManagerBuilder::Build(services);  // before the reward screen, which checks the level
    RewardServicesBuilder::Build(services);
    FeedbackPannelsFlowBuilder::Connect(services);  // after the reward screen, which opens the face popup
    SelectCountryPanelBuilder::ConnectServices(services);
    TopicPanelBuilder::ConnectServices(services);
    services.AddComponent<NetworkConnectivityChecker>().urlsToCheck = ConnectivityUrls();
    auto& bridge = services.AddComponent<GameDataSocialBridge>();
    bridge.playerData = &GameDataAssets::PlayerData();
    bridge.avatarIcons = &GameDataAssets::AvatarIcons();
    // Takes the whole scene rather than the services node, because the parts it links are panels
    // on the screen's canvas.
    EditProfilePanelBuilder::Connect(*services.GetScene());
    BuildRings(services);
    VLQuestManagerBuilder::Build(services);  // after the rings: the food ring gates the quest
    UploadBoardsBuilder::Build(services);
    InvitePopupBuilder::BuildManager(services);
    UploadedImagePanelBuilder::ConnectServices(services);  // after the invite manager, which shares pictures
}

void MenuServicesBuilder::BuildRings(engine::Node& services) {
    // Looked up once and shared by all the rings. If the scheduler were not on the node yet, each
    // ring would be given a null pointer.
    LocalNotificationsSystem* reminders = services.GetComponent<LocalNotificationsSystem>();
    for (const auto& ring : GameDataAssets::Rings().All()) {
        // Each ring has a child node of its own, so several systems of the same type can live side
        // by side and be told apart by the ring's prefix.
        auto& system = services.AddChild(ring->uniquePrefNamingString).AddComponent<StackableItemsSystem>();
        system.itemsData = ring;
        system.scheduleNotification = reminders;
    }
}

std::vector<std::string> MenuServicesBuilder::ConnectivityUrls() {
    // With the key missing the text is empty, and so is the list returned.
    std::string text = platform::Configuration::GetString(ConnectivityUrlsKey, "");
    for (char& c : text) {
        // Turning commas into spaces leaves one kind of separator for the stream to split on. The
        // text "a,b  c" gives three entries, and ", ," gives none, as runs of separators yield no
        // empty entries. An address that itself contains a comma would be cut in two.
        if (c == ',') c = ' ';
    }
    std::vector<std::string> urls;
    std::istringstream words(text);
    for (std::string url; words >> url;) urls.push_back(url);
    return urls;
}

}  // namespace vellora
