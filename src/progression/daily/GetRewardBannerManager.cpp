/*
 * Shows and hides the banner by switching its own node, and forwards a tap to listeners.
 */
#include "progression/daily/GetRewardBannerManager.h"

#include "engine/Node.h"

namespace vellora {

void GetRewardBannerManager::ShowBanner() { GetNode().SetActive(true); }

void GetRewardBannerManager::HideBanner() { GetNode().SetActive(false); }

void GetRewardBannerManager::OnClick() { OnClicked.Invoke(); }

}  // namespace vellora
