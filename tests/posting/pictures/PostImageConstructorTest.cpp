/*
 * Draws posts of the four kinds through the image constructor and checks which layer shows, what
 * is drawn on it and which pictures are loaded. The record arrives as JSON text; it is parsed,
 * checked against the catalogue and then either drawn directly, for avatar and food, or fetched by
 * key, for meme and travel. Those pictures go through the shared asset cache, so constructors in
 * one scene affect each other: the first to ask for a key loads it and others wait a short time
 * for the result. The catalogue doubles keep the load callbacks, and a case decides when and in
 * what order they finish.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/content/AssetManager.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "posting/ContentDoubles.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/records/DressupPostData.h"
#include "posting/records/FoodPostData.h"

namespace vellora {
namespace {

using testing::AvatarDouble;
using testing::FoodTableDouble;
using testing::MemeDouble;
using testing::Picture;
using testing::TravelDouble;

// Sits between the two overlay counts used below: 2 overlays leave one label unused, and Labels +
// 1 gives one overlay more than there are labels.
constexpr int Labels = 3;

// The arguments run from the meme to its genre and template, while the image key puts genre before
// template and leaves the meme out.
std::string Meme(int meme, int genre, int templateIndex) {
    return R"({"ImageId":)" + std::to_string(meme) + R"(,"MemeGenreId":)" + std::to_string(genre) +
           R"(,"MemeTemplateId":)" + std::to_string(templateIndex) + "}";
}

// The place comes first here but last in the key: Travel(3, 7) is loaded as country 7, place 3,
// under "t|7|3".
std::string Travel(int place, int country) {
    return R"({"ImageId":)" + std::to_string(place) + R"(,"countryId":)" + std::to_string(country) + "}";
}

// The gender is stored as a number; 1 is what the avatar later receives as Female.
std::string Dressup(std::vector<std::int32_t> items) {
    DressupPostData data;
    data.gender = 1;
    data.DressDetails = std::move(items);
    data.AvatarBackgroundID = 3;
    data.AvatarSkinTone = 2;
    return data.ToJsonText();
}

std::string Food(int firstFood) {
    FoodPostData meal;
    meal.selectedFoods[0].id = firstFood;
    return meal.ToJsonText();
}

// One post picture with its four layers, as a screen lays it out: the avatar, the food table, the single
// picture and the meme picture with three labels.
struct Layers {
    explicit Layers(engine::Scene& scene, MemeDouble& memes, TravelDouble& travel) {
        engine::Node& root = scene.CreateRoot("PostPicture");
        constructor = &root.AddComponent<PostImageConstructor>();
        avatar = &root.AddChild("Avatar").AddComponent<AvatarDouble>();
        table = &root.AddChild("FoodTable").AddComponent<FoodTableDouble>();
        single = &root.AddChild("Single").AddComponent<engine::Image>();
        meme = &root.AddChild("Meme").AddComponent<engine::Image>();
        // The labels hang under the meme picture's node, so they disappear with it. No field hands
        // them to the constructor; it reaches them through that node.
        for (int i = 0; i < Labels; ++i) labels.push_back(&meme->GetNode().AddChild("Label").AddComponent<engine::Text>());
        constructor->memeData = &memes;
        constructor->travelData = &travel;
        constructor->avatarDressupManager = avatar;
        constructor->foodDisplayImageManager = table;
        constructor->nonAvatarGalleryImage = single;
        constructor->MemePostImage = meme;
    }

    // Which layers show: avatar, food table, single picture, meme picture.
    std::vector<bool> Shown() const {
        // The single picture is switched by its component, the other three by their nodes, so the
        // two kinds of flag have to be read differently.
        return {avatar->GetNode().ActiveSelf(), table->GetNode().ActiveSelf(), single->Enabled(),
                meme->GetNode().ActiveSelf()};
    }

    PostImageConstructor* constructor;
    AvatarDouble* avatar;
    FoodTableDouble* table;
    engine::Image* single;
    engine::Image* meme;
    std::vector<engine::Text*> labels;
};

class PostImageConstructorTest : public testsupport::EngineTest {
protected:
    // Returning by value is fine, as Layers holds just pointers to components that the scene owns.
    // Every set shares the same catalogue doubles, so their load lists count the requests of all
    // constructors together.
    Layers Make() { return Layers(scene, memes, travel); }

    engine::Scene& scene = TestScene();
    // Gives 3 genres of 6 templates, with 2 memes per template and 2 overlays per meme. Valid
    // indexes end at 2, 5 and 1, which the bad posts further down overstep by one.
    MemeDouble memes = MemeDouble::Catalogue(3, 6, 2, 2);
    // 8 countries with 4 places each, so country 7 and place 3 are the last valid indexes.
    TravelDouble travel = TravelDouble::Catalogue(8, 4);
};

TEST_F(PostImageConstructorTest, EachKindShowsItsOwnLayer) {
    Layers layers = Make();
    const struct {
        UserPostType kind;
        std::string data;
        std::vector<bool> shown;
    } cases[] = {
        {UserPostType::dressup, Dressup({2, -1, 7}), {true, false, false, false}},
        {UserPostType::meme, Meme(1, 0, 0), {false, false, false, true}},
        {UserPostType::travel, Travel(0, 0), {false, false, true, false}},
        {UserPostType::food, Food(4), {false, true, false, false}},
    };
    // One set of layers is reused for the four kinds, so a layer left on by the previous post
    // would show up in the comparison.
    for (const auto& c : cases) {
        layers.constructor->CreateImage(c.kind, c.data);
        EXPECT_EQ(layers.Shown(), c.shown) << static_cast<int>(c.kind);
    }
    ASSERT_EQ(layers.avatar->drawn.size(), 1u);
    EXPECT_EQ(layers.avatar->drawn[0].gender, VLPlayerData::Gender::Female);
    EXPECT_EQ(layers.avatar->drawn[0].items, (std::vector<std::int32_t>{2, -1, 7}));
    EXPECT_EQ(layers.avatar->drawn[0].background, 3);
    EXPECT_EQ(layers.avatar->drawn[0].skin, 2);
    EXPECT_EQ(layers.avatar->routineScales, 1);
    ASSERT_EQ(layers.table->drawn.size(), 1u);
    EXPECT_EQ(layers.table->drawn[0].selectedFoods[0].id, 4);

    // Drawn later with the data given at the call.
    layers.constructor->ConstructPostImage(UserPostType::dressup, Dressup({5}), 0.5f);
    // 0.4 seconds is still short of the 0.5 asked for; the further 0.2 passes it.
    Seconds(0.4);
    EXPECT_EQ(layers.avatar->drawn.size(), 1u);
    Seconds(0.2);
    ASSERT_EQ(layers.avatar->drawn.size(), 2u);
    EXPECT_EQ(layers.avatar->drawn[1].items, std::vector<std::int32_t>{5});
}

TEST_F(PostImageConstructorTest, AMemeTakesItsTemplateByKeyAndWritesItsOverlays) {
    Layers layers = Make();
    // Meme 1 selects the set of overlays and does not enter the key: posts with different memes on
    // template 5 of genre 2 share one picture.
    layers.constructor->CreateImage(UserPostType::meme, Meme(1, 2, 5));
    EXPECT_EQ(layers.constructor->ImageKey(), "m|2|5");
    ASSERT_EQ(memes.loads.size(), 1u);
    EXPECT_EQ(memes.loads[0].first, 2);
    EXPECT_EQ(memes.loads[0].second, 5);
    // The key is known to the cache before the picture has arrived. This is how a second
    // constructor can tell that a load is already under way.
    EXPECT_TRUE(AssetManager::Instance().HasSprite("m|2|5"));
    memes.loads[0].done(Picture("/packs/template.svg"));
    EXPECT_EQ(layers.meme->ArtFile(), "/packs/template.svg");

    const auto& overlays = memes.topics[2].listSubImages[5].MemesImagesData[1].MemeDatas;
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        EXPECT_TRUE(layers.labels[i]->GetNode().ActiveSelf());
        EXPECT_EQ(layers.labels[i]->GetText(), overlays[i].MemeText);
        EXPECT_EQ(layers.labels[i]->GetNode().Rect().anchorMin, overlays[i].Anchor_MinPos);
        EXPECT_EQ(layers.labels[i]->GetNode().Rect().anchorMax, overlays[i].Anchor_MaxPos);
    }
    // The meme has two overlays, so the third label is switched off instead of keeping an older
    // text.
    EXPECT_FALSE(layers.labels[2]->GetNode().ActiveSelf());

    // No meme chosen: the picture and its texts stay.
    layers.constructor->CreateImage(UserPostType::meme, Meme(-1, 0, 0));
    // An ImageId of -1 means that no meme is chosen, which is not an error; other negative values
    // are, as the list of bad posts shows.
    EXPECT_EQ(layers.meme->ArtFile(), "/packs/template.svg");
    EXPECT_TRUE(layers.labels[0]->GetNode().ActiveSelf());

    layers.constructor->CreateImage(UserPostType::travel, Travel(3, 7));
    EXPECT_EQ(layers.constructor->ImageKey(), "t|7|3");
    ASSERT_EQ(travel.loads.size(), 1u);
    EXPECT_EQ(travel.loads[0].first, 7);
    EXPECT_EQ(travel.loads[0].second, 3);
}

TEST_F(PostImageConstructorTest, TwoConstructorsOfOnePlaceLoadItOnce) {
    Layers first = Make();
    Layers second = Make();
    first.constructor->CreateImage(UserPostType::travel, Travel(3, 7));
    second.constructor->CreateImage(UserPostType::travel, Travel(3, 7));
    // The second constructor finds the key taken by the first and waits instead of asking again.
    ASSERT_EQ(travel.loads.size(), 1u);
    // The load ends within the second constructor's wait: it shows the place.
    Seconds(0.2);
    travel.loads[0].done(Picture("/packs/place.svg"));
    EXPECT_EQ(first.single->ArtFile(), "/packs/place.svg");
    // Together with the 0.2 seconds above this makes 0.35, past the end of the wait, when the
    // second constructor looks in the cache again.
    Seconds(0.15);
    EXPECT_EQ(second.single->ArtFile(), "/packs/place.svg");

    // A load that ends after the wait leaves the waiting constructor without a picture.
    first.constructor->CreateImage(UserPostType::travel, Travel(2, 6));
    second.constructor->CreateImage(UserPostType::travel, Travel(2, 6));
    ASSERT_EQ(travel.loads.size(), 2u);
    // The same 0.35 seconds now pass with the load still open, so the waiting constructor gives
    // up.
    Seconds(0.35);
    travel.loads[1].done(Picture("/packs/other.svg"));
    EXPECT_EQ(first.single->ArtFile(), "/packs/other.svg");
    // The empty file also shows that the place drawn earlier was cleared when the new post was
    // given.
    EXPECT_EQ(second.single->ArtFile(), "");

    // Drawn again, a cached place shows at once, without a load.
    second.constructor->CreateImage(UserPostType::travel, Travel(3, 7));
    EXPECT_EQ(second.single->ArtFile(), "/packs/place.svg");
    EXPECT_EQ(travel.loads.size(), 2u);
}

TEST_F(PostImageConstructorTest, AFailedLoadIsTriedAgainAndALateOneFillsNoOtherPicture) {
    Layers layers = Make();
    Layers waiting = Make();
    testsupport::LogCapture log;
    layers.constructor->CreateImage(UserPostType::travel, Travel(1, 1));
    waiting.constructor->CreateImage(UserPostType::travel, Travel(1, 1));
    // A failed load has to free its key again. Were it left reserved, later constructors would
    // wait for a picture that is not coming instead of loading it.
    travel.loads[0].done(nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("t|1|1"), std::string::npos);
    EXPECT_FALSE(AssetManager::Instance().HasSprite("t|1|1"));
    Seconds(0.4);
    EXPECT_EQ(waiting.single->ArtFile(), "");
    layers.constructor->CreateImage(UserPostType::travel, Travel(1, 1));
    ASSERT_EQ(travel.loads.size(), 2u);

    // Given another post before its load ends, the constructor keeps the other post's picture.
    layers.constructor->CreateImage(UserPostType::travel, Travel(2, 2));
    // The loads end in reverse order: the picture for the current post arrives first, then the one
    // for the post it replaced. The late one goes into the cache but must not be put on the layer.
    travel.loads[2].done(Picture("/packs/two.svg"));
    travel.loads[1].done(Picture("/packs/one.svg"));
    EXPECT_EQ(layers.single->ArtFile(), "/packs/two.svg");
    EXPECT_TRUE(AssetManager::Instance().GetSprite("t|1|1"));
}

TEST_F(PostImageConstructorTest, HostilePostsLeaveTheLayerEmptyWithOneError) {
    Layers layers = Make();
    const struct {
        UserPostType kind;
        std::string data;
        int layer;  // index in Layers::Shown
    } cases[] = {
        {UserPostType::meme, Meme(0, 3, 0), 3},   {UserPostType::meme, Meme(0, 0, 6), 3},
        {UserPostType::meme, Meme(2, 0, 0), 3},   {UserPostType::meme, Meme(-7, 0, 0), 3},
        {UserPostType::travel, Travel(0, 8), 2},  {UserPostType::travel, Travel(-1, 0), 2},
        {UserPostType::travel, Travel(4, 0), 2},  {UserPostType::dressup, Dressup({1, 99}), 0},
        {UserPostType::dressup, Dressup({-5}), 0},
    };
    // The indexes are checked before a layer is switched on or a load begins, so a bad post ends
    // with four hidden layers, one error and an empty key.
    for (const auto& c : cases) {
        // A good picture first, which the bad post must not leave standing.
        layers.constructor->CreateImage(UserPostType::travel, Travel(0, 0));
        testsupport::LogCapture log;
        layers.constructor->CreateImage(c.kind, c.data);
        EXPECT_EQ(layers.Shown(), std::vector<bool>(4, false)) << c.data;
        EXPECT_EQ(log.Errors().size(), 1u) << c.data;
        EXPECT_EQ(layers.constructor->ImageKey(), "") << c.data;
    }
    // The outfit is checked as a whole: in {1, 99} the valid item 1 is not drawn either. An item
    // of -1 passes, as an earlier case shows, but -5 does not.
    EXPECT_TRUE(layers.avatar->drawn.empty());

    // The food table itself leaves out what the catalogue lacks: the meal reaches it as stored.
    {
        testsupport::LogCapture log;
        // Food differs from the other kinds here: the error is logged, yet the layer is shown and
        // the unknown id 12 is passed on.
        layers.constructor->CreateImage(UserPostType::food, Food(12));
        EXPECT_EQ(layers.Shown(), (std::vector<bool>{false, true, false, false}));
        ASSERT_EQ(layers.table->drawn.size(), 1u);
        EXPECT_EQ(layers.table->drawn[0].selectedFoods[0].id, 12);
        EXPECT_EQ(log.Errors().size(), 1u);
    }

    // More overlays than the picture has labels: the meme is drawn with the texts its labels hold.
    MemeDouble wordy = MemeDouble::Catalogue(1, 1, 1, Labels + 1);
    layers.constructor->memeData = &wordy;
    testsupport::LogCapture log;
    layers.constructor->CreateImage(UserPostType::meme, Meme(0, 0, 0));
    EXPECT_TRUE(layers.meme->GetNode().ActiveSelf());
    EXPECT_EQ(log.Errors().size(), 1u);
    // A load is still needed for genre 0, template 0, which shows that the refused Meme(2, 0, 0)
    // left nothing in the cache under that key.
    EXPECT_EQ(wordy.loads.size(), 1u);
    const auto& overlays = wordy.topics[0].listSubImages[0].MemesImagesData[0].MemeDatas;
    // Runs over the labels, not the overlays: there are 4 overlays for 3 labels, and the last one
    // has nowhere to go.
    for (std::size_t i = 0; i < layers.labels.size(); ++i) {
        EXPECT_EQ(layers.labels[i]->GetText(), overlays[i].MemeText);
    }
}

TEST_F(PostImageConstructorTest, DataThatIsNoRecordIsAnErrorToTheCaller) {
    Layers layers = Make();
    layers.constructor->CreateImage(UserPostType::travel, Travel(0, 0));
    // The texts are broken JSON, a list instead of an object, two records that lack needed fields,
    // and nothing. Each is tried with the four kinds, so an accepted default in one of the parsers
    // would be caught.
    for (const std::string data : {"{", "[]", R"({"ImageId":1})", R"({"gender":2})", ""}) {
        for (UserPostType kind : {UserPostType::dressup, UserPostType::meme, UserPostType::travel, UserPostType::food}) {
            // The record is parsed before the layers are touched. In the opposite order a throw
            // would leave the caller with the old picture already gone.
            EXPECT_THROW(layers.constructor->CreateImage(kind, data), std::invalid_argument) << data;
        }
    }
    // Nothing was switched.
    EXPECT_EQ(layers.Shown(), (std::vector<bool>{false, false, true, false}));
    // An unknown kind is reported with a different exception than unreadable data, even though
    // "{}" would not do as a record either.
    EXPECT_THROW(layers.constructor->CreateImage(static_cast<UserPostType>(4), "{}"), std::out_of_range);
}

}  // namespace
}  // namespace vellora
