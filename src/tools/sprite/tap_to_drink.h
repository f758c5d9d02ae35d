// TapTODrink: hold-to-drink. While the finger is held on the cup (after OnCupTop) the
// liquid sinks, the stream weakens, bubbles rise at the finger and the drinking loop
// plays; lifting the finger pauses it until the next OnCupTop. At the bottom the
// "drink again" button pops up and this component's object is deactivated.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

class TapTODrink : public engine::Component {
public:
    engine::Ref<engine::SceneObject> handClickTip;
    engine::Ref<engine::ParticleSystem> ps;
    float speed = 0;
    engine::Ref<engine::Transform> moveTarget;
    float factor = 1.f;
    float partDownRate = 20.f;
    engine::Ref<engine::Transform> DrinkAgain;
    engine::Ref<engine::ParticleSystem> tapBubble;
    bool isover = false;
    engine::Ref<engine::AudioSource> drinksound;
    bool inZone = false;

    void OnCupTop();
    void Update() override;

private:
    void AtTheBottom();
    bool popping_ = false;
};
