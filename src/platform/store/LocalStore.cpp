/*
 * Sells catalogue products without real payment. Purchase goes through the request control, which
 * checks the product and the sheet when the answer is due; Open then takes a scripted choice or
 * shows the sheet, and Chosen turns the choice into a cancelled ending or a report. Deliver posts
 * the report, and Report records it and raises PurchaseCompleted, while refusals and cancellations
 * come out through PurchaseEnded. Callbacks that may outlive the store test `alive_` before they
 * touch it.
 */
#include "platform/store/LocalStore.h"

#include <fstream>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

namespace {

constexpr const char* PurchaseOperation = "Purchase";

std::string Text(const nlohmann::json& product, const char* key, const std::string& where) {
    const auto field = product.find(key);
    if (field == product.end() || !field->is_string() || field->get<std::string>().empty()) {
        throw std::runtime_error(where + "." + key + ": expected a text that is not empty");
    }
    return field->get<std::string>();
}

}  // namespace

std::shared_ptr<Store> Store::MakeDefault() {
    // With no folder nothing is recorded, and with no products a purchase that gets as far as the
    // catalogue check is refused as unknown.
    return std::make_shared<LocalStore>(std::filesystem::path(), std::vector<LocalStore::Product>{});
}

LocalStore::LocalStore(const std::filesystem::path& deviceFolder, std::vector<Product> catalogue)
    : catalogue_(std::move(catalogue)) {
    if (!deviceFolder.empty()) {
        // Makes the "store" folder inside `deviceFolder`, as RecordFile includes it. Without a
        // device folder `log_` stays null, which Report and Records allow for.
        std::filesystem::create_directories((deviceFolder / RecordFile).parent_path());
        log_ = std::make_unique<AnalyticsCallLog>(deviceFolder / RecordFile);
    }
}

std::vector<LocalStore::Product> LocalStore::LoadCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // The last argument turns off exceptions: bad JSON gives a discarded value, so the error can
    // name the file.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) throw std::runtime_error(file.string() + ": is not JSON");
    const auto products = root.find("Products");
    // find on a value that is not an object returns end(), so calling it before this test does no
    // harm.
    if (!root.is_object() || products == root.end() || !products->is_array()) {
        throw std::runtime_error(file.string() + ": Products: expected a list");
    }
    std::vector<Product> catalogue;
    std::set<std::string> names, ids;
    for (std::size_t i = 0; i < products->size(); ++i) {
        const std::string where = file.string() + ": Products[" + std::to_string(i) + "]";
        const nlohmann::json& entry = (*products)[i];
        if (!entry.is_object()) throw std::runtime_error(where + ": expected an object");
        Product product{Text(entry, "name", where), Text(entry, "id", where), Text(entry, "price", where)};
        // insert reports false for a name already seen. One bad entry rejects the whole catalogue;
        // prices may repeat and are not parsed as numbers.
        if (!names.insert(product.name).second) {
            throw std::runtime_error(where + ".name: \"" + product.name + "\" twice");
        }
        if (!ids.insert(product.id).second) throw std::runtime_error(where + ".id: \"" + product.id + "\" twice");
        catalogue.push_back(std::move(product));
    }
    return catalogue;
}

void LocalStore::Purchase(const std::string& productName) {
    // Capturing `this` works because `control_` is a member: its pending answers are dropped when
    // it is destroyed with the store.
    control_.Submit(
        PurchaseOperation, {productName},
        [this, productName]() -> std::function<void()> {
            const Product* product = nullptr;
            for (const Product& candidate : catalogue_) {
                if (candidate.name == productName) product = &candidate;
            }
            if (!product) throw ServiceError(404, "The store sells no product named " + productName);
            // Checked when the answer is due, not when Purchase is called, and it applies to
            // scripted purchases too.
            if (sheetOpen_) throw ServiceError(409, "Another purchase is in progress");
            if (scripted_.empty() && !presenter_) throw ServiceError(503, "There is no sheet to show the purchase in");
            // The product is copied, so the answer does not point into `catalogue_`. RunServe
            // calls it right after these checks, so what they found still holds in Open.
            return [this, chosen = *product] { Open(chosen); };
        },
        [this, productName](const RequestFailure& failure) { PurchaseEnded.Invoke(productName, failure.message); });
}

void LocalStore::Open(const Product& product) {
    if (!scripted_.empty()) {
        const Choice choice = scripted_.front();
        scripted_.pop_front();
        Chosen(product, choice);
        return;
    }
    // Set before the presenter runs: it may call back at once, and setting it afterwards would
    // leave the store marked busy with no sheet open.
    sheetOpen_ = true;
    // Shared by all copies of the callback, so a second answer from the same sheet, such as a
    // double press on "Buy", is ignored.
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<int> alive = alive_;
    presenter_(product, [this, alive, product, finished](Choice choice) {
        if (*finished || !alive.lock()) return;
        *finished = true;
        sheetOpen_ = false;
        Chosen(product, choice);
    });
}

void LocalStore::Chosen(const Product& product, Choice choice) {
    std::weak_ptr<int> alive = alive_;
    if (choice == Choice::Cancel) {
        // Posted so that the ending arrives from the dispatcher, as a completed purchase does, and
        // not inside the sheet's own callback.
        engine::Dispatcher::Post([this, alive, name = product.name] {
            if (alive.lock()) PurchaseEnded.Invoke(name, "The purchase was cancelled");
        });
        return;
    }
    // Unique within the run whatever store made it, and across runs by the clock.
    static std::int64_t purchases = 0;
    // The second purchase of a run at clock value T gets "T-2"; the counter is shared by all
    // stores, so two purchases in the same tick still differ.
    const std::string transaction =
        std::to_string(engine::Clock::Current().UtcTicks()) + "-" + std::to_string(++purchases);
    Deliver({product.name, product.id, product.price, transaction});
}

void LocalStore::Deliver(PurchaseReport report) {
    std::weak_ptr<int> alive = alive_;
    // This post does not go through `control_`, so its guard does not cover it and the store's
    // life is checked here. The report is passed on unchecked, which lets tests send products the
    // catalogue lacks.
    engine::Dispatcher::Post([this, alive, report = std::move(report)] {
        if (alive.lock()) Report(report);
    });
}

void LocalStore::Report(const PurchaseReport& report) {
    // Recorded before the event, so the purchase is handed to the log even if a handler throws.
    if (log_) {
        log_->Record("PurchaseCompleted", {{"name", report.name},
                                           {"id", report.id},
                                           {"price", report.price},
                                           {"transactionId", report.transactionId}});
    }
    PurchaseCompleted.Invoke(report);
}

// Without a device folder this is empty even after completed purchases, which are then seen only
// through the event.
std::vector<AnalyticsCall> LocalStore::Records() const { return log_ ? log_->Calls() : std::vector<AnalyticsCall>{}; }

}  // namespace platform
