// Input-blocking overlays kept on a static last-in-first-out stack. A guarded step
// shows one and removes it when done. A layer dies with the scene it was shown in;
// its entry stays on the stack until it is popped.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class BlockLayer : public engine::Component {
public:
    // Shown and not yet removed, oldest first.
    static std::vector<engine::Ref<BlockLayer>> blocks;

    // Instantiates the template `name` at the root of the current scene; the layer
    // pushes itself on the stack. Empty (and a log line) when the template is missing
    // or carries no BlockLayer.
    static engine::Ref<BlockLayer> Show(const std::string& name);
    // Pops the newest entry and destroys its layer, after `delay` seconds when above 0,
    // else at once. The entry leaves the stack at once either way. Nothing on an empty
    // stack; an entry whose layer is gone is popped and nothing is destroyed.
    static void Remove(float delay);
    // Takes this one layer off the stack, wherever it stands, and destroys it: for a
    // caller that must remove the layer it showed and no other.
    static void Remove(const engine::Ref<BlockLayer>& layer, float delay);

    void Awake() override;
};
