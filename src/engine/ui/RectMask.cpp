/*
 * Marks the node changed when the clipping is switched on or off.
 */
#include "engine/ui/RectMask.h"

#include "engine/Node.h"

namespace engine {

void RectMask::OnEnable() { Node::MarkChanged(); }

void RectMask::OnDisable() { Node::MarkChanged(); }

}  // namespace engine
