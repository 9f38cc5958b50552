/*
 * On disable sets only the vertical anchored position and leaves x alone; an unset content node is
 * skipped.
 */
#include "shell/widgets/ResetContentRectOnDisable.h"

#include "engine/Node.h"

namespace vellora {

void ResetContentRectOnDisable::OnDisable() {
    if (ContentRectTransform) ContentRectTransform->Rect().anchoredPosition.y = YPosition;
}

void ResetContentRectOnDisable::OnInstantiated(const engine::CloneMap& map) {
    ContentRectTransform = map.Remap(ContentRectTransform);
}

}  // namespace vellora
