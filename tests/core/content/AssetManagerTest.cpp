/*
 * Checks the cache of sprites and audio clips against a pack service that counts what was loaded
 * and what was given back. Entries come in through GetSprite, which loads a missing key itself, or
 * through CacheObject, for callers that did their own load. In both cases the cache takes over
 * giving the asset back, so the tests compare Outstanding and Releases after each step. Loads are
 * answered on a later frame, which is why Frames follows each request.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/content/AssetManager.h"
#include "core/content/ContentFixture.h"

namespace vellora {
namespace {

using platform::Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

const platform::PackReference Star{"FixturePack", "star"};
// Loading this one fails, which gives the tests their error path.
const platform::PackReference Lost{"FixturePack", "lost"};

class AssetManagerTest : public testing::ContentTest {
protected:
    AssetManagerTest() { Frames(1); }

    // A sprite loaded from the pack service, as a caller that loads its own pictures gets it.
    SpritePtr Loaded() {
        // Each call is a separate load that stays outstanding until it is released, even though
        // the reference is the same.
        auto request = packs->LoadSprite(Star);
        Frames(1);
        return request->Value();
    }

    AssetManager& cache = AssetManager::Instance();
};

TEST_F(AssetManagerTest, KeysAreComparedInLowerCaseAndACachedKeyCallsBackAtOnce) {
    const SpritePtr sprite = Loaded();
    cache.CacheObject(sprite, "m|3|1");
    EXPECT_TRUE(cache.HasSprite("M|3|1"));
    EXPECT_EQ(cache.GetSprite("M|3|1"), sprite);

    // Loaded has already left a call in the record, so the count is compared with this value and
    // not with zero.
    const auto callsBefore = packs->Control().Calls().size();
    std::vector<SpritePtr> given;
    cache.GetSprite("M|3|1", Star, [&](const SpritePtr& s) { given.push_back(s); });
    ASSERT_EQ(given.size(), 1u) << "before returning";
    EXPECT_EQ(given[0], sprite);
    EXPECT_EQ(packs->Control().Calls().size(), callsBefore) << "nothing is loaded again";
}

TEST_F(AssetManagerTest, AnUncachedKeyIsLoadedOnceAndAFailedLoadIsLoggedWithoutACallback) {
    std::vector<SpritePtr> given;
    cache.GetSprite("T|2", Star, [&](const SpritePtr& s) { given.push_back(s); });
    EXPECT_TRUE(given.empty()) << "never inside the call";
    Frames(1);
    ASSERT_EQ(given.size(), 1u);
    ASSERT_TRUE(given[0]);
    EXPECT_EQ(cache.GetSprite("t|2"), given[0]);

    testsupport::LogCapture log;
    bool called = false;
    // A failed load leaves only the log line, with the key in lower case, so a caller cannot rely
    // on the callback to end a wait.
    cache.GetSprite("M|0|0", Lost, [&](const SpritePtr&) { called = true; });
    Frames(1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("Failed to load addressable with key: m|0|0!"));
    EXPECT_FALSE(cache.HasSprite("m|0|0"));

    // A key not in the cache gets a blank picture, which is not kept.
    const SpritePtr blank = cache.GetSprite("m|9");
    // A miss returns a usable sprite and not null, so HasSprite is the way to tell whether a key
    // is cached.
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->file.empty());
    EXPECT_EQ(blank->size, (engine::Vector2{1024.0f, 1024.0f}));
    EXPECT_EQ(blank->pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(cache.HasSprite("m|9"));
}

TEST_F(AssetManagerTest, TwoLoadsOfOnePictureKeepTheFirstAndGiveTheSecondBack) {
    // The hold keeps the first load unanswered, so the second request misses the cache as well and
    // starts a load of its own. It is lifted before ReleaseAll so that the later call to Loaded is
    // answered normally.
    packs->Control().Hold("LoadSprite");
    std::vector<SpritePtr> given;
    cache.GetSprite("m|1|2", Star, [&](const SpritePtr& s) { given.push_back(s); });
    cache.GetSprite("m|1|2", Star, [&](const SpritePtr& s) { given.push_back(s); });
    packs->Control().Hold("LoadSprite", false);
    packs->Control().ReleaseAll();
    Frames(1);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0], given[1]) << "the picture on screen stays the cached one";
    EXPECT_EQ(cache.GetSprite("m|1|2"), given[0]);
    // Two loads less one release leave 1 outstanding: the second result was given back, and its
    // callback received the first picture.
    EXPECT_EQ(packs->Outstanding(), 1);
    EXPECT_EQ(packs->Releases(), 1);

    // A caller caching its own load over a different picture gives the old one back too.
    cache.CacheObject(Loaded(), "m|1|2");
    // CacheObject works the other way round from GetSprite: the newcomer replaces the cached
    // picture. Three loads less two releases leave 1.
    EXPECT_EQ(packs->Outstanding(), 1);
    EXPECT_EQ(packs->Releases(), 2);
}

TEST_F(AssetManagerTest, ReleasingGivesEveryLoadedAssetBackOnceAndNeverAReservedEntry) {
    const SpritePtr shared = Loaded();
    cache.CacheObject(shared, "m|0");
    // One load under two keys, so releasing entry by entry would give it back twice.
    cache.CacheObject(shared, "m|0|0");
    cache.CacheObject(Loaded(), "t|0|1");
    // The post-picture builder reserves a key while its own load runs.
    cache.CacheObject(SpritePtr(), "t|4");
    // A reserved key counts as present, but its value is null and not the blank picture a missing
    // key gets.
    EXPECT_TRUE(cache.HasSprite("t|4"));
    EXPECT_FALSE(cache.GetSprite("t|4"));
    auto clip = packs->LoadAudioClip({"FixturePack", "hello"});
    Frames(1);
    cache.CacheObject(clip->Value(), "Gender_Tutorial_Welcome");
    EXPECT_TRUE(cache.HasSound("gender_tutorial_welcome"));
    EXPECT_EQ(cache.GetSound("GENDER_TUTORIAL_WELCOME"), clip->Value());
    cache.SetAssetsCached(true);
    // Three loads stand behind five entries: the shared sprite, the one under t|0|1 and the clip.
    // The reserved key has nothing to give back.
    ASSERT_EQ(packs->Outstanding(), 3);

    cache.ReleaseAllCachedAssets();
    EXPECT_EQ(packs->Releases(), 3);
    EXPECT_EQ(packs->RefusedReleases(), 0) << "no empty entry and no double release";
    EXPECT_EQ(packs->Outstanding(), 0);
    for (const char* key : {"m|0", "m|0|0", "t|0|1", "t|4"}) EXPECT_FALSE(cache.HasSprite(key)) << key;
    EXPECT_FALSE(cache.HasSound("gender_tutorial_welcome"));
    EXPECT_FALSE(cache.AssetsCached());
}

TEST_F(AssetManagerTest, AClipThatIsNoneIsNotCached) {
    testsupport::LogCapture log;
    // An empty sprite reserves its key, but an empty clip is refused and logged, so a sound key
    // cannot be reserved this way.
    cache.CacheObject(std::shared_ptr<const platform::AudioClip>(), "voice");
    EXPECT_FALSE(cache.HasSound("voice"));
    EXPECT_TRUE(log.Contains("SetUp Code for: AudioClip"));
}

}  // namespace
}  // namespace vellora
