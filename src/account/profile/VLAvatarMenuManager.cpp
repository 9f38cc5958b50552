/*
 * Lets the player try icons before one is stored. Opening builds the grid if needed and sets the
 * preview and newAvatarID to the player's current icon. A tile press comes back through
 * AvatarChanged, which moves only those two. SaveChanges then writes the number to the player data
 * and the social profile, while DiscardChanges just leaves the panel.
 */
#include "account/profile/VLAvatarMenuManager.h"

#include <string>

#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "platform/views/Views.h"

namespace vellora {

namespace {
using PanelType = VLNavigationSystem::PanelType;
}  // namespace

// While the remote assets are not loaded, this shows a waiting popup and returns before any picker
// state changes, so the player has to open the picker again later.
void VLAvatarMenuManager::OpenAvatarSelectionMenu(int panelId) {
    if (!Global::isRemoteAssetsLoaded) {
        engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(WaitingTemplate);
        if (!popup) {
            engine::Log::Error(std::string("No popup template ") + WaitingTemplate + " to say the game data is loading");
            return;
        }
        popup->SetLabels({"Please Wait, Game Data is Loading", "Wait"});
        const auto hide = [popup] {
            if (popup) popup->Hide();
        };
        // Both buttons only close the popup.
        popup->SetButtonActions({hide, hide});
        popup->Show();
        return;
    }
    oldPanel = panelId;
    if (!avatarMenuSet) BuildGrid();
    const int current = playerDetails ? playerDetails->AvatarNumber() : 0;
    Preview(current);
    // Starts at the current icon, so saving without a pick writes the same number back. It also
    // overwrites a pick left from a discarded visit.
    newAvatarID = current;
    if (NavigationSystem) {
        NavigationSystem->HidePanel(PanelType::ProfilePanel);
        NavigationSystem->ShowPanel(PanelType::ChangeAvatarPanel);
    }
    // Once shown: the pass runs at the end of the frame, over the laid-out grid.
    if (AvatarVerticalScrollOptimizer) AvatarVerticalScrollOptimizer->ScrollReset();
}

void VLAvatarMenuManager::BuildGrid() {
    const std::size_t count = avatarIcons ? avatarIcons->avatarSprite.size() : 0;
    if (avatarPrefab && avatarContentRect) {
        // Starts at 1 to leave out the fallback: five icons give the tiles Avatar1 to Avatar4.
        // Without an icon table the count is 0 and no tile is made.
        for (std::size_t number = 1; number < count; ++number) {
            engine::Node& tile = engine::Engine::Current().Instantiate(*avatarPrefab, *avatarContentRect);
            tile.SetName("Avatar" + std::to_string(number));
            tile.SetActive(true);
            auto* script = tile.GetComponent<VLAvatarImageScript>();
            if (!script) continue;
            script->SetImage(avatarIcons->avatarSprite[number], static_cast<int>(number), *this);
            // A copy takes no listeners along: each tile's press is wired here.
            if (auto* button = tile.GetComponent<engine::Button>()) {
                button->onClick.AddListener(engine::Guard(*script, [script] { script->ChangeAvatar(); }));
            }
            // The first child is passed along with the tile, so a tile without children cannot be
            // registered.
            if (AvatarVerticalScrollOptimizer && tile.ChildCount() > 0) {
                AvatarVerticalScrollOptimizer->AddScrollObject(tile, *tile.Child(0));
            }
        }
    }
    if (AvatarVerticalScrollOptimizer) AvatarVerticalScrollOptimizer->ready = true;
    // Set even when no tile could be made, so the prefab, the content node and the icon table must
    // be in place before the first opening.
    avatarMenuSet = true;
}

// The lookup goes through Icon, so a stored number outside the table previews the fallback.
void VLAvatarMenuManager::Preview(int number) {
    if (selectedAvatarImage && avatarIcons) selectedAvatarImage->SetArtFile(avatarIcons->Icon(number));
}

void VLAvatarMenuManager::AvatarChanged(int newNumber) {
    newAvatarID = newNumber;
    Preview(newNumber);
}

// The social profile takes the number as text. It is updated even when there is no player data to
// write to.
void VLAvatarMenuManager::SaveChanges() {
    if (playerDetails) playerDetails->AvatarNumber(newAvatarID);
    GetSocialManager::Instance().UpdateAvatar(std::to_string(newAvatarID));
    if (NavigationSystem) {
        NavigationSystem->ShowPanel(PanelType::EditProfilePanel);
        platform::Views::Current().Hide(NavigationSystem->Category, "BottomPanel", true);
    }
}

// Nothing has to be undone, because a pick reaches the player data only in SaveChanges.
void VLAvatarMenuManager::DiscardChanges() {
    if (NavigationSystem) NavigationSystem->ShowPanel(PanelType::EditProfilePanel);
}

}  // namespace vellora
