#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/save/VLPlayerData.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/notifications/LocalChannelNotificationScheduler.h"
#include "platform/store/LocalStore.h"
#include "platform/tuning/LocalPlayerTuning.h"
#include "progression/levels/LevelPackManager.h"
#include "progression/levels/LevelUpGameTune.h"
#include "shell/ShellServicesFixture.h"
#include "shell/notifications/LocalNotificationSystem.h"
#include "shell/tuning/GameTuneManager.h"

namespace vellora::testing {

// A level-pack offer over four small variants, with a card of plain labels and badges, the device's reminder
// channel, a tuning service (started, unless a test says otherwise) and a store whose reports the test sends.
class LevelPackTest : public ShellServicesTest {
protected:
    // Clock ticks in one hour, for arithmetic on the stored time stamps.
    static constexpr std::int64_t Hour = 3600 * engine::Clock::TicksPerSecond;

    LevelPackTest() {
        // Reward types 16, 18, 17 and 19: no badge, one, two, three.
        data.levelPackStructs = {{1000, 10, RewardType::TravelV1, 0.99f},
                                 {2000, 20, RewardType::TravelV3, 4.99f},
                                 {3000, 1500, RewardType::TravelV2, 9.99f},
                                 {4000, 40, RewardType::TravelV4, 24.99f}};
        // The notification service is already installed here, because member initializers run
        // before the constructor body.
        TestScene().CreateRoot("Device notifications").AddComponent<LocalNotificationSystem>();
        player.ShowNotification(true);
        player.PremiumCurrency(0);
        player.NormalCurrency(0);
        // Called before a test can raise OnCloudDataLoaded, the event with which StartTuning
        // brings the tuning service up.
        GameTuneManager::Instance();
        view = &TestScene().CreateRoot("LevelPackView");
        // The card starts hidden, so a later Shown() that is true must come from a manager showing
        // it.
        view->SetActive(false);
        card = &views->Register("MainMenu", "LevelPackView", *view);
        price = &view->AddChild("Price").AddComponent<engine::Text>();
        money = &view->AddChild("Money").AddComponent<engine::Text>();
        gold = &view->AddChild("Gold").AddComponent<engine::Text>();
        for (int i = 0; i < 3; ++i) badges.push_back(&view->AddChild("Badge" + std::to_string(i)).AddComponent<engine::Image>());
        Frames(1);
    }

    void StartTuning() { PlayerCloudDataManager::OnCloudDataLoaded.Invoke(); }
    void Followers(std::uint64_t count) { player.follower(count); }

    // A manager as the main menu makes it; it starts in the next frame.
    LevelPackManager& Make() {
        // The fields below must all be set before the frame at the end runs, because the manager
        // starts in it. Each call adds another root named Packs, so a test that imitates a restart
        // destroys the earlier one first.
        auto& made = TestScene().CreateRoot("Packs").AddComponent<LevelPackManager>();
        made.playerData = &player;
        made.data = &data;
        made.levelPackView = card;
        made.priceTMP = price;
        made.premiumCurrencyTMP = money;
        made.normalCurrencyTMP = gold;
        for (std::size_t i = 0; i < 3; ++i) made._verifiedImages[i] = badges[i];
        Frames(1);
        return made;
    }

    bool Shown() const { return card->IsVisible(); }

    // Which badges show.
    std::vector<bool> Badges() const {
        std::vector<bool> on;
        for (engine::Image* badge : badges) on.push_back(badge->GetNode().ActiveSelf());
        return on;
    }

    // Counts the questions sent to the tuning service so far. The records pile up over a test, so
    // compare with an earlier count when there was more than one offer.
    int Asks() const {
        int count = 0;
        for (const auto& record : tuning->Records()) count += record.call == "AskQuestions" ? 1 : 0;
        return count;
    }

    // Reads the raw setting without going through the manager, so reading cannot repair it. A
    // missing key gives 0, and text that does not begin with a number makes stoull throw.
    static std::uint64_t StoredStamp(const char* key) {
        return std::stoull(platform::Settings::Current().GetString(key, "0"));
    }
    std::uint64_t Now() const { return static_cast<std::uint64_t>(clock->LocalTicks()); }

    // Must stay declared above the tuning service, whose initializer uses its path; it is also
    // destroyed after that service.
    testsupport::TempDir device;
    std::shared_ptr<platform::LocalChannelNotificationScheduler> channel =
        scope.Use<platform::ChannelNotificationScheduler>(
            std::make_shared<platform::LocalChannelNotificationScheduler>(std::filesystem::path()));
    std::shared_ptr<platform::LocalPlayerTuning> tuning = scope.Use<platform::PlayerTuning>(
        std::make_shared<platform::LocalPlayerTuning>(std::filesystem::path(), std::filesystem::path(), device.Path()));
    std::shared_ptr<platform::LocalStore> shop =
        scope.Use<platform::Store>(std::make_shared<platform::LocalStore>(std::filesystem::path(),
                                                                        std::vector<platform::LocalStore::Product>{}));
    VLPlayerData player;
    // Apart from the variants set in the constructor this keeps its default values, which give a
    // window of 48 hours in these tests. The manager holds a pointer to it, so a test can change
    // it in place.
    LevelPackData data;
    engine::Node* view = nullptr;
    platform::View* card = nullptr;
    engine::Text* price = nullptr;
    engine::Text* money = nullptr;
    engine::Text* gold = nullptr;
    std::vector<engine::Image*> badges;
};

}  // namespace vellora::testing
