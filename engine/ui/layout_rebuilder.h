// LayoutRebuilder: queues the layout of a rectangle's layout root (the topmost of the
// chain of layout groups above it) for the canvas update pass, or runs it now.
#pragma once

namespace engine {

class RectTransform;

namespace LayoutRebuilder {
void MarkLayoutForRebuild(RectTransform& rt);
void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
}  // namespace LayoutRebuilder

}  // namespace engine
