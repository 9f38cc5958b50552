/*
 * Tests the rules by which the avatar's slots act on one another, and how a whole picture is drawn
 * from them. Items go in one by one through SetItem or as a list through SetAvatar, and are read
 * back as ids by slot or as the layers that show. The fixture's small catalogue decides what each
 * id is, and the same id means different things per gender: 0 is hair for the female avatar and a
 * t-shirt for the male one. Further tests cover events, bought starters, faulty data from other
 * players and scaling to the frame.
 */
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/events/EventManager.h"
#include "platform/settings/Settings.h"
#include "posting/pictures/PostImageConstructor.h"
#include "posting/records/DressupPostData.h"
#include "wardrobe/avatar/AvatarFixture.h"
#include "wardrobe/avatar/AvatarLayers.h"

namespace vellora {
namespace {

using namespace wardrobetest;
using Ids = std::vector<std::int32_t>;

// One outfit: the ids in the order they are put on, and the ids reported afterwards. The two
// orders are unrelated: wearing 10 and then 3 reports 3 first, because the bottom's slot comes
// before that of the leggings.
struct RuleCase {
    const char* what;
    Ids worn;
    Ids shown;  // GetItemIDs: by slot type
};

// Female starters by slot: hair 0, inner top 66, lips 41, eye make-up 43, inner bottom 67.
TEST_F(AvatarTest, FemaleItemsExcludeAndBringBackOneAnother) {
    // Starters appear in each result unless a rule hides them: a dress drops the inner top 66 and
    // the inner bottom 67 but leaves 0, 41 and 43. Order matters, since a later item wins: 66 and
    // then dress 20 ends without the inner top, 20 and then 66 ends with it.
    const RuleCase cases[] = {
        {"starters only", {}, {0, 66, 41, 43, 67}},
        {"ids in order, -1 skipped", {66, -1, 20}, {20, 0, 41, 43}},
        {"a later inner top over the dress", {20, 66}, {20, 0, 66, 41, 43}},
        {"a dress hides top, bottom, belt and inners", {1, 3, 6, 5}, {5, 0, 41, 43}},
        {"taking the dress off brings them back", {1, 3, 5, 5}, {1, 3, 0, 66, 41, 43, 67}},
        {"a first top brings back no bottom never worn", {5, 1}, {1, 0, 66, 41, 43, 67}},
        {"a later top replaces the first", {1, 2}, {2, 0, 66, 41, 43, 67}},
        {"a plain slot keeps what is worn again", {1, 1}, {1, 0, 66, 41, 43, 67}},
        {"a toggling slot takes it off", {11, 11}, {0, 66, 41, 43, 67}},
        {"a purse hides both handbags", {8, 9, 7}, {0, 7, 66, 41, 43, 67}},
        {"a handbag hides the purse", {7, 8}, {0, 66, 41, 43, 8, 67}},
        {"a handbag hides the other", {8, 9}, {0, 66, 41, 43, 9, 67}},
        {"leggings under a bottom", {10, 3}, {3, 0, 10, 66, 41, 43, 67}},
    };
    // The cases share one avatar, so they also depend on each drawing starting afresh, with
    // nothing left over from the outfit before.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(Gender::Female, c.worn), c.shown);
    }
}

// Male starters by slot: hair 60, inner bottom 116. Tops: 0 t-shirt, 1 jacket (inner shirt, tie), 2 tuxedo
// jacket (inner shirt, bow tie), 10 dress shirt (tie, no inner shirt); inner shirts: 3 (tie and bow tie), 4
// (neither).
TEST_F(AvatarTest, MaleTopsDecideOnTheInnerShirtAndTies) {
    // Top and inner shirt decide together. With 10, 5, 4 the dress shirt allows the tie, then
    // inner tee 4 hides that top because it shows no inner shirt, and the tie goes since 4 allows
    // none. With 1, 1 the jacket comes off again, unlike the female top, which stays on when worn
    // twice; shirt 3 alone then allows tie 5.
    const RuleCase cases[] = {
        {"a top without inner hides the inner shirt", {3, 0}, {0, 60, 116}},
        {"an inner shirt under such a top hides the top", {0, 3}, {60, 3, 116}},
        {"a tie over a jacket and shirt", {1, 3, 5}, {1, 60, 3, 116, 5}},
        {"an allowed tie takes the bow tie off", {1, 3, 6, 5}, {1, 60, 3, 116, 5}},
        {"a tie nothing allows goes at once", {0, 5}, {0, 60, 116}},
        {"a tie only a bow tie is allowed with", {2, 4, 5}, {2, 60, 4, 116}},
        {"an allowed bow tie", {2, 4, 6}, {2, 60, 4, 116, 6}},
        {"a taken-off jacket lets the inner shirt decide", {1, 1, 3, 5}, {60, 3, 116, 5}},
        {"an inner shirt that hides the top also ends what the top allowed", {10, 5, 4}, {60, 4, 116}},
        {"a top that hides the inner shirt also ends what it allowed", {1, 3, 5, 0}, {0, 60, 116}},
        {"a turban hides the hat", {7, 8}, {60, 116, 8}},
        {"a hat hides the turban", {8, 7}, {60, 7, 116}},
        {"a bottom", {9}, {9, 60, 116}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(Gender::Male, c.worn), c.shown);
    }
}

TEST_F(AvatarTest, OnlyThePlayersFormsAnnounceAndBuyTheStarters) {
    // The listeners below register through Instance(), so the manager has to be in the scene
    // first.
    TestScene().CreateRoot("Events").AddComponent<EventManager>();
    Frames(1);
    std::vector<std::string> heard;
    const engine::Object listener;
    for (const auto& [event, name] : {std::pair{EVENTS::ON_TOP_SELECTED, "top"}, {EVENTS::ON_BOTTOM_SELECTED, "bottom"},
                                      {EVENTS::ON_SHOES_SELECTED, "shoes"}}) {
        EventManager::Instance()->AddListener(event, listener, [&heard, name] { heard.push_back(name); });
    }

    EXPECT_THROW(avatar->SetItem(1), std::logic_error) << "no slots before the first blank reset";
    // The form that is given a gender draws the starters without marking them as bought; the form
    // without one acts for the player, whose gender the fixture set to female, and stores a 1 for
    // each starter.
    avatar->SetBlank(Gender::Female);
    EXPECT_FALSE(platform::Settings::Current().HasKey(WardrobeItem::PurchasedKey(66)));
    avatar->SetBlank();
    for (const std::int32_t starter : {0, 41, 43, 66, 67}) {
        EXPECT_EQ(platform::Settings::Current().GetInt(WardrobeItem::PurchasedKey(starter)), 1) << starter;
    }

    // Six items but five events: the dress announces a top both when it is put on and when it is
    // taken off, the leggings count as a bottom, and the purse announces nothing.
    for (const std::int32_t id : {5, 5, 3, 10, 11, 7}) avatar->SetItem(id);
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "top", "bottom", "bottom", "shoes"}));
    avatar->SetAvatar(Gender::Female, {1, 3, 11}, 0, 0);
    EXPECT_EQ(heard.size(), 5u) << "another player's picture";
    // The form without a gender draws the player's own avatar, so this time the top is announced.
    avatar->SetAvatar({1}, 0, 0);
    EXPECT_EQ(heard.back(), "top");
    // The female catalogue holds 100 items with ids 0 to 99, so 100 is the first id past its end.
    EXPECT_THROW(avatar->SetItem(100), std::out_of_range);
}

TEST_F(AvatarTest, ARedrawShowsItsLayersBackToFront) {
    avatar->SetAvatar(Gender::Female, {1, 3, 11}, 3, 2);
    avatar->ScaleAvatarFunc(Gender::Female);
    // This is drawing order, not the slot order of GetItemIDs: the bottom lies behind the top
    // here, while the ids name the top first. The body and the hand are pictures of the avatar
    // itself and have no item id.
    EXPECT_EQ(ShownLayers(Gender::Female),
              (std::vector<std::string>{"Body:BodyFemale", "BottomInner:Worn67", "TopInner:Worn66", "Lips:Worn41",
                                        "Lens:Worn43", "Shoes:Worn11", "Bottom:Worn3", "Top:Worn1", "Hairstyle:Worn0",
                                        "Hand:HandFemale"}));
    EXPECT_FALSE(At("Avatar/MaleBody").ActiveSelf());
    EXPECT_EQ(Picture(*At("Avatar/Background").GetComponent<engine::Image>()), "Background3");
    EXPECT_EQ(At("Avatar/FemaleBody/Top").GetComponent<engine::Image>()->SlotColors(),
              data->WardrobeData[1].Item(1).Colors);
    // Tone 2 is the third of the fixture's four, with a level of 0.2 * 3 = 0.6. Body and hand must
    // both take it, or the hand would not match the arm.
    const std::map<std::string, engine::Color> tone{{"skin", data->FemaleSkinColor[2].SkinColor}};
    EXPECT_EQ(At("Avatar/FemaleBody/Body").GetComponent<engine::Image>()->SlotColors(), tone);
    EXPECT_EQ(At("Avatar/FemaleBody/Hand").GetComponent<engine::Image>()->SlotColors(), tone);
    EXPECT_EQ(avatar->SkinToneInt, 2);
    EXPECT_EQ(avatar->currentBackgroundID, 3);

    // A handbag is drawn in three parts: its back behind the body, the bag over the clothes and
    // its front over the hand. The hair mask has to come after the hair and before the scarf.
    // Items 1, 3 and 11 of the drawing before must be gone.
    avatar->SetAvatar(Gender::Female, {8, 12}, 3, 2);
    EXPECT_EQ(ShownLayers(Gender::Female),
              (std::vector<std::string>{"HandBag1Back:Back8", "Body:BodyFemale", "BottomInner:Worn67", "TopInner:Worn66",
                                        "Lips:Worn41", "Lens:Worn43", "Hairstyle:Worn0", "ScarfHairMask:Mask12",
                                        "Scarf:Worn12", "HandBag1:Worn8", "Hand:HandFemale", "HandBag1Front:Front8"}));
}

TEST_F(AvatarTest, AReusedAvatarShowsNoEarlierPostsClothes) {
    // A belt brings back the top and bottom last worn: none, for a new picture.
    Drawn(Gender::Female, {1, 3});
    EXPECT_EQ(Drawn(Gender::Female, {6}), (Ids{0, 66, 41, 43, 6, 67}));
    // A tie stays only over what allows it: nothing, for a new picture.
    Drawn(Gender::Male, {10, 5});
    EXPECT_EQ(Drawn(Gender::Male, {5}), (Ids{60, 116}));

    // The game's own blank reset keeps what slots last showed, for the rules to bring back.
    VLPlayerData::gender(Gender::Female);
    // Bottom 3 is worn and then blanked, but its slot remembers it, so putting on top 1 brings it
    // back. SetAvatar has to forget such memories, as the two checks above show.
    avatar->SetBlank();
    avatar->SetItem(3);
    avatar->SetBlank();
    avatar->SetItem(1);
    EXPECT_EQ(avatar->GetItemIDs(), (Ids{1, 3, 0, 66, 41, 43, 67}));
}

TEST_F(AvatarTest, AnotherPlayersPictureIsDrawnAroundTheFaultsOfItsData) {
    testsupport::LogCapture log;
    VLPlayerData::gender(Gender::Female);
    // Only 1, 13 and 3 can be drawn. 9999 and -5 are outside the catalogue, 14 is a tie, and bag
    // 13 has no layers. Of the 16 backgrounds and four tones, 99 and 7 do not exist, so background
    // 10 and tone 0 stand in. The faults are gathered into a single error line: background first,
    // then the items in list order, then the tone.
    avatar->SetAvatar(Gender::Female, {1, 9999, -5, 14, 13, 3}, 99, 7);
    EXPECT_EQ(avatar->GetItemIDs(), (Ids{1, 3, 0, 66, 41, 43, 13, 67}));
    EXPECT_EQ(avatar->currentBackgroundID, 10);
    EXPECT_EQ(Picture(*At("Avatar/Background").GetComponent<engine::Image>()), "Background10");
    EXPECT_EQ(avatar->SkinToneInt, 0);
    EXPECT_TRUE(At("Avatar/FemaleBody/HandBag1").GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(At("Avatar/FemaleBody/HandBag1Back").GetComponent<engine::Image>()->Enabled());
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Drew a dress-up picture around faults in its data: background 99 shown blank; "
                                       "item 9999 is not in the catalogue; item -5 is not in the catalogue; item 14 is "
                                       "of a kind this avatar has no slot for; handbag 13 lacks its layers and is "
                                       "drawn plain; skin tone 7 shown as 0"});

    // A gender of neither kind is refused before anything changes.
    EXPECT_THROW(avatar->SetAvatar(static_cast<Gender>(2), {1}, 3, 1), std::out_of_range);
    // The ids and the background are still those of the drawing before, so the throw came ahead of
    // any change.
    EXPECT_EQ(avatar->GetItemIDs(), (Ids{1, 3, 0, 66, 41, 43, 13, 67}));
    EXPECT_EQ(avatar->currentBackgroundID, 10);

    // Through the post picture: drawn, not emptied.
    auto& pictures = TestScene().CreateRoot("Picture").AddComponent<PostImageConstructor>();
    pictures.avatarDressupManager = avatar;
    DressupPostData post;
    // Gender 0 is male, so the 0 in DressDetails is the t-shirt, and 9999 is dropped as above
    // without losing the rest of the picture.
    post.gender = 0;
    post.DressDetails = {9999, 0};
    post.AvatarBackgroundID = -1;
    post.AvatarSkinTone = 3;
    pictures.CreateImage(UserPostType::dressup, post.ToJsonText());
    // GetItemIDs takes no gender, so the player's gender is first set to the one that was drawn,
    // as the fixture's Drawn does.
    VLPlayerData::gender(Gender::Male);
    EXPECT_EQ(avatar->GetItemIDs(), (Ids{0, 60, 116}));
    EXPECT_TRUE(avatar->GetNode().ActiveSelf());
    EXPECT_EQ(avatar->SkinToneInt, 3);
}

TEST_F(AvatarTest, TheBodyIsScaledToTheFrame) {
    struct Case {
        float frame;
        float multiplier;
        bool timed;
        float scale;
    };
    // The multiplier counts only in the form that scales at once: a frame of 1000 gives 1.15,
    // doubled to 2.3 by a multiplier of 2, while the timed form stays at 1.15 with the same
    // multiplier.
    const Case cases[] = {{800, 1, false, 0.925f}, {1000, 1, true, 1.15f}, {1000, 2, false, 2.3f}, {1000, 2, true, 1.15f}};
    engine::Node& frame = At("Avatar");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + (c.timed ? " timed" : " at once"));
        frame.Rect().PlaceAt({0.0f, 0.0f, 400.0f, c.frame});
        // Makes the avatar measure the frame again. The timed form reuses a height it already has,
        // so a case could otherwise be scaled by the frame of an earlier one.
        avatar->height = 0.0f;
        avatar->customScaleMultiplier = c.multiplier;
        // The timed form does its work over the following frames, so the scale can be read only
        // after some have run.
        if (c.timed) {
            avatar->ScaleAvatar(Gender::Male);
            Frames(2);
        } else {
            avatar->ScaleAvatarFunc(Gender::Male);
        }
        EXPECT_FLOAT_EQ(avatar->scale, c.scale);
        EXPECT_FLOAT_EQ(At("Avatar/MaleBody").Rect().sizeDelta.y, AvatarLayers::BodySize.y * c.scale);
        EXPECT_TRUE(At("Avatar/MaleBody").ActiveSelf());
        EXPECT_FALSE(At("Avatar/FemaleBody").ActiveSelf());
    }
    // The timed form reuses a height it has; it waits while the frame has none.
    frame.Rect().PlaceAt({0.0f, 0.0f, 400.0f, 800.0f});
    // The height of 1000 from the last case is still held, so the scale stays at 1.15 although the
    // frame is now 800 high.
    avatar->ScaleAvatar(Gender::Female);
    Frames(2);
    EXPECT_FLOAT_EQ(avatar->scale, 1.15f);
    // With neither a held height nor one from the frame, the call has nothing to scale by, and the
    // old 1.15 remains after three frames.
    avatar->height = 0.0f;
    frame.Rect().PlaceAt({0.0f, 0.0f, 400.0f, 0.0f});
    avatar->ScaleAvatar(Gender::Female);
    Frames(3);
    EXPECT_FLOAT_EQ(avatar->scale, 1.15f);
    frame.Rect().PlaceAt({0.0f, 0.0f, 400.0f, 800.0f});
    // No second call is made: the waiting one picks up the new height of 800 and ends at 0.925,
    // again without the multiplier of 2 that is still set.
    Frames(2);
    EXPECT_FLOAT_EQ(avatar->scale, 0.925f);
}

}  // namespace
}  // namespace vellora
