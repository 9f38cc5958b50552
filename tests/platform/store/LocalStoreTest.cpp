/*
 * Drives the local store through purchases, injected reports and catalogue loading, checking what
 * its listeners hear and what it writes to disk. The fixture turns both store events into lines in
 * heard, and Heard() runs frames and empties that list, so each expectation covers what arrived
 * since the last one. Purchases are answered in later frames, so a test has to run frames between
 * a call and its result; reading heard directly shows that nothing came inside the call.
 * Transaction ids collect separately and are not cleared.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestEngine.h"
#include "platform/store/LocalStore.h"

namespace platform {
namespace {

using Choice = LocalStore::Choice;

class LocalStoreTest : public testsupport::EngineTest {
protected:
    LocalStoreTest() {
        subscriptions.push_back(store.PurchaseCompleted.Subscribe([this](const PurchaseReport& report) {
            heard.push_back("completed " + report.name + " " + report.id + " " + report.price);
            transactions.push_back(report.transactionId);
        }));
        subscriptions.push_back(
            store.PurchaseEnded.Subscribe([this](const std::string& name, const std::string& why) {
                heard.push_back("ended " + name + ": " + why);
            }));
    }

    std::vector<std::string> Heard() {
        Frames(3);
        return std::exchange(heard, {});
    }

    // A file that cannot be opened reads as empty text, the same as an empty one, so a test can
    // compare with "" when nothing was recorded.
    std::string RecordText() const {
        std::ifstream file(dir.Path() / LocalStore::RecordFile);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The store's initialiser reads dir.Path(), so dir has to be declared before it.
    testsupport::TempDir dir;
    LocalStore store{dir.Path(), {{"Premium Pack 1", "vellora.premium_pack_1", "$0.99"},
                                  {"Premium Pack 2", "vellora.premium_pack_2", "$4.99"}}};
    std::vector<std::string> heard;
    std::vector<std::string> transactions;
    // Declared last and so destroyed first, while the vectors the callbacks write to still exist.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(LocalStoreTest, BuyOnTheSheetReportsTheProductAFrameLaterAndRecordsIt) {
    std::vector<std::string> shown;
    LocalStore::Finish finish;
    store.SetPresenter([&](const LocalStore::Product& product, LocalStore::Finish done) {
        shown.push_back(product.name + " " + product.price);
        finish = std::move(done);
    });
    store.Purchase("Premium Pack 2");
    EXPECT_TRUE(shown.empty());  // nothing inside the call
    // Heard() also runs the frames in which the sheet opens, so shown is filled by the next check.
    EXPECT_TRUE(Heard().empty());
    ASSERT_EQ(shown, std::vector<std::string>{"Premium Pack 2 $4.99"});

    finish(Choice::Buy);
    finish(Choice::Buy);  // a second tap on the same sheet counts once
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Heard(), std::vector<std::string>{"completed Premium Pack 2 vellora.premium_pack_2 $4.99"});
    const std::string record = RecordText();
    EXPECT_NE(record.find("\"name\":\"Premium Pack 2\""), std::string::npos) << record;
    EXPECT_NE(record.find("\"transactionId\":\"" + transactions.at(0) + "\""), std::string::npos) << record;
}

TEST_F(LocalStoreTest, CancelUnknownProductsBusySheetsAndNoSheetEndThePurchaseWithAReason) {
    LocalStore::Finish finish;
    store.SetPresenter([&](const LocalStore::Product&, LocalStore::Finish done) { finish = std::move(done); });
    store.Purchase("Level Pack 9");
    EXPECT_EQ(Heard(), std::vector<std::string>{"ended Level Pack 9: The store sells no product named Level Pack 9"});

    store.Purchase("Premium Pack 1");
    // Lets the first sheet open and fill finish before the second purchase is turned down.
    Frames(2);
    store.Purchase("Premium Pack 2");  // the first sheet is still open
    EXPECT_EQ(Heard(), std::vector<std::string>{"ended Premium Pack 2: Another purchase is in progress"});
    finish(Choice::Cancel);
    EXPECT_EQ(Heard(), std::vector<std::string>{"ended Premium Pack 1: The purchase was cancelled"});

    store.SetPresenter(nullptr);
    store.Purchase("Premium Pack 1");
    EXPECT_EQ(Heard(), std::vector<std::string>{"ended Premium Pack 1: There is no sheet to show the purchase in"});
    EXPECT_EQ(RecordText(), "");
}

TEST_F(LocalStoreTest, ScriptedChoicesFailuresAndInjectedReports) {
    store.ScriptChoice(Choice::Buy);
    store.ScriptChoice(Choice::Buy);
    store.Purchase("Premium Pack 1");
    store.Purchase("Premium Pack 1");
    // No presenter is set in this test; the two scripted choices answer one purchase each.
    EXPECT_EQ(Heard().size(), 2u);
    ASSERT_EQ(transactions.size(), 2u);
    EXPECT_NE(transactions[0], transactions[1]);  // each purchase is a transaction of its own

    store.Control().FailNext("Purchase", 1, "The payment was declined", 402);
    store.Purchase("Premium Pack 1");
    EXPECT_EQ(Heard(), std::vector<std::string>{"ended Premium Pack 1: The payment was declined"});
    // The declined purchase counts as a call but leaves no record: three calls here, and three
    // records below from two bought packs and one injected report.
    ASSERT_EQ(store.Control().CallsOf("Purchase").size(), 3u);
    EXPECT_EQ(store.Control().CallsOf("Purchase")[2].arguments, std::vector<std::string>{"Premium Pack 1"});

    // Delivered as it stands, although the catalogue has no such product and the transaction id
    // was used before.
    store.Deliver({"Premium Pack 7", "x", "free", transactions[0]});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Heard(), std::vector<std::string>{"completed Premium Pack 7 x free"});
    EXPECT_EQ(store.Records().size(), 3u);
}

TEST_F(LocalStoreTest, TheCatalogueFileNamesTheEntryAtFault) {
    const auto write = [&](const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Opening it again replaces the earlier text.
        std::ofstream(dir.Path() / "catalogue.json") << text;
        return dir.Path() / "catalogue.json";
    };
    const auto catalogue = LocalStore::LoadCatalogue(
        write(R"({"Products": [{"name": "Premium Pack 1", "id": "a", "price": "$0.99"}]})"));
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].price, "$0.99");

    // Each text is paired with a part of the message it must cause. In the last one both entries
    // are named A, and the later one, index 1, is blamed.
    const std::vector<std::pair<std::string, std::string>> faults{
        {"{", "is not JSON"},
        {R"({"Items": []})", "Products: expected a list"},
        {R"({"Products": [{"name": "A", "id": "a", "price": ""}]})", "Products[0].price"},
        {R"({"Products": [{"name": "A", "id": "a", "price": "$1"}, {"name": "A", "id": "b", "price": "$1"}]})",
         "Products[1].name: \"A\" twice"},
    };
    for (const auto& [text, expected] : faults) {
        try {
            LocalStore::LoadCatalogue(write(text));
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("catalogue.json"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace platform
