#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsCallLog.h"
#include "platform/standinkit/RequestControl.h"
#include "platform/store/Store.h"

namespace platform {

// The in-app store on this machine: it sells the products of its catalogue (name, identifier, price text) and
// takes no real payment; it is itself the trusted store, so there are no receipts to check. A purchase opens the
// purchase sheet, the view the scene layer draws (the product, its price, "Buy", "Cancel"), or takes the next
// scripted choice; "Buy" reports the purchase a frame later and appends it to `deviceFolder`/store/purchases.jsonl;
// "Cancel" ends it. An unknown product, a second purchase while one is open, or no sheet to show it in end the
// purchase with a reason.
class LocalStore final : public Store {
public:
    static constexpr const char* RecordFile = "store/purchases.jsonl";

    struct Product {
        std::string name;
        std::string id;
        std::string price;
    };
    enum class Choice { Buy, Cancel };
    using Finish = std::function<void(Choice)>;
    using Presenter = std::function<void(const Product& product, Finish finish)>;

    // An empty folder keeps no record on disk.
    LocalStore(const std::filesystem::path& deviceFolder, std::vector<Product> catalogue);

    // The catalogue file: {"Products": [{"name", "id", "price"}, ...]} with unique non-empty names and ids.
    // Throws std::runtime_error naming the file and the entry at fault.
    static std::vector<Product> LoadCatalogue(const std::filesystem::path& file);

    void Purchase(const std::string& productName) override;
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    const std::vector<Product>& Catalogue() const { return catalogue_; }

    // --- Test control.
    // Choices for the next sheets, in order: each purchase takes one instead of showing the sheet.
    void ScriptChoice(Choice choice) { scripted_.push_back(choice); }
    // Sends `report` a frame later as if the store had completed it: an unknown product, a repeat of an
    // earlier report, a price text that is no number.
    void Deliver(PurchaseReport report);
    // The purchases as the operation "Purchase": delayed, held, failed or dropped here.
    RequestControl& Control() { return control_; }
    // The completed purchases, as recorded.
    std::vector<AnalyticsCall> Records() const;

private:
    void Open(const Product& product);
    void Chosen(const Product& product, Choice choice);
    void Report(const PurchaseReport& report);

    std::vector<Product> catalogue_;
    Presenter presenter_;
    std::deque<Choice> scripted_;
    bool sheetOpen_ = false;
    std::unique_ptr<AnalyticsCallLog> log_;
    RequestControl control_;
    // Sheet answers that arrive after this store is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
