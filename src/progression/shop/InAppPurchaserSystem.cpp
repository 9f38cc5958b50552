/*
 * Turns completed purchase reports from the platform store into grants in the game. A report first
 * passes the repeat check on its transaction id; then its product name is matched against the
 * level pack prefix and after that the money pack prefix, and the number behind the prefix picks
 * what LevelPackManager or VLShopManager grants. The set of granted transactions is static, so it
 * is shared by the component's instances and outlives a disable and enable.
 */
#include "progression/shop/InAppPurchaserSystem.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/Guard.h"
#include "engine/Log.h"

namespace vellora {

namespace {

constexpr std::string_view PremiumPackPrefix = "Premium Pack ";
constexpr std::string_view LevelPackPrefix = LevelPackManager::ProductPrefix;

// The pack number k of "<prefix>k" (1 or more); nothing for any other name.
std::optional<std::size_t> PackNumber(const std::string& name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole remainder must be the number: "Level Pack 12" gives 12, while "12x" ends the parse
    // early, "0" lies below the first pack and a number too large for size_t comes back as an
    // error.
    if (error != std::errc() || end != digits.data() + digits.size() || number == 0) return std::nullopt;
    return number;
}

}  // namespace

void InAppPurchaserSystem::OnEnable() {
    completed_ = platform::Store::Current().PurchaseCompleted.Subscribe(
        engine::Guard(*this, [this](const platform::PurchaseReport& report) { PurchaseCompletedHandler(report); }));
}

void InAppPurchaserSystem::OnDisable() { completed_ = {}; }

std::optional<float> InAppPurchaserSystem::ParsePrice(const std::string& text) {
    std::string_view rest(text);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '$') rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    float price = 0.0f;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), price);
    // from_chars stops at a comma, so "1,299" yields nothing rather than 1. It also accepts "inf"
    // and "nan", which the finite test turns away.
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(price)) {
        return std::nullopt;
    }
    return price;
}

void InAppPurchaserSystem::PurchaseCompletedHandler(const platform::PurchaseReport& product) {
    // The insert tests and records the id in one step. Reports without an id skip it, since they
    // would otherwise count as repeats of one another.
    if (!product.transactionId.empty() && !granted_.insert(product.transactionId).second) {
        engine::Log::Warning("The store reported purchase " + product.transactionId + " of " + product.name +
                             " again; it was granted once already");
        return;
    }
    if (const std::optional<std::size_t> levelPack = PackNumber(product.name, LevelPackPrefix)) {
        LevelPackManager* packs = levelPackManager.Get();
        const float price = ParsePrice(product.price).value_or(0.0f);
        // Pack numbers count from 1 and the manager's indexes from 0, so "Level Pack 3" asks for
        // index 2.
        if (!packs || !packs->PurchaseLevelPack(static_cast<std::int32_t>(*levelPack) - 1, product.id, price)) {
            // Kept unconsumed, so that a report the store repeats once the pack is known can still grant it.
            if (!product.transactionId.empty()) granted_.erase(product.transactionId);
            if (!packs) engine::Log::Warning("The store reported a purchase of " + product.name + ", with no level packs here");
        }
        return;
    }
    const std::optional<std::size_t> pack = PackNumber(product.name, PremiumPackPrefix);
    if (!pack) {
        engine::Log::Warning("The store reported a purchase of " + product.name + ", which grants nothing");
        return;
    }
    if (!shopManager || !shopManager->shopData || *pack > shopManager->shopData->PremiumPacks.size()) {
        engine::Log::Warning("The store reported a purchase of " + product.name +
                             ", a money pack the shop does not sell; it grants nothing");
        return;
    }
    // An unreadable price does not hold back the grant: the amount credited comes from the shop's
    // table, and the price goes to analytics alone.
    std::optional<float> price = ParsePrice(product.price);
    if (!price) {
        engine::Log::Warning("The store reported the price \"" + product.price + "\" for " + product.name +
                             ", which is no number; it counts as 0");
    }
    shopManager->BuyPremium(static_cast<std::int32_t>(*pack - 1), price.value_or(0.0f), product.id);
}

}  // namespace vellora
