// The hidden-items panel: a find-the-objects game for a level scene. The panel shows one
// icon per hidden object; a tap on an object still hidden spins, pulses and shrinks it
// away and reveals its icon (the icon's child 0); a hint button points at one object not
// found yet and then rests `promptInterval` seconds; after the last object the panel
// slides down and goes. Taps come as the input router's messages ("OnClick",
// "OnClickNone", "OnDown", "OnUp"); the router's message receiver is the panel.
//
// Praise voices and the finger tip belong to the Level 1 page, reached through its weak
// handle: in a scene without that page (or after it is gone) the panel simply skips them.
//
// Scene: `hiddContent` holds the icons, `targetHiddContent` the hidden objects (or a
// `HiddenContent` on it lists them), each with a 2D collider and a frame switcher whose
// next frame shows it found; icon i belongs to object i.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/tools/sprite/sprite_layer_input_manager.h"
#include "src/ui/particles/particle_2d_system.h"

class GamePageManager;

namespace hidden {

// The hidden objects in object order, for scenes where they are not simply the
// children of the panel's target parent.
class HiddenContent : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> hiddenContent;
};

class HiddenSelectUI : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::UIImage> btnPrompt;  // with a UITouchScale
    float promptInterval = 5.f;
    engine::Ref<engine::Transform> hiddContent;
    engine::Ref<engine::Transform> targetHiddContent;
    engine::Ref<Particle2DSystem> hintParticle;
    engine::Ref<engine::Text> countText, totalText;

    float _promptTimeDelta = 0.f;
    std::vector<engine::Ref<engine::Transform>> hiddContentList;
    std::vector<engine::Ref<engine::Transform>> targetHiddContentList;
    int _totalCount = 0;
    engine::Event<> OnAllFinished;

    void OnPromptClick();
    bool promptReady() const { return promptReady_; }

    using TouchEventPtr = SpriteLayerInputManager::TouchEventPtr;
    void OnClick(const TouchEventPtr& e);
    void OnClickNone(const TouchEventPtr& e);
    void OnDown(const TouchEventPtr&) {}
    void OnUp(const TouchEventPtr&) {}

    static void Messages(engine::MessageTable& t) {
        t.on("OnClick", &HiddenSelectUI::OnClick);
        t.on("OnClickNone", &HiddenSelectUI::OnClickNone);
        t.on("OnDown", &HiddenSelectUI::OnDown);
        t.on("OnUp", &HiddenSelectUI::OnUp);
    }

protected:
    void Start() override;
    void Update() override;

private:
    // The page whose praise voices and finger tip the panel uses; null when it is gone.
    static GamePageManager* Page();
    void Highlight(engine::Transform& object, bool remove);
    void Found(int index);
    void Dismiss(float delay);
    void SetPromptReady(bool ready);
    bool promptReady_ = true;
};

}  // namespace hidden
