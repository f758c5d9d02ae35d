// The jigsaw popup: a picture made of parts breaks apart, the parts fly to scattered
// points, and the child drags each back onto its slot. When every part is back the
// finished picture fades in, the popup closes and the level view hears
// "On" + <name before "Popup"> + "Done" with the popup as argument.
//
// Each part is a UI image with a drag component (PGUIDrag) and a trigger tool whose
// target collider is its slot; the template binds the tool's hover to OnPartHover.
#pragma once
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/ui/base_popup.h"

class CollisionTriggerTool;

class JigsawSecondPopController : public BasePopUp {
public:
    JigsawSecondPopController() = default;
    JigsawSecondPopController(const JigsawSecondPopController& o);

    // Set in the template.
    engine::Ref<engine::Transform> topParts;           // parent of the parts
    engine::Ref<engine::Transform> bottomPartsPoints;  // one point per part, named like it
    engine::Ref<engine::Transform> topPartsPoints;     // slot points; child 0 ends the hint
    engine::Ref<engine::RectTransform> handTip;        // optional
    engine::Ref<engine::Text> currentText, totalText;
    engine::Ref<engine::UIImage> doneImage;
    engine::Ref<engine::ParticleSystem> doneParticle;
    engine::Ref<engine::UIImage> maskLight;             // optional
    std::vector<engine::Ref<engine::UIImage>> maskLights;
    std::string crackSoundName = "UI/puzzle";
    std::string placeSoundName;
    bool finishShowDoneImage = true;
    engine::SceneEvent<> jigsawFinishedEvent;
    int m_Count = 0;
    std::vector<engine::Ref<engine::Transform>> m_Childs;
    engine::Event<> OnFinished;

    // Each part's hover: the part is the tool's object, the slot its current collider.
    void OnPartHover(CollisionTriggerTool& tool);
    // A dragged part has reached `slot`.
    void OnPartHover(engine::Transform& part, engine::Collider2D* slot);
    void ShowLight();
    void HideLight();

    int total() const;
    // The message the level view gets at the end.
    std::string DoneMessage() const;

protected:
    void OnStart() override;
    void OnShow() override;

private:
    engine::Routine BreakUp();
    engine::Routine Placing(engine::Ref<engine::Transform> part);
    engine::Routine Completion();
    void SetDrags(bool on);
    std::vector<engine::UIImage*> Lights();
};
