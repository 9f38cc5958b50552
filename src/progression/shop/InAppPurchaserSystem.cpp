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

// The pack number k of "Premium Pack k" (1 or more); nothing for any other name.
std::optional<std::size_t> PremiumPackNumber(const std::string& name) {
    if (name.size() <= PremiumPackPrefix.size() || name.compare(0, PremiumPackPrefix.size(), PremiumPackPrefix) != 0) {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(name).substr(PremiumPackPrefix.size());
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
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
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(price)) {
        return std::nullopt;
    }
    return price;
}

void InAppPurchaserSystem::PurchaseCompletedHandler(const platform::PurchaseReport& product) {
    if (!product.transactionId.empty() && !granted_.insert(product.transactionId).second) {
        engine::Log::Warning("The store reported purchase " + product.transactionId + " of " + product.name +
                             " again; it was granted once already");
        return;
    }
    const std::optional<std::size_t> pack = PremiumPackNumber(product.name);
    if (!pack) {
        engine::Log::Warning("The store reported a purchase of " + product.name + ", which grants nothing");
        return;
    }
    if (!shopManager || !shopManager->shopData || *pack > shopManager->shopData->PremiumPacks.size()) {
        engine::Log::Warning("The store reported a purchase of " + product.name +
                             ", a money pack the shop does not sell; it grants nothing");
        return;
    }
    std::optional<float> price = ParsePrice(product.price);
    if (!price) {
        engine::Log::Warning("The store reported the price \"" + product.price + "\" for " + product.name +
                             ", which is no number; it counts as 0");
    }
    shopManager->BuyPremium(static_cast<std::int32_t>(*pack - 1), price.value_or(0.0f), product.id);
}

}  // namespace vellora
