/*
 * Checks the process-wide settings in Global: their start values, the switch for debug log lines,
 * and the rule that decides whether the player counts as a guest. The guest rule is tested over
 * the four combinations of backend and social sign-in, each on a new engine with new services.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/OnlineServicesFixture.h"
#include "core/services/Global.h"
#include "engine/Log.h"

namespace {

using vellora::GetSocialManager;
using vellora::Global;

class GlobalTest : public testsupport::OnlineServicesTest {};

TEST_F(GlobalTest, StartValues) {
    EXPECT_EQ(Global::progresUpdateFrequencyInSec, 0.5f);
    EXPECT_EQ(Global::noOfNonStaticRemoteAssets, 0);
    EXPECT_FALSE(Global::isRemoteAssetsLoaded);
    EXPECT_FALSE(Global::isAlreadyFatchedDownloadSize);
    EXPECT_EQ(Global::remoteAssetsLabel, (std::vector<std::string>{"MemePack", "TravelPack"}));
    EXPECT_EQ(Global::UserAvatar, "");
    EXPECT_EQ(Global::PriceMultiplier, 1.0f);
}

TEST_F(GlobalTest, DebugSwitchesTheDebugLogLines) {
    // The switch is shared by the whole process, so its value is kept here and put back below;
    // otherwise later tests would run with debug lines off.
    const bool before = Global::Debug();
    testsupport::LogCapture logs;
    Global::SetDebug(true);
    engine::Log::Debug("shown");
    Global::SetDebug(false);
    EXPECT_FALSE(engine::Log::DebugEnabled());
    engine::Log::Debug("hidden");
    Global::SetDebug(before);
    EXPECT_TRUE(logs.Contains("shown"));
    EXPECT_FALSE(logs.Contains("hidden"));
}

// A player signed in to only one of the two services is a guest.
TEST_F(GlobalTest, AnonymousUnlessSignedInToBothServices) {
    struct Case {
        bool backendCredential, socialSignedIn, anonymous;
    };
    for (const auto& [backendCredential, socialSignedIn, anonymous] :
         {Case{false, false, true}, Case{true, false, true}, Case{false, true, true}, Case{true, true, false}}) {
        // The old engine has to be gone first: assigning the new one directly would construct it
        // while the old one still exists.
        engine.reset();  // one engine at a time; a fresh one for each case
        engine = std::make_unique<::engine::Engine>();
        // A name per case, such as "device10" for backend only, so that no case finds a sign-in
        // stored by another.
        auto device = "device" + std::to_string(backendCredential) + std::to_string(socialSignedIn);
        backend = std::make_shared<platform::LocalBackendService>(BackendOptions(device));
        social = std::make_shared<platform::LocalSocialService>(SocialOptions(device));
        auto& backendGateway = Backend();
        auto& socialGateway = StartedSocial();
        if (backendCredential) backend->RegisterEmail(device + "@example.com", "secret1", {}, {});
        if (socialSignedIn) {
            // Works with the id of a backend guest too, which is how the case "social only" comes
            // about.
            socialGateway.Login(GetSocialManager::GenerateUserIdentity(backendGateway.userId()), {}, {});
        }
        Settle();
        // The two services are checked on their own first, so a setup that did not sign in is not
        // mistaken for a wrong guest rule.
        EXPECT_EQ(backendGateway.IsUserLoggedIn(), backendCredential);
        EXPECT_EQ(socialGateway.IsUserLoggedIn(), socialSignedIn);
        EXPECT_EQ(Global::IsAnonymous(), anonymous) << "backend " << backendCredential << ", social " << socialSignedIn;
    }
}

}  // namespace
