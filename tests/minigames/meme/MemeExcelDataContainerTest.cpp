/*
 * Tests the meme catalogue from several sides. The shipped file is loaded and its shape checked,
 * damaged copies must be refused with an error that points at the entry, and a small made-up
 * catalogue shows how the pickers choose. The current genre, template and meme are set through
 * static calls, apart from the catalogue object, while the meme picker keeps its seed and position
 * in settings. Tests therefore select first, pick afterwards and read the stored keys to see which
 * permutation is in use. The last test fetches a template picture, which arrives by callback.
 */
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "minigames/meme/MemeAssets.h"
#include "minigames/meme/MemeExcelDataContainer.h"
#include "platform/contentpacks/ContentPacks.h"
#include "platform/contentpacks/LocalContentPacks.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"

namespace {

using namespace vellora;
using Meme = MemeExcelDataContainer;
using ::testing::HasSubstr;

// One genre whose templates hold 9, 6 and 3 memes, each meme with four captions.
Meme SmallCatalogue() {
    MemeCatalogue::Topic topic{"MemeMan", {}};
    // The sizes are chosen around a window of three: nine memes leave room for a second window in
    // the same permutation, six and three do not.
    for (int memes : {9, 6, 3}) {
        MemeCatalogue::Image image{"template", {Meme::PackLabel, "m|0|0"}, {}};
        for (int m = 0; m < memes; ++m) {
            MemeCatalogue::ImageText meme;
            meme.MemeDatas = {{"top " + std::to_string(m), {0, 0, 0, 1}, {0, 0.8f}, {1, 1}}};
            // The numbers in a comment tell where it came from: "comment 5.2" is the third entry
            // of the meme at index 5.
            for (int c = 0; c < 4; ++c) meme.MemePostdata.push_back({"caption " + std::to_string(c), "comment " + std::to_string(m) + "." + std::to_string(c)});
            image.MemesImagesData.push_back(meme);
        }
        topic.listSubImages.push_back(image);
    }
    return Meme({topic}, {{Meme::PackLabel, "m|0"}});
}

class MemeExcelDataContainerTest : public testsupport::EngineTest {
protected:
    // The test holds the same store the catalogue writes to, so it can read the picker's state and
    // also set it.
    MemeExcelDataContainerTest() { scope.Use<platform::Settings>(settings); }

    // A set drops repeats, so its size shows whether the picked indexes were all different.
    std::set<int> Set(const std::vector<int>& v) { return {v.begin(), v.end()}; }
    // A key that was never written reads as 0, so a seed other than 0 shows that the picker has
    // stored one.
    int Stored(const char* key) { return settings->GetInt(key, 0); }

    std::shared_ptr<platform::MemorySettingsStore> settings = std::make_shared<platform::MemorySettingsStore>();
};

TEST_F(MemeExcelDataContainerTest, TheShippedCatalogueHasEightGenresInOrderWithThreeTemplatesOfFourMemes) {
    const MemeAssets assets = MemeAssets::Load(DataFolder::Find());
    const auto& genres = assets.catalogue.All_Memes();
    const std::vector<std::string> names{"MemeMan", "Life", "Movies", "Cartoon", "Games", "TVshows", "Celebrities", "Random"};
    // The names are indexed by genre below, so a different count has to end the test here.
    ASSERT_EQ(genres.size(), names.size());
    for (std::size_t g = 0; g < genres.size(); ++g) {
        EXPECT_EQ(genres[g].memeTopic, names[g]);
        ASSERT_EQ(genres[g].listSubImages.size(), 3u);
        for (const auto& templ : genres[g].listSubImages) {
            ASSERT_EQ(templ.MemesImagesData.size(), 4u);
            for (const auto& meme : templ.MemesImagesData) {
                EXPECT_GE(meme.MemeDatas.size(), 1u);
                EXPECT_LE(meme.MemeDatas.size(), 3u);
                EXPECT_EQ(meme.MemePostdata.size(), 4u);
            }
        }
    }
    ASSERT_NE(assets.tutorial, nullptr);
}

TEST_F(MemeExcelDataContainerTest, AFaultInTheCatalogueNamesTheFileAndTheEntry) {
    const std::filesystem::path data = DataFolder::Find();
    const std::filesystem::path index = data / MemeAssets::PackIndexFile;
    nlohmann::ordered_json shipped;
    // Each case spoils its own copy of the shipped file, so a single fault separates it from a
    // catalogue that loads. `entry` is the part of the path that the error must contain.
    std::ifstream(data / Meme::DataFile) >> shipped;
    const struct {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> spoil;
        const char* entry;
    } cases[] = {
        {"genres out of order", [](auto& j) { std::swap(j["All_Memes"][0], j["All_Memes"][1]); }, "All_Memes[0].memeTopic"},
        {"a genre missing", [](auto& j) { j["All_Memes"].erase(7); }, "All_Memes"},
        {"two templates", [](auto& j) { j["All_Memes"][2]["listSubImages"].erase(0); }, "All_Memes[2].listSubImages"},
        {"two memes", [](auto& j) { auto& m = j["All_Memes"][3]["listSubImages"][1]["MemesImagesData"]; m.erase(0); m.erase(0); },
         "All_Memes[3].listSubImages[1].MemesImagesData"},
        {"three captions", [](auto& j) { j["All_Memes"][4]["listSubImages"][0]["MemesImagesData"][2]["MemePostdata"].erase(0); },
         "MemesImagesData[2].MemePostdata"},
        {"five overlays", [](auto& j) {
             // Copies of the first overlay fill the list up to five, so each overlay is valid by
             // itself and the count is what gets refused.
             auto& o = j["All_Memes"][5]["listSubImages"][2]["MemesImagesData"][0]["MemeDatas"];
             while (o.size() < 5) o.push_back(o[0]);
         }, "MemesImagesData[0].MemeDatas"},
        {"a box upside down", [](auto& j) {
             auto& o = j["All_Memes"][6]["listSubImages"][0]["MemesImagesData"][1]["MemeDatas"][0];
             // Exchanging the corners puts the minimum above the maximum; the error is expected to
             // name the maximum.
             std::swap(o["Anchor_MinPos"], o["Anchor_MaxPos"]);
         }, "MemeDatas[0].Anchor_MaxPos"},
        {"a picture the pack lacks", [](auto& j) { j["All_Memes"][1]["listSubImages"][2]["TempleteImages"]["key"] = "nope"; },
         "All_Memes[1].listSubImages[2].TempleteImages.key"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        nlohmann::ordered_json spoilt = shipped;
        c.spoil(spoilt);
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before Load opens it.
        std::ofstream(dir / "memes.json") << spoilt.dump();
        try {
            // The pack index stays the shipped one. The case of the missing picture depends on
            // that, as its key is looked up there.
            Meme::Load(dir / "memes.json", index);
            // This records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), HasSubstr("memes.json")) << c.what;
            EXPECT_THAT(error.what(), HasSubstr(c.entry)) << c.what << ": " << error.what();
        }
    }
}

TEST_F(MemeExcelDataContainerTest, TheMemePickerWalksOnePermutationInWindowsThatCarryOverARestart) {
    Meme memes = SmallCatalogue();
    Meme::CurrentMemeTemplateIndex(0);  // nine memes
    // The first window takes three of the nine memes, stores a seed and moves the position from 0
    // to 3.
    const auto first = memes.GetRandomMemeIndex(3);
    const int seed = Stored(Meme::SeedKey);
    EXPECT_NE(seed, 0);
    EXPECT_EQ(Stored(Meme::MemeCycleKey), 3);

    // A new object stands for a restart: whatever carries over has to come from settings. With the
    // same seed the second window takes the next three places, and the position becomes 6.
    Meme afterRestart = SmallCatalogue();
    const auto second = afterRestart.GetRandomMemeIndex(3);
    EXPECT_EQ(Stored(Meme::SeedKey), seed) << "the stored seed goes on";
    EXPECT_EQ(Stored(Meme::MemeCycleKey), 6);
    std::set<int> six = Set(first);
    six.insert(second.begin(), second.end());
    EXPECT_EQ(six.size(), 6u) << "no meme twice within a permutation";

    // From position 6 a window of three would reach the end at 9, so a new seed is drawn and the
    // position is 3 again. The last three places of the old permutation are not used.
    const auto third = afterRestart.GetRandomMemeIndex(3);
    EXPECT_EQ(Set(third).size(), 3u);
    EXPECT_NE(Stored(Meme::SeedKey), seed) << "the window that would reach the end starts a new permutation";
    EXPECT_EQ(Stored(Meme::MemeCycleKey), 3);
}

TEST_F(MemeExcelDataContainerTest, SmallListsAndTheOtherPickersDrawAfreshEachCall) {
    Meme memes = SmallCatalogue();
    for (int templ : {1, 2}) {  // six and three memes
        Meme::CurrentMemeTemplateIndex(templ);
        // The templates share one stored position, so it is put back to 0; otherwise the second
        // template would start from the 3 left by the first.
        settings->SetInt(Meme::MemeCycleKey, 0);
        memes.GetRandomMemeIndex(3);
        const int seed = Stored(Meme::SeedKey);
        // With six memes, position 3 plus a window of three already reaches the end, and with
        // three memes it passes it. A second call therefore starts a new permutation in both
        // cases.
        EXPECT_EQ(Set(memes.GetRandomMemeIndex(3)).size(), 3u);
        EXPECT_NE(Stored(Meme::SeedKey), seed) << "template " << templ;
        EXPECT_EQ(Stored(Meme::MemeCycleKey), 3);
    }
    // 77 is a marker: it must still be stored after the template, description and genre pickers
    // have run. Asking each of them for as many as there are must give every index once.
    settings->SetInt(Meme::SeedKey, 77);
    Meme::CurrentMemeTemplateIndex(0);
    Meme::CurrentMemeIndex(4);
    EXPECT_EQ(Set(memes.GetRandomMemeTemplate(3)), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Set(memes.GetRandomMemeDescription(4)), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(memes.GetRandomMemeGenre(1), (std::vector<int>{0}));
    EXPECT_EQ(Stored(Meme::SeedKey), 77) << "only the meme picker keeps a seed";
}

TEST_F(MemeExcelDataContainerTest, CommentsAreTheFirstFourOfTheMemeInOrderEveryTime) {
    Meme memes = SmallCatalogue();
    Meme::CurrentMemeTemplateIndex(1);
    // Index 5 is the last meme of the six in template 1. The call with explicit indexes must agree
    // with the ones that use the current selection.
    Meme::CurrentMemeIndex(5);
    const std::vector<std::string> expected{"comment 5.0", "comment 5.1", "comment 5.2", "comment 5.3"};
    EXPECT_EQ(memes.GetMemeComments(4), expected);
    EXPECT_EQ(memes.GetMemeComments(4), expected);
    EXPECT_EQ(memes.GetMemeComments(4, 0, 1, 5), expected);
}

TEST_F(MemeExcelDataContainerTest, IndexesTheCatalogueLacksGiveNothingWithOneLoggedLine) {
    Meme memes = SmallCatalogue();
    const struct {
        int genre, templ, meme;
    } cases[] = {{0, 0, -1}, {0, 2, 3}, {0, 3, 0}, {1, 0, 0}, {-1, 0, 0}};
    // The cases are a negative meme, a meme just past the three of template 2, a template past the
    // last, a genre past the last and a negative genre.
    for (const auto& c : cases) {
        Meme::CurrentMemeGenre(c.genre);
        Meme::CurrentMemeTemplateIndex(c.templ);
        Meme::CurrentMemeIndex(c.meme);
        // A fresh capture for each case starts the count at zero. The three calls below log one
        // error each, and the count is taken before the calls further down can add more.
        testsupport::LogCapture log;
        EXPECT_TRUE(memes.GetMemeComments(4).empty());
        EXPECT_TRUE(memes.GetMemeComments(4, c.genre, c.templ, c.meme).empty());
        EXPECT_TRUE(memes.GetRandomMemeDescription(4).empty());
        EXPECT_EQ(log.Errors().size(), 3u) << c.genre << "/" << c.templ << "/" << c.meme;
        // In the first two cases the template exists and the meme alone is wrong, so the meme
        // picker could still choose there. With no template the picker returns nothing, while
        // asking for the picture throws.
        if (memes.FindTemplate(c.genre, c.templ) == nullptr) {
            EXPECT_TRUE(memes.GetRandomMemeIndex(3).empty());
            EXPECT_THROW(memes.GetTemplateImage(c.genre, c.templ, [](auto) {}), std::out_of_range);
        }
    }
}

TEST_F(MemeExcelDataContainerTest, ATemplatePictureComesFromTheMemePackAFrameLater) {
    // The content packs have to be in place before a picture is asked for; here they are read from
    // the shipped art folder.
    scope.Use<platform::ContentPacks>(std::make_shared<platform::LocalContentPacks>(DataFolder::Find() / "art/packs"));
    MemeAssets assets = MemeAssets::Load(DataFolder::Find());
    std::shared_ptr<const platform::Sprite> picture;
    bool called = false;
    assets.catalogue.GetTemplateImage(5, 2, [&](std::shared_ptr<const platform::Sprite> sprite) {
        called = true;
        picture = std::move(sprite);
    });
    // The callback must not run inside the call itself. Frames then pass until it has, which also
    // keeps the captured variables alive for as long as it needs them.
    EXPECT_FALSE(called);
    FramesUntil([&] { return called; });
    ASSERT_NE(picture, nullptr);
    // Genre 5 and template 2 lead to the file template5_2.
    EXPECT_THAT(picture->file, HasSubstr("MemePack/template5_2.svg"));
}

}  // namespace
