// Aids for level authors building a scene: they act when a flag is ticked or an
// operation is run while the scene plays; nothing in the game does either.
//   ToolTargetSetting: finds the UI drag tools and the 2D colliders of the scene and
//     wires each trigger tool to the colliders (and their "Arrow" hints) whose object
//     names contain the tool's target name.
//   TargetColliderTransfer: moves the colliders of one hierarchy into a copy of it.
//   ToolTargetGenerator, ToolSoundSetting: inputs for editor tooling; at run time they
//     only rename their objects. GameToolTarget, Test, ToolCommonScripts: placeholders.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/paint/render_texture_painter.h"


class ToolTargetSetting : public engine::Component {
public:
    bool startCheck = false;
    std::vector<engine::Ref<engine::SceneObject>> targets;
    std::vector<engine::Ref<engine::SceneObject>> tools;
    std::map<std::string, int> toolTarget;
    std::vector<std::string> toolTargetNames;  // one per tool; empty until the first check
    bool toolTargetNamesSet = false;
    std::vector<std::string> checkedToolTargetNames;
    bool startSetupToolsTarget = false;

    void Start() override { gameObject().setName("[ToolTargetSetting]"); }
    void Update() override;

    void CheckTools();
    void CheckTargets();
    void SetupToolsTarget();
};

class ToolTargetGenerator : public engine::Component {
public:
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> targetTemplate;
    std::vector<std::string> targetNames;
    std::vector<engine::Ref<engine::Transform>> targetFind;
    std::vector<engine::Ref<engine::Transform>> lastTargetSetCache;
    void Start() override { gameObject().setName("[ToolTargetGenerator]"); }
};

class ToolSoundSetting : public engine::Component {
public:
    struct ToolData {
        std::string toolName;
        engine::Ref<CollisionTriggerTool> tool;
        std::shared_ptr<engine::AudioClip> pickVoClip;
        std::string pickVoPath;
        std::shared_ptr<engine::AudioClip> dragingClip;
        std::string dragingSoundPath;
        std::shared_ptr<engine::AudioClip> startDragClip;
        std::string startDragSoundPath;
    };
    std::vector<engine::Ref<engine::Transform>> searchParents;
    std::string toolPickClipPath = "UI/tools_picked";
    std::vector<engine::Ref<CollisionTriggerTool>> tools;
    std::vector<ToolData> toolDatas;
    void Start() override { gameObject().setName("[ToolSoundSetting]"); }
};

class TargetColliderTransfer : public engine::Component {
public:
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    void Start() override { gameObject().setName("[TargetColliderTransfer]"); }
    void StartSet();
};

class GameToolTarget : public engine::Component {};

class Test : public engine::Component {
public:
    engine::Ref<RenderTexturePainter> painter;
    engine::Ref<engine::Rigidbody2D> circleBody;
    std::string drawLineMat;  // a physics material by name; unused
    void OnHover(engine::SceneObject&) {}
    static void Messages(engine::MessageTable& t) { t.on("OnHover", &Test::OnHover); }
};

class ToolCommonScripts {};
