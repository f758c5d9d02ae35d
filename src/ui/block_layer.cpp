/*
 * Ties the life of blocking layers to the shared stack `blocks`. A layer enters the stack from its
 * own Awake, so Show() only has to instantiate the template, and both removals take the entry off
 * before the object is destroyed.
 */
#include "src/ui/block_layer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"

std::vector<engine::Ref<BlockLayer>> BlockLayer::blocks;

namespace {
// The static stack would otherwise carry its entries over an engine reset; this constant exists
// only so that its initialiser registers the hook.
const bool kReset = (engine::Engine::OnReset([] { BlockLayer::blocks.clear(); }), true);

void DestroyLayer(BlockLayer* layer, float delay) {
    if (!layer) return;
    if (delay > 0) engine::Destroy(layer->gameObject(), delay);
    else engine::Destroy(layer->gameObject());
}
}  // namespace

engine::Ref<BlockLayer> BlockLayer::Show(const std::string& name) {
    engine::TemplatePtr t = engine::Templates::Find(name);
    if (!t) {
        engine::Log::Error("Block layer template not found: " + name);
        return {};
    }
    engine::SceneObject& obj = engine::Instantiate(t);
    BlockLayer* layer = obj.GetComponent<BlockLayer>();
    if (!layer) engine::Log::Error("Block layer template has no BlockLayer: " + name);
    return layer;
}

void BlockLayer::Remove(float delay) {
    if (blocks.empty()) return;
    engine::Ref<BlockLayer> last = blocks.back();
    blocks.pop_back();
    DestroyLayer(last.get(), delay);
}

void BlockLayer::Remove(const engine::Ref<BlockLayer>& layer, float delay) {
    BlockLayer* target = layer.get();
    if (!target) return;
    auto it = std::find_if(blocks.rbegin(), blocks.rend(), [&](const engine::Ref<BlockLayer>& r) { return r.get() == target; });
    if (it == blocks.rend()) return;  // already popped: whoever popped it destroyed it
    // base() of a reverse iterator points one element past it, hence the std::next: for the entry
    // at index 2, it.base() is index 3 and std::next(it).base() is index 2.
    blocks.erase(std::next(it).base());
    DestroyLayer(target, delay);
}

void BlockLayer::Awake() { blocks.push_back(this); }
