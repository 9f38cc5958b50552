/*
 * Opens the invite view, chooses a channel or dismisses it, and checks which callback answers and
 * what is written to the invite file. A channel's outcome can be scripted. Choose and Dismiss
 * close the view, and the answer arrives on a later frame. Sent invites are appended to the file
 * as one JSON object per line; cancelled and failed ones leave no line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "TestEngine.h"
#include "platform/mobile/LocalInviteView.h"

namespace platform {
namespace {

using Kind = LocalInviteView::Outcome::Kind;

class LocalInviteViewTest : public testsupport::EngineTest {
protected:
    // Opens the view for `referrer` and records how it ended as "sent|<channel>", "cancelled|…" or
    // "failed|<channel>|<message>".
    void OpenFor(LocalInviteView& view, const std::string& referrer) {
        // All three callbacks write to the same vector, so one comparison checks which of them
        // ran, how often and in what order.
        InviteCallbacks callbacks;
        callbacks.sent = [this](const std::string& channel) { answers.push_back("sent|" + channel); };
        callbacks.cancelled = [this](const std::string& channel) { answers.push_back("cancelled|" + channel); };
        callbacks.failed = [this](const std::string& channel, const std::string& message) {
            answers.push_back("failed|" + channel + "|" + message);
        };
        // A failed ASSERT leaves only this helper, and the calling test carries on. It also
        // requires the helper to return void.
        ASSERT_TRUE(view.Open({referrer, {}}, std::move(callbacks)));
    }
    // A file that does not exist yields an empty list, because the first getline fails. A line
    // that is not valid JSON makes parse throw and so fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / LocalInviteView::FileName);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    testsupport::TempDir dir;
    std::vector<std::string> answers;
};

TEST_F(LocalInviteViewTest, AnswersComeLaterAsScriptedAndOnlySentInvitesAreAppended) {
    LocalInviteView view(dir / LocalInviteView::FileName);
    // "Copy link" gets no script below, and its expected answer shows that an unscripted channel
    // counts as sent.
    view.Script("E-mail", {Kind::Failed, "no account"});
    view.Script("Messages", {Kind::Cancelled, {}});
    struct Case {
        std::string channel, answer;
    };
    const std::vector<Case> cases = {
        {"Copy link", "sent|Copy link"},
        {"E-mail", "failed|E-mail|no account"},
        {"Messages", "cancelled|Messages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // One view and one vector serve all the cases, so the previous answer has to go before the
        // next comparison.
        answers.clear();
        OpenFor(view, "42");
        EXPECT_TRUE(view.IsOpen());
        EXPECT_TRUE(view.Choose(c.channel));
        // The view closes as soon as a channel is chosen, a frame before the answer arrives.
        EXPECT_FALSE(view.IsOpen());
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        Frames(1);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["channel"], "Copy link");
    EXPECT_EQ(lines[0]["referrer"], "42");
    EXPECT_EQ(view.SentCount(), 1);
}

TEST_F(LocalInviteViewTest, AnUnknownChannelOrAClosedViewChangesNothingAndDismissCancels) {
    LocalInviteView view(dir / LocalInviteView::FileName);
    EXPECT_FALSE(view.Choose("Copy link")) << "not open";
    OpenFor(view, "42");
    // A channel the view does not offer is refused without closing it, so the user could still
    // choose another.
    EXPECT_FALSE(view.Choose("Carrier pigeon"));
    EXPECT_TRUE(view.IsOpen());
    OpenFor(view, "42");  // opened again: the first one was left without a choice
    view.Dismiss();
    Frames(1);
    // One answer belongs to the showing replaced by the second Open, the other to Dismiss. No
    // channel was chosen in either, so nothing follows the bar.
    EXPECT_EQ(answers, (std::vector<std::string>{"cancelled|", "cancelled|"}));
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace platform
