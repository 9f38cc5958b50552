#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/ServiceSlot.h"

namespace platform {

// A completed purchase as the store reports it: the product's name and identifier, its price text as the
// store shows it ("$4.99"), and the store's number of this one purchase, which a repeated report of the same
// purchase carries again.
struct PurchaseReport {
    std::string name;
    std::string id;
    std::string price;
    std::string transactionId;
};

// The platform's in-app store. A purchase is started by product name and answered later, on the main thread,
// never inside the call: PurchaseCompleted once the player paid, PurchaseEnded with a reason when the player
// cancelled or the purchase could not be made. Main thread only.
class Store : public engine::ServiceSlot<Store> {
public:
    virtual ~Store() = default;

    virtual void Purchase(const std::string& productName) = 0;

    engine::Event<const PurchaseReport&> PurchaseCompleted;
    // The product's name and why no purchase was made.
    engine::Event<const std::string&, const std::string&> PurchaseEnded;

    // A LocalStore with no products that keeps no record on disk.
    static std::shared_ptr<Store> MakeDefault();
};

}  // namespace platform
