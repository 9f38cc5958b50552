/*
 * Sets up a shop that tests can drive without a real store or screen. The constructor fills the
 * price tables, registers the popups, wires the shop to the player and the tables, then runs a
 * frame and discards the events so far, so that a test starts from zero balances and an empty
 * event list. Tests then act on the shop and read the outcome through the helpers.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/store/LocalStore.h"
#include "progression/shop/VLShopManager.h"
#include "shell/ShellServicesFixture.h"

namespace vellora::testing {

// A shop over small price tables, with its three popup templates, a store whose purchases are only recorded,
// and a count of the top bar's roll-ups.
class ShopTest : public ShellServicesTest {
protected:
    ShopTest() {
        data.VerifiedUploadPacks = {{30, 5}, {60, 10}, {120, 20}, {250, 40}};
        data.CreditPacks = {{1000, 50}, {5000, 220}};
        data.PremiumPacks = {{100, 0.99f},   {550, 4.99f},   {1200, 9.99f},
                             {2500, 19.99f}, {6500, 49.99f}, {14000, 99.99f}};
        engine::Node& canvas = TestScene().CreateRoot("Canvas");
        // The two numbers are the label and button slots that the popup offers.
        AddTemplate(canvas, VLShopManager::StorePopupName, 1, 7);
        AddTemplate(canvas, VLShopManager::ExchangePopupName, 3, 2);
        AddTemplate(canvas, VLShopManager::PurchaseDonePopupName, 2, 1);
        player.NormalCurrency(0);
        player.PremiumCurrency(0);
        shop.playerData = &player;
        shop.shopData = &data;
        // Captures this and writes to refreshes, so the shop may call it only while the fixture is
        // alive.
        shop.refreshTopPanel = [this](float start, float end) { refreshes.emplace_back(start, end); };
        Frames(1);
        TakeEvents();
    }

    // Slots are added in index order, so a popup's labels and buttons are addressed by position.
    void AddTemplate(engine::Node& canvas, const std::string& name, int labels, int buttons) {
        engine::Node& root = canvas.AddChild(name);
        auto& popup = views->RegisterTemplate(name, root);
        for (int i = 0; i < labels; ++i) {
            popup.AddLabelSlot(root.AddChild("Label" + std::to_string(i)).AddComponent<engine::Text>());
        }
        for (int i = 0; i < buttons; ++i) {
            popup.AddButtonSlot(root.AddChild("Button" + std::to_string(i)).AddComponent<engine::Button>());
        }
    }

    const platform::PopupRecord* LastPopup() const {
        // Null when no popup has been shown, so tests check it before use. The record still
        // belongs to views.
        return views->Popups().empty() ? nullptr : views->Popups().back().get();
    }

    // The events sent since the last call, but the player data's own reports of new balances.
    std::vector<SentEvent> ShopEvents() {
        // Gives pending work two frames to send its events before they are taken.
        Frames(2);
        std::vector<SentEvent> events = TakeEvents();
        std::erase_if(events, [](const SentEvent& sent) {
            return sent.event == ANALYTICS_EVENTS::VELLORA_COIN_CHANGE ||
                   sent.event == ANALYTICS_EVENTS::VELLORA_MONEY_CHANGE;
        });
        return events;
    }
    // Takes the events away just as ShopEvents does, so a test that needs both kinds and
    // parameters must call ShopEvents once and keep the result.
    std::vector<ANALYTICS_EVENTS> EventsSent() {
        std::vector<ANALYTICS_EVENTS> events;
        for (const auto& sent : ShopEvents()) events.push_back(sent.event);
        return events;
    }

    std::vector<std::string> SoundsPlayed() const {
        std::vector<std::string> sounds;
        for (const auto& record : platform::AudioManager::Current().Records()) sounds.push_back(record.sound);
        return sounds;
    }

    // Registered under the store interface but kept by its concrete type, so that tests can call
    // Deliver.
    std::shared_ptr<platform::LocalStore> store = scope.Use<platform::Store>(
        std::make_shared<platform::LocalStore>(std::filesystem::path(), std::vector<platform::LocalStore::Product>{}));
    VLPlayerData player;
    VLShopData data;
    // A reference to a component that belongs to the scene. It is created before the constructor
    // body sets its pointers, so no frame should run until that wiring is done.
    VLShopManager& shop = TestScene().CreateRoot("Shop").AddComponent<VLShopManager>();
    std::vector<std::pair<float, float>> refreshes;
};

}  // namespace vellora::testing
