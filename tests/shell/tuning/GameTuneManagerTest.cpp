/*
 * Checks when the tuning service is started, with which options, and how the saved player record
 * is turned into attributes. The fixture installs a local tuning service that records its calls,
 * so a test can count them. Starting hangs on the event that announces loaded cloud data, not on
 * the creation of the manager.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestEngine.h"
#include "core/save/PlayerCloudDataManager.h"
#include "core/save/PlayerRecord.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/tuning/LocalPlayerTuning.h"
#include "shell/tuning/GameTuneManager.h"
#include "shell/tuning/GameTuneUserAttributesProvider.h"

namespace vellora {
namespace {

class GameTuneManagerTest : public testsupport::EngineTest {
protected:
    int Calls(const std::string& call) const {
        int count = 0;
        for (const auto& record : tuning->Records()) count += record.call == call ? 1 : 0;
        return count;
    }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    // Declared before the service because its path goes into the service's constructor, and
    // members are initialized in this order.
    testsupport::TempDir dir;
    std::shared_ptr<platform::LocalPlayerTuning> tuning = scope.Use<platform::PlayerTuning>(
        std::make_shared<platform::LocalPlayerTuning>(std::filesystem::path(), std::filesystem::path(), dir.Path()));
};

TEST_F(GameTuneManagerTest, TheServiceStartsOnceWithThePlayersConsentAndOutOfTestMode) {
    PlayerRecord::Current().Change([](PlayerCloudData& record) { record.gameTunePrivacyConsent = false; });
    GameTuneManager& manager = GameTuneManager::Instance();
    // The manager exists and a frame has passed, yet nothing may start until the player's record
    // is loaded.
    Frames(1);
    EXPECT_FALSE(tuning->Initialized());
    PlayerCloudDataManager::OnCloudDataLoaded.Invoke();
    // The second announcement must not initialize the service again.
    PlayerCloudDataManager::OnCloudDataLoaded.Invoke();
    EXPECT_TRUE(manager.Started());
    EXPECT_EQ(Calls("Initialize"), 1);
    EXPECT_FALSE(tuning->Options().privacyConsent);
    EXPECT_FALSE(tuning->Options().testMode);
    EXPECT_EQ(tuning->Options().askQuestionsTimeoutSeconds, 3.0);
}

TEST_F(GameTuneManagerTest, TheAttributesDescribeThePlayerWithNoNegativeCounts) {
    PlayerRecord::Current().Change([](PlayerCloudData& record) {
        // Stored unsigned, -40 becomes 4294967256; the attribute must come out as 0 and not as
        // that huge number.
        record.credit = static_cast<std::uint32_t>(-40);  // a balance below nothing, as the record keeps it
        record.premiumCredit = 12;
        record.gamePost = 3;
        // Above 2147483647, so it would turn negative if read as a signed 32-bit number. Likes
        // must pass unchanged, unlike the credit above.
        record.totalLikes = 3'000'000'000u;
    });
    const auto attributes = GameTuneUserAttributesProvider(nullptr).GetUserAttributes();
    EXPECT_EQ(attributes.at("ua_source"), platform::TuningAttribute(std::string("ad_timing")));
    EXPECT_EQ(attributes.at("credit"), platform::TuningAttribute(std::uint32_t{0}));
    EXPECT_EQ(attributes.at("premium_credit"), platform::TuningAttribute(std::uint32_t{12}));
    EXPECT_EQ(attributes.at("dressup_post_count"), platform::TuningAttribute(std::uint32_t{3}));
    EXPECT_EQ(attributes.at("likes_count"), platform::TuningAttribute(std::uint32_t{3'000'000'000u}));
    EXPECT_EQ(attributes.at("game_session_count"), platform::TuningAttribute(std::int64_t{0}));
    // Fails when an attribute is added or dropped, including those not checked by name here.
    EXPECT_EQ(attributes.size(), 13u);
}

}  // namespace
}  // namespace vellora
