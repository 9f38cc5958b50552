#pragma once
#include "account/profile/VLAvatarIconData.h"
#include "account/profile/VLAvatarImageScript.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalScrollOptimizer.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

// The icon picker ("ChangeAvatarPanel"): a scrolling grid of every icon but the fallback, a preview, and save or
// discard. The grid is built once, the first time the picker opens.
class VLAvatarMenuManager : public engine::Component {
public:
    static constexpr int Columns = 3;
    static constexpr const char* WaitingTemplate = "WarningMessagePopUp";

    engine::Ref<engine::Image> selectedAvatarImage;
    VLPlayerData* playerDetails = nullptr;
    // The tile copied for each icon: a VLAvatarImageScript whose first child is what the scroll hides.
    engine::Ref<engine::Node> avatarPrefab;
    engine::Ref<engine::Node> avatarContentRect;
    engine::Ref<VLNavigationSystem> NavigationSystem;
    engine::Ref<engine::VerticalScrollOptimizer> AvatarVerticalScrollOptimizer;
    const VLAvatarIconData* avatarIcons = nullptr;
    int oldPanel = 0;
    int newAvatarID = 0;
    bool avatarMenuSet = false;

    void OpenAvatarSelectionMenu(int panelId);
    void AvatarChanged(int newNumber);
    void SaveChanges();
    void DiscardChanges();

private:
    void BuildGrid();
    void Preview(int number);
};

}  // namespace vellora
