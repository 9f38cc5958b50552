/*
 * Stores the data privacy consent of the advertising and notification modules in a JSON file below
 * the device folder and reads it back through ModuleConsents. A change is written at once, and a
 * later instance picks it up. A file with unusable content is moved aside under a numbered name,
 * and both consents then read as Unknown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "platform/mobile/ModuleConsents.h"

namespace platform {
namespace {

class ModuleConsentsTest : public testsupport::EngineTest {
protected:
    std::filesystem::path File() const { return dir.Path() / "mobile" / ModuleConsents::FileName; }
    // Returns the file's exact text, so the indentation and the final newline are compared too.
    std::string FileText() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testsupport::TempDir dir;
};

TEST_F(ModuleConsentsTest, GrantsAndRevokesAreKeptOnTheDevice) {
    {
        // The block destroys this instance before the next one is made, so what the second one
        // reports must have come from the file.
        ModuleConsents modules(dir.Path());
        EXPECT_EQ(modules.DataPrivacyConsent(ConsentModule::Advertising), ConsentStatus::Unknown);
        modules.RevokeDataPrivacyConsent(ConsentModule::Advertising);
        // The file is complete right after the revoke, and a module without a decision has no
        // entry in it.
        EXPECT_EQ(FileText(), "{\n  \"advertising\": \"Revoked\"\n}\n");
        modules.GrantDataPrivacyConsent(ConsentModule::Notification);
    }
    ModuleConsents again(dir.Path());
    EXPECT_EQ(again.DataPrivacyConsent(ConsentModule::Advertising), ConsentStatus::Revoked);
    EXPECT_EQ(again.DataPrivacyConsent(ConsentModule::Notification), ConsentStatus::Granted);
}

TEST_F(ModuleConsentsTest, AnUnreadableFileIsSetAsideAndBothConsentsAreUnknown) {
    // The four texts fail in different ways: an unknown status name, a number in place of a name,
    // an array in place of an object, and unfinished JSON.
    for (const char* damaged : {"{\"advertising\": \"Maybe\"}", "{\"notification\": 1}", "[]", "{"}) {
        // The folder is made here because an ofstream would not create it.
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File()) << damaged;
        testsupport::LogCapture logs;
        ModuleConsents modules(dir.Path());
        EXPECT_EQ(modules.DataPrivacyConsent(ConsentModule::Advertising), ConsentStatus::Unknown) << damaged;
        EXPECT_EQ(modules.DataPrivacyConsent(ConsentModule::Notification), ConsentStatus::Unknown) << damaged;
        EXPECT_FALSE(std::filesystem::exists(File())) << damaged;
        EXPECT_EQ(logs.Errors().size(), 1u) << damaged;
    }
    // All four rounds use the same folder. The number 4 on the last copy shows that each damaged
    // file gets a new name and does not overwrite the one before.
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".damaged-4"));
}

}  // namespace
}  // namespace platform
