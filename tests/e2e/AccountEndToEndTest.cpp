/*
 * Plays whole account stories by running the real game executable with a script of taps, typing
 * and waits, then judging what it printed and saved. Each `tree` command in a script yields one
 * set of visible node paths, which the tests read by position. All the devices of a test share one
 * data folder, so an account made on one can be used on another, while settings and player records
 * stay in the device's own folder. Runs follow one another, and saved files are read only after
 * the game has ended.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "Process.h"
#include "TempDir.h"
#include "platform/backend/MailOutbox.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace {

using e2e::Process;

const std::string Welcome = "WelcomeScreen/";
const std::string Gender = Welcome + "GenderSelectionPanel/Content/";
const std::string Consent = "WelcomePopups/ConsentDialog/Card/";

// Players on devices of their own (each a folder), all on one services database, headless and offline.
class AccountEndToEndTest : public ::testing::Test {
protected:
    // A test that needs the other region calls Configure again before its first run.
    AccountEndToEndTest() { Configure("NotInEEA"); }

    std::filesystem::path Data() const { return dir / "data"; }
    std::filesystem::path Device(const std::string& name) const { return dir / name; }

    void Configure(const std::string& region) { e2e::GameRun::Configure(Data(), {{"mobile.region_status", region}}); }
    // `script` is the script's text; with `scriptFile`, the file (or pipe) to read it from instead.
    Process::Result Play(const std::string& device, const std::string& script, const std::string& scriptFile = "-") {
        // The folder is kept between calls, so a second Play with the same name is the same device
        // started again, with its earlier settings and record.
        std::filesystem::create_directories(Device(device));
        return Process::Run({VELLORA_EXE, "--data-dir", Data().string(), "--device", Device(device).string(),
                             "--headless", "--script", scriptFile},
                            noDisplay, script);
    }
    static std::vector<std::set<std::string>> Trees(const std::string& out) { return e2e::GameRun::Trees(out); }
    // For a panel whose inner nodes are what matters: it matches anything at or below the prefix,
    // where contains() needs the exact path.
    static bool AnyStartsWith(const std::set<std::string>& paths, const std::string& prefix) {
        for (const auto& path : paths) {
            if (path.starts_with(prefix)) return true;
        }
        return false;
    }
    // The record the device's last run saved, as the save tool prints it.
    nlohmann::json Record(const std::string& device) { return e2e::GameRun::SavedRecord(Device(device)); }

    // A new guest's way through the gender tutorial (two taps anywhere: the pane over the view takes them) and the
    // gender view. "Female" takes no tap until the tutorial has let go of the view; with the tutorials kept on,
    // no paged introduction follows.
    static std::string NewGuestToConsent() {
        // The wait after each tap gives the tutorial time to move on before the next one lands.
        const std::string anywhere = "tap Tutorial/TutorialInput/inputBlocker\nwait 1\n";
        return "wait 2\n" + anywhere + anywhere +
               "tap " + Gender + "Genders/Female\n"
               "tap " + Gender + "Continue\n"
               "wait 4\n";
    }
    // The paged introduction a player who skipped the tutorials sees instead.
    static std::string Introduction() {
        // The buttons have to be tapped in page order, and the last page has a StartButton in
        // place of NextButton.
        const std::string pages = "TutorialFlow/TutorialPanel/OnBoardingPanel1/";
        return "tap " + pages + "Page0/NextButton\nwait 1\n"
               "tap " + pages + "Page1/NextButton\nwait 1\n"
               "tap " + pages + "Page2/StartButton\nwait 3\n";
    }

    // The test framework builds a new fixture for each test, so each one starts with an empty
    // folder and no accounts from another.
    testsupport::TempDir dir;
    Process::Environment noDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

TEST_F(AccountEndToEndTest, AGuestInTheAreaAnswersTheConsentOnceAndComesBackThroughTheReminder) {
    Configure("InEEA");
    // The first tree is taken with the consent dialog still open, the second after Submit and the
    // move to the main menu.
    auto run = Play("phone", NewGuestToConsent() + "tree\ntap " + Consent + "Buttons/Submit\nwait 8\ntree\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto trees = Trees(run.out);
    // The lines below index the trees, so a run that printed fewer has to stop the test here.
    ASSERT_EQ(trees.size(), 2u) << run.out;
    EXPECT_TRUE(AnyStartsWith(trees[0], "WelcomePopups/ConsentDialog"));
    EXPECT_TRUE(trees[1].contains("MainMenu/BottomPanel"));

    nlohmann::json record = Record("phone");
    ASSERT_TRUE(record.is_object());
    const std::string username = record.value("username", "");
    EXPECT_TRUE(username.starts_with("Guest#")) << username;
    // "Guest#" takes 6 of the 11 characters, which leaves 5 for the part that follows it.
    EXPECT_EQ(username.size(), 11u) << username;
    EXPECT_EQ(record.value("bio", ""), "Yet to explore the world!");
    EXPECT_EQ(record.value("gender", -1), 1) << "Female";
    EXPECT_TRUE(record.value("privacyConsentShown", false));
    // The answer is looked up in the device's settings as well as in the player record; the game
    // has ended by now, so its settings are on disk.
    EXPECT_TRUE(platform::SqliteSettingsStore::Open(Device("phone"))->HasKey("EM_AppConsent"));

    // The same device again: its settings lead the guest to the reminder instead of the gender
    // tutorial, so this script has no tutorial taps.
    run = Play("phone", "wait 2\ntree\ntap " + Welcome + "AnonymousReminderPanel/Content/ContinueAsGuest\nwait 8\ntree\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 2u) << run.out;
    EXPECT_TRUE(trees[0].contains(Welcome + "AnonymousReminderPanel"));
    EXPECT_TRUE(trees[1].contains("MainMenu/BottomPanel"));
    // The dialog could open over either scene, so both popup roots are checked.
    EXPECT_FALSE(AnyStartsWith(trees[1], "MainMenuPopups/ConsentDialog"));
    EXPECT_FALSE(AnyStartsWith(trees[1], "WelcomePopups/ConsentDialog"));
}

TEST_F(AccountEndToEndTest, AnEMailAccountSignedUpOnOneDeviceBringsItsUsernameToAnother) {
    const std::string signup = Welcome + "SignUpPanel/Content/Form/";
    const std::string genres = Welcome + "GenreSelectionPanel/Content/";
    // This player skips the tutorial and goes through sign-up before choosing a gender, genres, a
    // username and a bio. Having skipped it, the player gets the paged introduction at the end,
    // which Introduction() taps through.
    auto run = Play("tablet", "wait 2\n"
                              "tap Tutorial/TutorialUi/skipButton\nwait 1\n"
                              "tap " + Gender + "LogIn\nwait 1\n"
                              "tap " + Welcome + "LoginPanel/Content/SignUp\nwait 1\n"
                              "type " + signup + "signupEmail ann@example.com\n"
                              "type " + signup + "signupPassword secret1\n"
                              "type " + signup + "signupPasswordConfirm secret1\n"
                              "tap " + signup + "CreateAccount\nwait 3\n"
                              "tap " + Gender + "Genders/Female\n"
                              "tap " + Gender + "Continue\nwait 3\n"
                              "tap " + genres + "Genres/Row0/GameCharacters\n"
                              "tap " + genres + "Genres/Row0/TVCharacters\n"
                              "tap " + genres + "Genres/Row2/Animals\n"
                              "tap " + genres + "Go\nwait 1\n"
                              "tap " + Welcome + "UsernameSelectionPanel/Content/Choices/Choice0\nwait 1\n"
                              "tap " + Welcome + "BioSelectonPanel/Content/Choices/Choice0\nwait 3\n" +
                                  Introduction() + "wait 8\ntree\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 1u) << run.out;
    EXPECT_TRUE(trees[0].contains("MainMenu/BottomPanel")) << run.err;
    const std::string username = Record("tablet").value("username", "");
    ASSERT_FALSE(username.empty());
    // The name picked from the choices must have replaced any guest name; otherwise the comparison
    // with the laptop would prove little.
    EXPECT_FALSE(username.starts_with("Guest#"));

    const std::string login = Welcome + "LoginPanel/Content/Form/";
    // The laptop's folder is new, so the username can reach it only through the services database
    // in the shared data folder. The script signs in with the same address and password and makes
    // no choices of its own.
    run = Play("laptop", "wait 2\n"
                         "tap Tutorial/TutorialUi/skipButton\nwait 1\n"
                         "tap " + Gender + "LogIn\nwait 1\n"
                         "type " + login + "loginEmail ann@example.com\n"
                         "type " + login + "loginPassword secret1\n"
                         "tap " + login + "LogIn\nwait 10\ntree\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 1u) << run.out;
    EXPECT_TRUE(trees[0].contains("MainMenu/BottomPanel")) << run.err;
    EXPECT_EQ(Record("laptop").value("username", ""), username);
}

TEST_F(AccountEndToEndTest, AMailedCodeChangesThePassword) {
    const std::string signup = Welcome + "SignUpPanel/Content/Form/";
    // The run quits right after the account is created, before a gender is chosen. That is why the
    // sign-in at the end of this test leads to the gender view and not to the main menu.
    auto run = Play("phone", "wait 2\n"
                             "tap Tutorial/TutorialUi/skipButton\nwait 1\n"
                             "tap " + Gender + "LogIn\nwait 1\n"
                             "tap " + Welcome + "LoginPanel/Content/SignUp\nwait 1\n"
                             "type " + signup + "signupEmail bea@example.com\n"
                             "type " + signup + "signupPassword secret1\n"
                             "type " + signup + "signupPasswordConfirm secret1\n"
                             "tap " + signup + "CreateAccount\nwait 3\nquit\n");
    ASSERT_EQ(run.status, 0) << run.err;

    // On another device the player asks for a code, reads it in the mail, and sets a new password with it.
    const std::filesystem::path script = dir / "script.fifo";
    // A pipe lets the script be written while the game runs, which is needed because the code to
    // type exists only once the game has sent the mail. It must exist before the thread and the
    // game open it, and its mode lets only the owner read and write.
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    const std::filesystem::path outbox = Data() / "mail-outbox.jsonl";
    const std::string reset = Welcome + "ForgetPasswordPanel/Content/";
    const std::string login = Welcome + "LoginPanel/Content/Form/";
    // Play returns only when the game has ended, so the other end of the pipe needs a thread of
    // its own. Opening a pipe for writing waits until the game opens it for reading, which brings
    // the two together.
    std::thread player([&] {
        std::ofstream lines(script);
        // The flush at the end of this block is essential: without it the lines could stay in the
        // stream's buffer, the game would not ask for a code, and the loop below would wait for a
        // mail that cannot come.
        lines << "wait 2\ntap Tutorial/TutorialUi/skipButton\nwait 1\n"
              << "tap " << Gender << "LogIn\nwait 1\n"
              << "tap " << login << "ForgotPassword\nwait 1\n"
              << "type " << reset << "SendCode/userEmail bea@example.com\n"
              << "tap " << reset << "SendCode/SendCode\nwait 1\n"
              << std::flush;
        std::vector<platform::OutboxMail> mail;
        // Looks every 10 ms, up to 6000 times, so it gives up after about a minute.
        for (int i = 0; i < 6000 && mail.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            mail = platform::MailOutbox::Read(outbox);
        }
        // The last mail is the newest. If none came, "none" is typed instead, so that the script
        // still reaches its quit and the game can end; the checks after the run then fail.
        const std::string code = mail.empty() ? "none" : mail.back().code;
        lines << "type " << reset << "UpdatePassword/resetCode " << code << "\n"
              << "type " << reset << "UpdatePassword/newPassword secret2\n"
              << "type " << reset << "UpdatePassword/newPasswordConfirm secret2\n"
              << "tap " << reset << "UpdatePassword/UpdatePassword\nwait 1\ntree\n"
              << "type " << login << "loginEmail bea@example.com\n"
              << "type " << login << "loginPassword secret2\n"
              << "tap " << login << "LogIn\nwait 4\ntree\nquit\n";
    });
    // Standard input stays empty here, as the game reads its script from the pipe.
    run = Play("laptop", "", script.string());
    // The join comes before the first ASSERT, since a failed one returns from the test, and
    // destroying a thread that was not joined ends the whole process.
    player.join();
    ASSERT_EQ(run.status, 0) << run.err;
    auto trees = Trees(run.out);
    ASSERT_EQ(trees.size(), 2u) << run.out;
    EXPECT_TRUE(trees[0].contains(Welcome + "LoginPanel")) << "back at sign-in";
    // Signed in with the new password: an account without onboarding goes on to it.
    EXPECT_TRUE(trees[1].contains(Welcome + "GenderSelectionPanel")) << run.err;
    EXPECT_FALSE(trees[1].contains(Welcome + "LoginPanel"));
}

}  // namespace
