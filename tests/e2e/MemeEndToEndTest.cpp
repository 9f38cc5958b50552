/*
 * Plays the way from the upload button to a queued meme post in process, then compares the post
 * with the catalogue entry it came from. Scripts press the buttons, and between them the test
 * reads node texts, settings and the queue directly. The picked genre, template and meme are
 * learnt from the settings under Meme's keys, and they lead to the expected texts. The scripts
 * depend on their order, as each starts on the screen the former left open.
 */
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "minigames/meme/MemeExcelDataContainer.h"
#include "platform/settings/Settings.h"
#include "posting/queue/PostQueueManager.h"
#include "posting/records/MemePostData.h"
#include "scenes/boot/GameDataAssets.h"
#include "social/drawer/MenuWithFriends.h"
#include "vellora/HeadlessDriver.h"

namespace vellora {
namespace {

using Meme = MemeExcelDataContainer;

// A meme from the meme button to the queued meme post: the real main menu on the real local services and the
// real meme pack, the player's part played by the headless driver, past the guided tutorials.
class MemeEndToEndTest : public testsupport::MenuWithFriends {
protected:
    MemeEndToEndTest() {
        auto renderer = engine::Renderer::CreateOffscreen(540, 960);
        // The engine takes ownership two lines below, so the plain pointer for Play has to be
        // fetched first.
        shown = renderer.get();
        engine->SetRenderStage(std::move(renderer));
        platform::Settings::Current().SetInt("isTutorialPaused", 1);
    }

    // Returns the driver's status, 0 when the whole script ran. The text in err is kept from call
    // to call, which is why the assertions print it on failure.
    int Play(const std::string& script) {
        std::istringstream in(script);
        return HeadlessDriver(*engine, *shown, *clock, out, err).Run(in);
    }
    // A key that was never stored reads as -9, so a missing choice cannot pass for index 0.
    static int Stored(const char* key) { return platform::Settings::Current().GetInt(key, -9); }

    const std::string Topics = "MainMenu/TopicPanel/";
    const std::string Templates = "MainMenu/TemplateSelectionPanel/";
    const std::string Compose = "MainMenu/UploadImagePanel/";
    engine::Renderer* shown = nullptr;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(MemeEndToEndTest, TopicTemplateAndMemeBecomeTheQueuedMemePost) {
    ASSERT_EQ(Play("tap MainMenu/BottomPanel/UploadButton\nwait 0.5\n"
                   "tap MainMenu/UploadPanel/Content/Games/Meme\nwait 0.5\n"),
              0)
        << err.str();
    ASSERT_TRUE(Visible("TopicPanel"));
    EXPECT_EQ(TextAt(Topics + "Header/Title"), "Select Topic");
    const auto& genres = GameDataAssets::Memes().catalogue.All_Memes();
    std::set<std::string> offered;
    for (int i = 0; i < 4; ++i) {
        // Two topics to a row: i = 3 gives Row1/Topic3/.
        const std::string cell = Topics + "Content/Topics/Row" + std::to_string(i / 2) + "/Topic" + std::to_string(i) + "/";
        const std::string name = TextAt(cell + "Label");
        offered.insert(name);
        bool known = false;
        for (const auto& genre : genres) known = known || genre.memeTopic == name;
        EXPECT_TRUE(known) << name;
    }
    // The set drops repeated names, so a genre offered twice would leave fewer than four.
    EXPECT_EQ(offered.size(), 4u) << "four different genres";

    // Next is pressed without tapping a cell, so the choice already made when the panel opens is
    // the one taken. Template and meme are picked on the same panel, and only its header tells the
    // two steps apart.
    ASSERT_EQ(Play("tap " + Topics + "Content/NextButton\nwait 0.5\n"
                   "expect-text " + Templates + "Header/Title Select Template\n"
                   "tap " + Templates + "Content/NextButton\nwait 0.5\n"
                   "expect-text " + Templates + "Header/Title Select Meme\n"
                   "screenshot " + (std::filesystem::temp_directory_path() / "meme-options.png").string() + "\n"
                   "tap " + Templates + "Content/NextButton\nwait 0.5\n"),
              0)
        << err.str();
    ASSERT_TRUE(Visible("UploadImagePanel"));
    // Read only now, after the last of the three choices. FindMeme needs all three numbers to name
    // the meme.
    const int genre = Stored(Meme::GenreKey), templ = Stored(Meme::TemplateKey), meme = Stored(Meme::MemeKey);
    const auto* chosen = GameDataAssets::Memes().catalogue.FindMeme(genre, templ, meme);
    ASSERT_NE(chosen, nullptr) << genre << "/" << templ << "/" << meme;
    for (std::size_t k = 0; k < chosen->MemeDatas.size(); ++k) {
        const std::string label = Compose + "Content/Picture/Frame/Meme/Text" + std::to_string(k);
        // Checked apart from the text, because a hidden node could hold the right words without
        // showing them.
        EXPECT_TRUE(At(label).ActiveInHierarchy()) << label;
        EXPECT_EQ(TextAt(label), chosen->MemeDatas[k].MemeText);
    }

    const std::string drawer = Drawer;
    ASSERT_EQ(Play("tap " + Compose + "Content/CaptionButton\nwait 0.5\n"
                   "tap " + drawer + "CommentPanel/Options/Option0\n"
                   "tap " + drawer + "CommentPanel/TopFields/CompleteButton\nwait 0.5\n"
                   "tap " + Compose + "Content/UploadButton\nwait 0.5\n"),
              0)
        << err.str();
    // The queue was empty before, so the post is expected in the first slot. Asserted before use,
    // as the result may carry an error in place of a post.
    const auto post = PostQueueManager::Instance().Slot(0).PostData();
    ASSERT_TRUE(post) << post.Error();
    EXPECT_EQ(post->type, UserPostType::meme);
    const auto data = MemePostData::FromJsonText(post->postData);
    ASSERT_TRUE(data) << post->postData;
    EXPECT_EQ(data->ImageId, meme);
    EXPECT_EQ(data->MemeGenreId, genre);
    EXPECT_EQ(data->MemeTemplateId, templ);
    // The stored number is the index of the chosen caption among the meme's post data, which ties
    // the description to the option tapped in the drawer.
    EXPECT_EQ(post->description, chosen->MemePostdata[static_cast<std::size_t>(Stored(Meme::DescriptionKey))].Description);
    // The queue deals the meme's four comments out in its own order, each framed by blanks.
    std::multiset<std::string> comments, expected;
    // Strips the blanks at both ends: "  nice  " has its first letter at 2 and its last at 5, so 5
    // - 2 + 1 = 4 characters are kept. A comment of blanks alone becomes empty, as there is no
    // position to cut from.
    for (const auto& comment : post->comments) {
        const std::string& text = comment.commentText;
        const auto first = text.find_first_not_of(' ');
        comments.insert(first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1));
    }
    for (std::size_t c = 0; c < 4; ++c) expected.insert(chosen->MemePostdata[c].Comment);
    // Multisets ignore the order yet still count repeats, so a comment dealt out twice in place of
    // another is noticed.
    EXPECT_EQ(comments, expected);
}

}  // namespace
}  // namespace vellora
