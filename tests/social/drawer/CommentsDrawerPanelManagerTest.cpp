/*
 * Tests a drawer that does two jobs in one view: choosing one of several offered texts, and
 * tagging friends. A test sets it up with texts or a tag type and a completion callback, works its
 * buttons, and looks at what the callback received. The same drawer is set up repeatedly, so many
 * checks are about one setup leaving nothing behind for the next: options, tags, button callbacks
 * and late answers. The avatar choice at the end is a plain function and runs without a screen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuWithFriends.h"
#include "core/events/EventManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "posting/records/TaggedUser.h"
#include "social/drawer/CommentsDrawerPanelManager.h"
#include "social/drawer/TagListUserProfileController.h"
#include "social/drawer/TagManager.h"

namespace vellora {
namespace {

using Type = CommentsDrawerPanelManager::COMMENTS_DRAWER_PANEL_TYPE;
using TagType = TagManager::TagType;

// Both paths end in a slash, so that tests append the name of a part directly.
const std::string Panel = std::string(testsupport::MenuWithFriends::Drawer) + "CommentPanel/";
const std::string Tags = std::string(testsupport::MenuWithFriends::Drawer) + "TagPanel/";

class CommentsDrawerTest : public testsupport::MenuWithFriends {
protected:
    CommentsDrawerPanelManager& Drawer() {
        return *At("MainMenu/AddCommentPanel").GetComponent<CommentsDrawerPanelManager>();
    }
    // The drawer offering `texts`, shown as the compose panel shows it.
    void OfferTexts(const std::vector<std::string>& texts, bool hideTagButton = true) {
        Drawer().SetupCommentDrawer(
            texts,
            [this](const std::string& text, const std::vector<TaggedUser>& tags) {
                completed.push_back(text);
                handedTags = tags;
            },
            hideTagButton);
        Drawer().ActivateCommentPanel(Type::DESCRIPTION);
        platform::Views::Current().Show("MainMenu", CommentsDrawerPanelManager::ViewName);
        Frames(30);
    }
    // The tag panel for `type`, shown as the compose panel shows it, with the friends loaded.
    void OpenTagging(TagType type) {
        platform::Views::Current().Show("MainMenu", CommentsDrawerPanelManager::ViewName);
        // The view is shown first and set up afterwards, the reverse of the order used for texts.
        Drawer().SetupTagDrawer([this](const std::vector<TaggedUser>& tags) { tagCompletions.push_back(tags); }, type);
        Frames(30);
    }
    void TapChip(const std::string& name) {
        for (const auto& chip : At(Tags + "Friends/Content").Children()) {
            if (chip->Find("Name")->GetComponent<engine::Text>()->GetText() != name) continue;
            // The list scrolls; a chip below its visible part is pressed as a tap after scrolling would.
            chip->GetComponent<engine::Button>()->Press();
            // The function returns after this press instead of looping on, because a tagged friend
            // leaves the chip list and the children being walked may have changed.
            Frames(4);
            return;
        }
        FAIL() << "no chip of " << name;
    }
    // Names in the order shown, which is the order of tagging.
    std::vector<std::string> Badges() {
        std::vector<std::string> names;
        for (const auto& badge : At(Tags + "Tagged").Children()) {
            names.push_back(badge->Find("Name")->GetComponent<engine::Text>()->GetText());
        }
        return names;
    }

    // What the callbacks handed over. The two lists grow by one per call, so their sizes count
    // completions; handedTags keeps just the latest tags.
    std::vector<std::string> completed;
    std::vector<TaggedUser> handedTags;
    std::vector<std::vector<TaggedUser>> tagCompletions;
};

TEST_F(CommentsDrawerTest, ChoosingPreviewsTheTextAndCompletingHandsItOverOnce) {
    int captionEvents = 0;
    // The listener below needs a bus, so one is made when the scene has none, and a frame lets it
    // start before it is used.
    if (!EventManager::Instance()) engine->Scenes().ActiveScene()->CreateRoot("Bus").AddComponent<EventManager>();
    Frames(1);
    EventManager::Instance()->AddListener(EVENTS::ON_CAPTION_SELECTED, Drawer(), [&] { ++captionEvents; });
    OfferTexts({"first", "second", "third"});
    EXPECT_EQ(TextAt(Panel + "TopFields/Preview"), "Select A Comment / Description");
    // Completing with nothing chosen must neither call back nor close the view, so the player can
    // still choose.
    Tap(Panel + "TopFields/CompleteButton");
    EXPECT_TRUE(completed.empty()) << "nothing chosen yet";
    EXPECT_TRUE(Visible(CommentsDrawerPanelManager::ViewName));

    // Options are numbered from zero, so this is the third text.
    Tap(Panel + "Options/Option2");
    EXPECT_EQ(TextAt(Panel + "TopFields/Preview"), "third");
    EXPECT_TRUE(Visible(CommentsDrawerPanelManager::ViewName)) << "a choice waits for the complete button";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(Panel + "Options/Option" + std::to_string(i) + "/Label").GetComponent<engine::Text>()->GetColor(),
                  i == 2 ? Drawer().textSelectedColor : Drawer().textDeselectedColor);
    }
    // One press hands over the text with no tags, raises the caption event once and closes the
    // view; the closing is checked after the frames that follow.
    Tap(Panel + "TopFields/CompleteButton");
    EXPECT_EQ(completed, std::vector<std::string>{"third"});
    EXPECT_TRUE(handedTags.empty());
    EXPECT_EQ(captionEvents, 1);
    Frames(30);
    EXPECT_FALSE(Visible(CommentsDrawerPanelManager::ViewName));
}

TEST_F(CommentsDrawerTest, EachSetupOffersOnlyItsOwnTextsInTheSlotsThereAre) {
    const struct {
        std::vector<std::string> texts;
        std::vector<bool> shown;
    } cases[] = {
        {{"a", "b"}, {true, true, false, false}},
        {{"a", "b", "c", "d", "e", "f"}, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        // Fills all four slots first, so that one the next setup failed to rewrite or hide would
        // show up.
        OfferTexts({"stale 0", "stale 1", "stale 2", "stale 3"});
        OfferTexts(c.texts);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const std::string option = Panel + "Options/Option" + std::to_string(i);
            EXPECT_EQ(At(option).ActiveSelf(), c.shown[i]);
            if (c.shown[i]) {
                EXPECT_EQ(TextAt(option + "/Label"), c.texts[i]);
            }
        }
    }
    // The compose panel hides the switch to tagging; the comments panel shows it again.
    EXPECT_FALSE(At(Panel + "TagToggleButton").ActiveSelf());
    OfferTexts({"a"}, false);
    EXPECT_TRUE(At(Panel + "TagToggleButton").ActiveSelf());
}

TEST_F(CommentsDrawerTest, APostTagsUpToItsAllowanceAndAnUntaggedFriendIsListedAgain) {
    for (const char* name : {"Ann", "Bea", "Cat", "Dan"}) Friend(name);
    OpenTagging(TagType::post);
    EXPECT_EQ(Chips(), (std::vector<std::string>{"Ann", "Bea", "Cat", "Dan"}));

    for (const char* name : {"Ann", "Bea", "Cat", "Dan"}) TapChip(name);
    EXPECT_EQ(Badges(), (std::vector<std::string>{"Ann", "Bea", "Cat"}));
    EXPECT_EQ(Chips(), std::vector<std::string>{"Dan"}) << "the fourth is refused; tagged friends are not listed";
    // The allowance limits how many friends can be tagged, three here, but choosing them does not
    // use it up: the count still equals the total.
    EXPECT_EQ(TagManager::currentPostTagCount(), TagManager::TotalPostTagCount) << "tagging spends nothing";

    // Badge 1 is Bea. Once removed she returns to her place ahead of Dan, not to the end of the
    // list.
    engine::Node& bea = *At(Tags + "Tagged").Children()[1];
    engine::Input::TapNode(*bea.Find("Remove"));
    Frames(4);
    EXPECT_EQ(Badges(), (std::vector<std::string>{"Ann", "Cat"}));
    EXPECT_EQ(Chips(), (std::vector<std::string>{"Bea", "Dan"}));

    // The callback gets the tags as they stand at the press, so Bea, tagged and then removed, is
    // not among them.
    Tap(Tags + "TagCompleteButton");
    ASSERT_EQ(tagCompletions.size(), 1u);
    std::vector<std::string> handed;
    for (const TaggedUser& user : tagCompletions[0]) handed.push_back(user.name);
    EXPECT_EQ(handed, (std::vector<std::string>{"Ann", "Cat"}));
}

TEST_F(CommentsDrawerTest, ACommentTagsSixAndEverySetupStartsWithNobodyTagged) {
    // Seven friends are one more than a comment may tag, so the last press is refused.
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}) Friend(name);
    OpenTagging(TagType::comment);
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}) TapChip(name);
    EXPECT_EQ(Badges().size(), 6u);
    EXPECT_EQ(Chips(), std::vector<std::string>{"A7"});

    // Set up again without completing: the six tags are dropped, and all seven friends are on
    // offer once more.
    OpenTagging(TagType::post);
    EXPECT_TRUE(Badges().empty());
    EXPECT_EQ(Chips().size(), 7u);
}

TEST_F(CommentsDrawerTest, TheTagCompleteButtonRunsTheLatestCompletionOncePerPress) {
    // If a setup added its callback beside the earlier ones, the single press below would complete
    // three times.
    for (int i = 0; i < 3; ++i) OpenTagging(TagType::post);
    Tap(Tags + "TagCompleteButton");
    EXPECT_EQ(tagCompletions.size(), 1u);
}

TEST_F(CommentsDrawerTest, AnOlderFriendsAnswerNeverReplacesTheChipsOfANewerOne) {
    Friend("Ann");
    // Holding the answers back lets the test choose their order. The setup and the explicit load
    // below make at least two requests.
    Social().Control().Hold("GetFriends");
    OpenTagging(TagType::post);
    Drawer().LoadFriendList();
    Frames(3);
    const auto held = Social().Control().Held();
    ASSERT_GE(held.size(), 2u);
    // Answers the newest request first. `held` is a copy, so its ids remain usable while requests
    // are released.
    ASSERT_TRUE(Social().Control().Release(held.back().id));
    Frames(3);
    EXPECT_EQ(Chips(), std::vector<std::string>{"Ann"});

    // A new friend tells the answers apart: if an older request, released after this, were
    // accepted, the chips would no longer be Ann alone.
    Friend("Bea");
    // Releases every request except the last, which has been answered already.
    for (std::size_t i = 0; i + 1 < held.size(); ++i) ASSERT_TRUE(Social().Control().Release(held[i].id));
    Frames(3);
    EXPECT_EQ(Chips(), std::vector<std::string>{"Ann"}) << "the older request answered last";
}

TEST(TagListUserProfileControllerTest, TheAvatarPropertyPicksTheIconWithFallbacks) {
    const struct {
        const char* avatar;  // null: no property
        std::size_t icon;
    } cases[] = {{nullptr, 1}, {"smile", 1}, {"", 1}, {"3x", 1}, {"2", 2}, {"40", 0}, {"-1", 0}};
    // With 30 icons, "2" is used as it is. A missing property or text that is not entirely a
    // number, such as "3x", gives icon 1, while a number out of range, 40 or -1, gives icon 0.
    for (const auto& c : cases) {
        platform::SocialProperties properties;
        // Assigning a null pointer to a string is undefined, so the row without an avatar leaves
        // the property out.
        if (c.avatar) properties["avatar"] = c.avatar;
        EXPECT_EQ(TagListUserProfileController::AvatarIndex(properties, 30), c.icon) << (c.avatar ? c.avatar : "none");
    }
}

}  // namespace
}  // namespace vellora
