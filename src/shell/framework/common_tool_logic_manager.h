// CommonToolLogicManager ("[CommonToolLogicManager]", kept across scenes): ready-made
// reactions of a target to a trigger tool, for level views that receive a tool's hover.
// Each call works on the tool's current target, keeps its progress in HandleTarget data
// on the target or the tool, reports to the progress indicator over the messenger, and,
// when the tool's last target is done, flies the tool home and runs the callback.
//
// Targets are parts of a skeletal picture: the slot a target changes is the slot named
// like the target's parent object, in the nearest skeletal puppet at or above that parent.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class CollisionTriggerTool;
namespace engine {
class SkeletonSlot;
class SceneObject;
}  // namespace engine

class CommonToolLogicManager : public engine::Component {
public:
    static engine::Ref<CommonToolLogicManager> m_instance;
    static CommonToolLogicManager& Instance();

    void HandleHookTool(CollisionTriggerTool& tool, std::function<void()> doneCallback, float delta);
    void HandleCombHair(CollisionTriggerTool& tool, std::function<void()> doneCallback);
    void HandleEraseSlot(CollisionTriggerTool& tool, std::function<void()> doneCallback, float delta,
                         bool destoryCollider);
    void HandleDisplaySlot(CollisionTriggerTool& tool, std::function<void()> doneCallback, float delta,
                           bool destoryCollider);
    void HandleMoveToTarget(CollisionTriggerTool& tool, std::function<void()> arrivedCallback, float duration,
                            engine::Vec3 offset);
    void HandleMoveToTargetAndPlayAnimation(CollisionTriggerTool& tool, std::function<void()> doneCallback,
                                            const std::string& playAnim, const std::string& standbyAnim);

    // The slot a target changes (see above); null when there is none.
    static engine::SkeletonSlot* SlotOf(engine::SceneObject& target, bool searchUp);

    void Awake() override;
};
