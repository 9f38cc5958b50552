/*
 * Copies a stored tutorial layout onto a live rectangle; the record stays unchanged, so it can be
 * applied again.
 */
#include "shell/tutorial/CustomRectData.h"

namespace vellora {

void CustomRectData::ApplyTo(engine::RectTransform& rect) const {
    rect.sizeDelta = sizeDelta;
    rect.anchoredPosition = anchoredPosition;
    rect.anchorMin = anchorMinPos;
    rect.anchorMax = anchorMaxPos;
    rect.pivot = pivot;
}

}  // namespace vellora
