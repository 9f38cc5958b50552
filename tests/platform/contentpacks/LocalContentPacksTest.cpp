/*
 * Loads sprites and sounds from pack folders, downloads packs and gives loaded items back, all
 * through LocalContentPacks under a hand-driven clock. A call returns an unfinished request, which
 * completes with a value or an error once Answer or Seconds lets due work run. The Control object
 * scripts failures, delays and held calls, so completion order is chosen by the test. Outstanding,
 * Releases and RefusedReleases track what was handed out and returned. Pack indexes are read when
 * the service is constructed, so files must be on disk before that.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ManualClockTest.h"
#include "TempDir.h"
#include "platform/contentpacks/LocalContentPacks.h"

namespace {

using platform::LocalContentPacks;
using platform::PackReference;

const std::filesystem::path FixturePacks = std::filesystem::path(VELLORA_SOURCE_DIR) / "tests/platform/contentpacks/packs";

// The folder comes first because an ofstream does not create missing directories and would fail
// silently. The temporary stream closes at the end of its statement, so the text is on disk before
// anything reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class LocalContentPacksTest : public testsupport::ManualClockTest {
protected:
    // Answers whatever is due.
    void Answer() { Seconds(0.0); }

    // Google Test builds a new fixture for each test, so the counts checked below start from zero
    // every time.
    LocalContentPacks packs{FixturePacks};
};

TEST_F(LocalContentPacksTest, LoadsPicturesAndSoundsLaterNeverInsideTheCall) {
    auto sprite = packs.LoadSprite({"FixturePack", "star"});
    auto clip = packs.LoadAudioClip({"FixturePack", "hello"});
    // Both requests must still be open when the call returns. That leaves the caller time to
    // attach a listener, as the next lines do, without missing the completion.
    EXPECT_FALSE(sprite->IsDone());
    EXPECT_FALSE(clip->IsDone());
    int completions = 0;
    sprite->completed.AddListener([&] { ++completions; });
    Answer();
    ASSERT_TRUE(sprite->IsDone());
    ASSERT_TRUE(sprite->Value());
    // FixturePacks may be a relative path while the sprite reports an absolute one, so the
    // expected side is made absolute before comparing.
    EXPECT_EQ(std::filesystem::path(sprite->Value()->file), std::filesystem::absolute(FixturePacks / "FixturePack/star.svg"));
    EXPECT_EQ(sprite->Value()->size, (engine::Vector2{48.0f, 32.0f}));
    EXPECT_EQ(sprite->PercentComplete(), 1.0f);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(clip->Value());
    EXPECT_EQ(clip->Value()->name, "VELL_Hello");
    // Loaded items count as outstanding until they are released: one sprite and one clip make 2.
    EXPECT_EQ(packs.Outstanding(), 2);
}

TEST_F(LocalContentPacksTest, WhatThePackCannotDeliverCompletesWithNone) {
    const struct {
        const char* what;
        PackReference reference;
        bool sound;
    } cases[] = {
        {"an entry without its file", {"FixturePack", "lost"}, false},
        {"a key the index lacks", {"FixturePack", "moon"}, false},
        {"a label of no pack", {"NoSuchPack", "star"}, false},
        {"a sound asked for as a picture", {"FixturePack", "hello"}, false},
        {"a picture asked for as a sound", {"FixturePack", "star"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pictures and sounds come back as different request types, so the same checks are written
        // twice. A failed load must still become done, with no value and an error text, or a
        // caller waiting for it would never continue.
        if (c.sound) {
            auto request = packs.LoadAudioClip(c.reference);
            Answer();
            ASSERT_TRUE(request->IsDone());
            EXPECT_FALSE(request->Value());
            EXPECT_FALSE(request->Error().empty());
        } else {
            auto request = packs.LoadSprite(c.reference);
            Answer();
            ASSERT_TRUE(request->IsDone());
            EXPECT_FALSE(request->Value());
            EXPECT_FALSE(request->Error().empty());
        }
    }
    // A failed load hands out nothing, so after five failures there is nothing to give back.
    EXPECT_EQ(packs.Outstanding(), 0);
}

TEST_F(LocalContentPacksTest, TestsScriptFailuresDelaysAndAnswersOutOfOrder) {
    // The count of 1 limits the failure to the next load; the later loads of the same star succeed
    // without any reset.
    packs.Control().FailNext("LoadSprite", 1, "offline");
    auto failed = packs.LoadSprite({"FixturePack", "star"});
    Answer();
    EXPECT_FALSE(failed->Value());
    EXPECT_EQ(failed->Error(), "offline");

    // With a delay of 2.0 seconds the load is still open after the first second and has its value
    // after the second one.
    packs.Control().SetLatency("LoadSprite", {1, 2.0});
    auto slow = packs.LoadSprite({"FixturePack", "star"});
    Seconds(1.0);
    EXPECT_FALSE(slow->IsDone());
    Seconds(1.0);
    Answer();
    EXPECT_TRUE(slow->Value());

    // Two loads of one picture both complete, each with its own sprite, in the order they are let through.
    packs.Control().SetLatency("LoadSprite", {});
    // Held calls wait until they are released by id, which lets the test finish the second load
    // before the first.
    packs.Control().Hold("LoadSprite");
    auto first = packs.LoadSprite({"FixturePack", "star"});
    auto second = packs.LoadSprite({"FixturePack", "star"});
    const auto held = packs.Control().Held();
    ASSERT_EQ(held.size(), 2u);
    packs.Control().Release(held[1].id);
    Answer();
    // Letting the second call through must not complete the first, even though both ask for the
    // same picture.
    EXPECT_FALSE(first->IsDone());
    ASSERT_TRUE(second->Value());
    packs.Control().Release(held[0].id);
    Answer();
    ASSERT_TRUE(first->Value());
    // The two values must be distinct although they come from the same file, so each load can be
    // given back on its own.
    EXPECT_NE(first->Value(), second->Value());
    // slow, first and second are out. The load that failed with "offline" adds nothing, so the
    // count is 3 and not 4.
    EXPECT_EQ(packs.Outstanding(), 3);
}

TEST_F(LocalContentPacksTest, CountsWhatIsGivenBackAndRefusesWhatWasNotOut) {
    auto sprite = packs.LoadSprite({"FixturePack", "star"});
    auto clip = packs.LoadAudioClip({"FixturePack", "hello"});
    Answer();
    testsupport::LogCapture log;
    packs.Release(sprite->Value());
    packs.Release(clip->Value());
    EXPECT_EQ(packs.Releases(), 2);
    EXPECT_EQ(packs.Outstanding(), 0);
    // Three releases are refused in turn: a sprite already given back, a null pointer, and a
    // sprite the service never handed out. Each adds one to RefusedReleases and logs one line,
    // while Releases stays at 2.
    packs.Release(sprite->Value());
    packs.Release(std::shared_ptr<const platform::Sprite>());
    packs.Release(std::make_shared<const platform::Sprite>());
    EXPECT_EQ(packs.Releases(), 2);
    EXPECT_EQ(packs.RefusedReleases(), 3);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(LocalContentPacksTest, DownloadsAPackFileByFileAndThenHasNothingLeftToDownload) {
    testsupport::TempDir folder;
    const std::string picture = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 8\"><rect width=\"8\" height=\"8\"/></svg>";
    // The third entry is a clip with no file of its own, so it adds nothing to the download size
    // and causes no download call.
    Write(folder / "MemePack/index.json",
          R"({"entries": {"a": {"sprite": "a.svg"}, "b": {"sprite": "b.svg"}, "hi": {"clip": "VELL_Hi"}}})");
    Write(folder / "MemePack/a.svg", picture);
    // The extra space makes b one byte longer than a, hence the expected total of 2 * size + 1.
    // Counting the same file twice would give a different number.
    Write(folder / "MemePack/b.svg", picture + " ");
    // Constructed only after the files are written, because the constructor reads the index.
    LocalContentPacks local(folder.Path());

    auto size = local.GetDownloadSize("MemePack");
    Answer();
    const auto bytes = static_cast<std::int64_t>(2 * picture.size() + 1);
    EXPECT_EQ(size->Value(), bytes);

    // The hold is set before the download starts, so that its two picture calls can be let through
    // one at a time.
    local.Control().Hold("DownloadDependencies");
    auto download = local.DownloadDependencies("MemePack");
    const auto held = local.Control().Held();
    ASSERT_EQ(held.size(), 2u) << "one call per picture";
    local.Control().Release(held[0].id);
    Answer();
    // Progress counts files, not bytes: one of two is exactly 0.5, whereas by bytes the share
    // would be n / (2n + 1) or (n + 1) / (2n + 1).
    EXPECT_FLOAT_EQ(download->PercentComplete(), 0.5f);
    EXPECT_FALSE(download->IsDone());
    local.Control().Release(held[1].id);
    Answer();
    ASSERT_TRUE(download->IsDone());
    EXPECT_TRUE(download->Error().empty());
    EXPECT_EQ(download->Value(), bytes);
    EXPECT_TRUE(local.Downloaded("MemePack"));

    // Once the pack has been downloaded its remaining size is 0, although its files are still in
    // the source folder.
    auto after = local.GetDownloadSize("MemePack");
    Answer();
    EXPECT_EQ(after->Value(), 0);
}

TEST_F(LocalContentPacksTest, ADownloadWithAMissingPictureFailsAndIsNotRemembered) {
    auto download = packs.DownloadDependencies("FixturePack");
    Answer();
    ASSERT_TRUE(download->IsDone());
    // The fixture pack lists lost.svg without having the file. One missing picture fails the whole
    // download, the error names it, and the pack does not count as downloaded.
    EXPECT_NE(download->Error().find("lost.svg"), std::string::npos) << download->Error();
    EXPECT_FALSE(packs.Downloaded("FixturePack"));

    auto none = packs.DownloadDependencies("NoSuchPack");
    Answer();
    ASSERT_TRUE(none->IsDone());
    EXPECT_FALSE(none->Error().empty());
}

TEST_F(LocalContentPacksTest, AnIndexThatCannotBeReadStopsTheServiceNamingFileAndEntry) {
    const struct {
        const char* index;
        const char* named;
    } cases[] = {
        {"{ not json", "index.json"},
        {R"({"pictures": {}})", "index.json"},
        {R"({"entries": {"a": {"sprite": "a.svg", "clip": "A"}}})", "entries.a"},
        {R"({"entries": {"a": {}}})", "entries.a"},
        {R"({"entries": {"a": {"sprite": 3}}})", "entries.a"},
        {R"({"entries": {"a": {"sprite": "../a.svg"}}})", "entries.a"},
        {R"({"entries": {"a": {"sprite": "/etc/a.svg"}}})", "entries.a"},
        {R"({"entries": {"a": {"clip": ""}}})", "entries.a"},
    };
    // A fault in the document as a whole, such as broken JSON or an unexpected top-level key, is
    // reported against index.json. A fault inside one entry is reported as entries.a: both kinds
    // at once, neither kind, a wrong type, a path leading out of the pack, or an empty clip name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        testsupport::TempDir folder;
        Write(folder / "BadPack/index.json", c.index);
        try {
            LocalContentPacks broken(folder.Path());
            // Reached only when the constructor accepted the bad index, so a missing exception
            // fails the case instead of passing unnoticed.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // The pack folder is part of the expected text because one root can hold several
            // packs, each with its own index.json.
            EXPECT_NE(message.find("BadPack/index.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
}

}  // namespace
