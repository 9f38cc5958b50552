/*
 * Runs one set of rules against both the memory and the SQLite settings store, then checks how
 * Settings chooses the current store. The parameterised fixture opens a new store in a new
 * temporary folder for each test, so no values carry over between tests. The rules use only the
 * SettingsStore interface, which keeps the two implementations interchangeable for callers. The
 * last test installs a store through ServicesScope and removes it again with Reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "LogCapture.h"
#include "ServicesScope.h"
#include "TempDir.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace platform {
namespace {

// The rules every store keeps, run against each implementation.
struct StoreKind {
    // Becomes the suffix of the test names, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<std::shared_ptr<SettingsStore>(const testsupport::TempDir&)> open;
};

class SettingsStoreRules : public ::testing::TestWithParam<StoreKind> {
protected:
    testsupport::TempDir dir;
    // Must be declared after dir: opening uses the folder, and members are destroyed in reverse
    // order, so the store goes before its folder.
    std::shared_ptr<SettingsStore> store = GetParam().open(dir);
};

TEST_P(SettingsStoreRules, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 1), 1);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "Best"), "Best");
    EXPECT_FALSE(store->HasKey("missing"));
}

TEST_P(SettingsStoreRules, AReadOfAnotherKindReturnsTheDefault) {
    ASSERT_TRUE(store->SetFloat("MusicVolumeLevel", 0.25f));
    ASSERT_TRUE(store->SetInt("MusicToggle", 1));
    ASSERT_TRUE(store->SetString("CurrentDressQuality", "Worst"));

    // Nothing is converted between kinds: the stored 0.25 read as an int gives the caller's
    // default 1, neither 0 nor an error.
    EXPECT_EQ(store->GetInt("MusicVolumeLevel", 1), 1);
    EXPECT_EQ(store->GetString("MusicVolumeLevel", "x"), "x");
    EXPECT_EQ(store->GetFloat("MusicToggle", 2.0f), 2.0f);
    EXPECT_EQ(store->GetString("MusicToggle"), "");
    EXPECT_EQ(store->GetInt("CurrentDressQuality", 7), 7);
    // HasKey ignores the kind, so it tells a mismatched read apart from an absent key.
    EXPECT_TRUE(store->HasKey("MusicVolumeLevel"));

    // A write of another kind replaces the value and its kind.
    ASSERT_TRUE(store->SetInt("MusicVolumeLevel", 3));
    EXPECT_EQ(store->GetInt("MusicVolumeLevel"), 3);
    EXPECT_EQ(store->GetFloat("MusicVolumeLevel", -1.0f), -1.0f);
}

TEST_P(SettingsStoreRules, KeysAreExact) {
    // The trailing space is part of the key. Trimming or ignoring case would merge these three
    // entries and lose values.
    ASSERT_TRUE(store->SetInt("gameV4 ", 4));
    ASSERT_TRUE(store->SetInt("gameV4", 5));
    ASSERT_TRUE(store->SetInt("GameV4", 6));
    EXPECT_EQ(store->GetInt("gameV4 "), 4);
    EXPECT_EQ(store->GetInt("gameV4"), 5);
    EXPECT_EQ(store->GetInt("GameV4"), 6);
    EXPECT_FALSE(store->HasKey("gamev4"));
    EXPECT_EQ(store->Dump().size(), 3u);
}

TEST_P(SettingsStoreRules, DeleteAllRemovesEveryKindAndTheStoreGoesOn) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "three");
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Dump().empty());
    EXPECT_FALSE(store->HasKey("a"));
    ASSERT_TRUE(store->SetInt("a", 9));
    EXPECT_EQ(store->GetInt("a"), 9);
}

TEST_P(SettingsStoreRules, RefusedWritesReturnFalseAndKeepThePreviousValues) {
    testsupport::LogCapture log;
    store->SetInt("count", 1);
    // The count covers exactly the three calls that follow, DeleteAll included, and each must log
    // one error. The fourth write then succeeds.
    store->RefuseNextWrites(3);
    EXPECT_FALSE(store->SetInt("count", 2));
    EXPECT_FALSE(store->SetString("fresh", "x"));
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_EQ(store->GetInt("count"), 1);
    EXPECT_FALSE(store->HasKey("fresh"));
    EXPECT_EQ(log.Errors().size(), 3u);

    EXPECT_TRUE(store->SetInt("count", 4));
    EXPECT_EQ(store->GetInt("count"), 4);
}

TEST_P(SettingsStoreRules, DumpShowsEveryEntryWithItsKind) {
    store->SetInt("i", -7);
    store->SetFloat("r", 1.5f);
    // An empty string is a stored entry, not an absent one, so Dump must list it.
    store->SetString("t", "");
    std::map<std::string, SettingsValue> expected{{"i", -7}, {"r", 1.5f}, {"t", std::string()}};
    EXPECT_EQ(store->Dump(), expected);
}

// A further store implementation is put under all the rules above by adding its StoreKind here.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreRules,
    ::testing::Values(
        StoreKind{"Memory", [](const testsupport::TempDir&) { return std::make_shared<MemorySettingsStore>(); }},
        StoreKind{"Sqlite", [](const testsupport::TempDir& dir) { return SqliteSettingsStore::Open(dir / "device"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, CurrentIsAnEmptyMemoryStoreUntilOneIsInstalled) {
    testsupport::ServicesScope scope;
    // Two separate calls to Current must reach the same default store, or the value set here would
    // be lost by the next line.
    Settings::Current().SetInt("k", 1);
    EXPECT_EQ(Settings::Current().GetInt("k"), 1);

    auto device = scope.Use<Settings>(std::make_shared<MemorySettingsStore>());
    // Compared by address, since an equal but separate store would also be empty.
    EXPECT_EQ(&Settings::Current(), device.get());
    EXPECT_FALSE(Settings::Current().HasKey("k"));

    // Reset also leaves behind the default store used at the start: the new one is empty, without
    // the earlier "k".
    Settings::Reset();
    EXPECT_NE(&Settings::Current(), device.get());
    EXPECT_TRUE(Settings::Current().Dump().empty());
}

}  // namespace
}  // namespace platform
