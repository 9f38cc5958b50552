/*
 * Shows the local store's purchases on a sheet in the popup layer. Build creates the sheet once,
 * hidden, and gives the store a presenter; for each purchase the presenter calls Present, which
 * fills in the texts, sets up both buttons and shows the view. The tap's choice goes back to the
 * store through `finish`.
 */
#include "scenes/mainmenu/StoreSheetBuilder.h"

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/store/LocalStore.h"
#include "platform/views/View.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"

namespace vellora {

namespace {

using Choice = platform::LocalStore::Choice;

// Handles to the parts of the sheet that Present needs. They are engine::Ref rather than raw
// pointers because the store keeps the presenter, and with it a copy of this struct, which can
// outlast the nodes.
struct Sheet {
    engine::Ref<platform::View> view;
    engine::Ref<engine::Text> product;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Button> buy;
    engine::Ref<engine::Button> cancel;
};

void Present(const Sheet& sheet, const platform::LocalStore::Product& product,
             const platform::LocalStore::Finish& finish) {
    platform::View* view = sheet.view.Get();
    // The view and both buttons are required, since without them nobody could answer the purchase;
    // the two texts are optional and are checked one by one below.
    if (!view || !sheet.buy || !sheet.cancel) {
        engine::Log::Warning("The purchase sheet is gone with its scene; the purchase of " + product.name +
                             " is cancelled");
        finish(Choice::Cancel);
        return;
    }
    if (sheet.product) sheet.product->SetText(product.name);
    if (sheet.price) sheet.price->SetText(product.price);
    for (auto [button, choice] :
         {std::pair{sheet.buy.Get(), Choice::Buy}, std::pair{sheet.cancel.Get(), Choice::Cancel}}) {
        // The buttons are reused for every purchase. Without clearing them, a tap would also call
        // the `finish` of each purchase shown before.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Guard(*view, [view, finish, choice] {
            // Hides before reporting, so that if `finish` leads straight to another purchase, its
            // sheet is not hidden by this line.
            view->Hide(false);
            finish(choice);
        }));
    }
    view->Show(false);
}

}  // namespace

void StoreSheetBuilder::Build(engine::Node& layer) {
    auto* store = dynamic_cast<platform::LocalStore*>(&platform::Store::Current());
    // With another kind of store there is no sheet to build, and the layer is left untouched.
    if (!store) return;
    const Theme& look = Theme::Current();
    engine::Node& root = UiFactory::Overlay(layer, SheetName);
    engine::Node& card = UiFactory::DialogCard(root, "IconShop", look.spacing.medium);

    Sheet sheet;
    sheet.product = &UiFactory::Label(card.AddChild("Product"), "", TextStyle::Heading, look.popup.titleColor);
    sheet.product->SetBold(true);
    sheet.price = &UiFactory::Label(card.AddChild("Price"), "", TextStyle::Number, look.popup.messageColor);
    sheet.buy = &UiFactory::Button(card.AddChild("BuyButton"), ButtonKind::Primary, "Buy");
    sheet.cancel = &UiFactory::Button(card.AddChild("CancelButton"), ButtonKind::Secondary, "Cancel");

    root.SetActive(false);
    sheet.view = &root.AddComponent<platform::View>();
    sheet.view->Adopt();
    // Captured by value, because `sheet` is a local of Build and the presenter runs after Build
    // has returned.
    store->SetPresenter([sheet](const platform::LocalStore::Product& product, platform::LocalStore::Finish finish) {
        Present(sheet, product, finish);
    });
}

}  // namespace vellora
