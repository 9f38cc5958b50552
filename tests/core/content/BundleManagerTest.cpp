/*
 * Checks how BundleManager answers an update check and a download request, using the local pack
 * service that the ContentTest fixture installs. In one test the check comes first and marks the
 * content available, so the later download completes without a call to the service. In the other
 * no check is made, so the download calls are held and released one by one to show the states
 * between. Both read the static flags in Global, which the fixture clears before and after each
 * test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/content/BundleManager.h"
#include "core/content/ContentFixture.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace vellora {
namespace {

class BundleManagerTest : public testing::ContentTest {
protected:
    // The members are initialised before this body runs, so the component is already in the scene
    // when the frame passes.
    BundleManagerTest() { Frames(1); }

    BundleManager& bundles = TestScene().CreateRoot("Bundles").AddComponent<BundleManager>();
};

TEST_F(BundleManagerTest, TheCheckFindsNoUpdateMarksTheContentAvailableAndRunsEachContinuationOnce) {
    int raised = 0;
    auto subscription = BundleManager::OnNoUpdateAvailable.Subscribe([&] { ++raised; });
    std::vector<std::string> ran;
    bundles.CheckForUpdates([&] { ran.push_back("update 1"); }, [&] { ran.push_back("none 1"); });
    EXPECT_TRUE(Global::isRemoteAssetsLoaded);
    EXPECT_TRUE(Global::isAlreadyFatchedDownloadSize);
    // A second check must answer its own caller although the flags are already set, and must not
    // call the first caller again.
    bundles.CheckForUpdates([&] { ran.push_back("update 2"); }, [&] { ran.push_back("none 2"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"none 1", "none 2"}));
    EXPECT_EQ(raised, 2);

    // Content that is available needs no download.
    bool done = false;
    bundles.DownloadRemoteAssets([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(bundles.IsDownloadInProgress());
    EXPECT_TRUE(packs->Control().CallsOf("DownloadDependencies").empty());
}

TEST_F(BundleManagerTest, WithoutTheCheckTheDownloadRunsOnceAndEveryWaitingActionRunsOnceAfterIt) {
    EXPECT_EQ(BundleManager::Instance(), &bundles);
    // The hold has to come before the first request; it keeps the calls pending, so the second
    // request arrives while a download is running.
    packs->Control().Hold("DownloadDependencies");
    int first = 0;
    int second = 0;
    int completed = 0;
    auto subscription = BundleManager::OnDownloadComplete.Subscribe([&] { ++completed; });
    bundles.DownloadRemoteAssets([&] { ++first; });
    bundles.DownloadRemoteAssets([&] { ++second; });
    EXPECT_TRUE(bundles.IsDownloadInProgress());
    const auto calls = packs->Control().CallsOf("DownloadDependencies");
    ASSERT_EQ(calls.size(), 2u) << "one download per label, started once";
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"MemePack"}));
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"TravelPack"}));

    packs->Control().Release(calls[0].id);
    Seconds(1.0);
    // One of two labels is done, which gives 1 / 2 = 0.5, and no waiting action may run yet.
    EXPECT_FLOAT_EQ(bundles.Progress(), 0.5f);
    EXPECT_EQ(first, 0);
    packs->Control().Release(calls[1].id);
    Seconds(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Global::isRemoteAssetsLoaded);
    EXPECT_FALSE(bundles.IsDownloadInProgress());
    EXPECT_FLOAT_EQ(bundles.Progress(), 1.0f);
}

}  // namespace
}  // namespace vellora
