/*
 * Loads the GenderTutorial data file through TutorialReader, first as it stands and then in copies
 * that each carry one fault. The first test fixes what the rest of the program can expect of that
 * file. The second parses it, changes one entry, writes the result to a temporary directory and
 * expects a DataError that names the file and the entry.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "core/data/DataError.h"
#include "shell/tutorial/TutorialReader.h"

namespace vellora {
namespace {

// Built from the source directory, so the tests do not depend on where they are run. Both tests
// use this file, so an edit to it can also break the fault cases, which need two tasks with these
// fields.
const std::filesystem::path GenderTutorial =
    std::filesystem::path(VELLORA_SOURCE_DIR) / "data/tutorials/GenderTutorial.json";

TEST(TutorialReaderTest, TheGenderTutorialIsTwoTapsOfTheWoman) {
    const auto tutorial = TutorialReader::Load(GenderTutorial);
    EXPECT_EQ(tutorial->tutorialName, "GenderTutorial");
    EXPECT_TRUE(tutorial->saveProgress);
    // An assertion rather than an expectation: with another number of tasks the test ends here.
    // Text and audio key need only be non-empty, so the wording can change freely.
    ASSERT_EQ(tutorial->TaskCount(), 2);
    for (const TutorialTask& task : tutorial->tasks) {
        EXPECT_EQ(task.taskType, TutorialTaskType::ClickAnywhere);
        EXPECT_EQ(task.character, TutorialCharacterType::Woman);
        EXPECT_FALSE(task.text.empty());
        EXPECT_FALSE(task.audio.key.empty());
        EXPECT_EQ(task.eventToListenFor, EVENTS::NONE);
    }
}

// Each fault names the file and the entry; nothing of a faulty file is taken.
TEST(TutorialReaderTest, FaultsNameTheFileAndTheEntry) {
    // The fault is only a label for the trace, and the message is a part of the error text, not
    // the whole of it.
    struct Case {
        const char* fault;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* message;
    };
    // Each case breaks one rule. Enums are accepted as known numbers, not as names, and emptying
    // the audio key of a task that shows a character is an error at tasks[1].audio.
    const Case cases[] = {
        {"missing field", [](auto& j) { j["tasks"][1].erase("sceneName"); }, "tasks[1].sceneName: missing"},
        {"unknown enum", [](auto& j) { j["tasks"][0]["taskType"] = 6; }, "tasks[0].taskType: 6 is not one of"},
        {"enum by name", [](auto& j) { j["tasks"][0]["character"] = "Woman"; }, "tasks[0].character:"},
        {"unknown event", [](auto& j) { j["tasks"][0]["eventToListenFor"] = 14; }, "tasks[0].eventToListenFor:"},
        {"vector of three", [](auto& j) { j["tasks"][0]["indicatorOffset"] = {1, 2, 3}; }, "tasks[0].indicatorOffset"},
        {"placement field", [](auto& j) { j["tasks"][0]["inputHotspotAnchorData"].erase("pivot"); },
         "tasks[0].inputHotspotAnchorData.pivot: missing"},
        {"negative delay", [](auto& j) { j["tasks"][0]["startDelay"] = -1; }, "tasks[0].startDelay"},
        {"silent character", [](auto& j) { j["tasks"][1]["audio"]["key"] = ""; }, "tasks[1].audio:"},
        {"misspelt key", [](auto& j) { j["tasks"][0]["hideSkipButon"] = true; }, "unknown key \"hideSkipButon\""},
        {"no tasks", [](auto& j) { j["tasks"] = nlohmann::ordered_json::array(); }, "tasks"},
        {"no name", [](auto& j) { j["tutorialName"] = ""; }, "tutorialName"},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Parsed anew for each case, so that one case's change does not carry over into the next
        // and hide its message.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(GenderTutorial));
        c.change(json);
        const std::filesystem::path file = dir / "Faulty.json";
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before Load opens it. Each case overwrites the one before.
        std::ofstream(file) << json.dump(2);
        try {
            TutorialReader::Load(file);
            // Reached only if Load did not throw. It records the failure and lets the remaining
            // cases run; an exception of a type other than DataError would end the test.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace vellora
