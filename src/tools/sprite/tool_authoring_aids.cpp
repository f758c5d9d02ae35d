/*
 * Wires drag tools to the colliders they react to, and separately moves colliders between two
 * hierarchies. In ToolTargetSetting the checks fill the lists that SetupToolsTarget reads, so a
 * check and the entry of names must come before the setup. TargetColliderTransfer shares no state
 * with it and pairs its hierarchies by the paths of object names.
 */
#include "src/tools/sprite/tool_authoring_aids.h"

#include "engine/core/find.h"
#include "engine/physics/collider2d.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"

void ToolTargetSetting::Update() {
    // The flag drops first, so one tick gives one check. CheckTools goes before CheckTargets
    // because it sizes the names that the latter counts.
    if (startCheck) {
        startCheck = false;
        CheckTools();
        CheckTargets();
    }
    if (startSetupToolsTarget) SetupToolsTarget();
}

void ToolTargetSetting::CheckTools() {
    auto drags = engine::FindObjectsOfType<PGUIDrag>();
    // Only the first check creates the names, so those entered later survive further checks. Slot
    // i belongs to tools[i].
    if (!toolTargetNamesSet) {
        toolTargetNames.assign(drags.size(), "");
        toolTargetNamesSet = true;
    }
    tools.clear();
    for (PGUIDrag* d : drags) tools.emplace_back(&d->gameObject());
}

void ToolTargetSetting::CheckTargets() {
    targets.clear();
    for (engine::Collider2D* c : engine::FindObjectsOfType<engine::Collider2D>()) targets.emplace_back(&c->gameObject());
    // Counts add up over repeated checks: the table is never emptied.
    for (const std::string& n : toolTargetNames) {
        // A new name is stored with 0 and each repeat adds 1, so a name listed three times in the
        // first check ends at 2.
        auto [it, fresh] = toolTarget.try_emplace(n, 0);
        if (!fresh) ++it->second;
    }
    checkedToolTargetNames.clear();
    // The map iterates in key order, so this list is sorted and free of duplicates.
    for (auto& [n, count] : toolTarget) checkedToolTargetNames.push_back(n);
}

void ToolTargetSetting::SetupToolsTarget() {
    startSetupToolsTarget = false;
    for (size_t i = 0; i < tools.size(); ++i) {
        engine::SceneObject* obj = tools[i].get();
        // A tool with an empty name is skipped, since an empty string is found in every object
        // name and would match all targets.
        if (!obj || i >= toolTargetNames.size() || toolTargetNames[i].empty()) continue;
        auto* tool = obj->GetComponent<CollisionTriggerTool>();
        if (!tool) continue;
        const std::string& name = toolTargetNames[i];
        std::vector<engine::Ref<engine::Collider2D>> cols;
        std::vector<engine::Ref<engine::Transform>> arrows;
        for (auto& r : targets) {
            engine::SceneObject* t = r.get();
            // A case-sensitive substring match: "Cup" takes both "Cup" and "BigCup2".
            if (!t || t->name().find(name) == std::string::npos) continue;
            if (auto* c = t->GetComponent<engine::Collider2D>()) cols.emplace_back(c);
            if (engine::Transform* a = t->transform().Find("Arrow")) arrows.emplace_back(a);
        }
        // Both lists are replaced, so a repeated setup adds no duplicates; a name without matches
        // leaves the tool with empty lists.
        tool->colliders = std::move(cols);
        tool->draggingTips = std::move(arrows);
        tool->startDragVoice = {};
    }
    engine::Log::Info("Target设置完成!");
}

void TargetColliderTransfer::StartSet() {
    engine::Transform* src = source.get();
    engine::Transform* dst = target.get();
    if (!src || !dst) return;
    // The parent comes first: local scale and angles are relative to it, so the copied values give
    // the same pose only under the same parent.
    dst->SetParent(src->parent(), true);
    dst->setPosition(src->position());
    dst->setLocalScale(src->localScale());
    dst->setLocalEulerAngles(src->localEulerAngles());
    const std::string srcName = src->gameObject().name();
    src->gameObject().setName(srcName + "_old");
    for (engine::Collider2D* c : src->gameObject().GetComponentsInChildren<engine::Collider2D>(false)) {
        if (!c->enabled()) continue;
        // The parent path below `source`, climbing at most 10 levels.
        std::string path;
        engine::Transform* p = c->transform().parent();
        // Names are put in front while climbing, so a collider on source/A/B/C yields "A/B", and
        // the object at that path under target becomes its new parent.
        for (int depth = 0; p && p != src && depth < 10; ++depth, p = p->parent())
            path = path.empty() ? p->gameObject().name() : p->gameObject().name() + "/" + path;
        // A collider directly below `source` (or on it) has no path: it stays where it is.
        if (&c->gameObject() == &src->gameObject() || path.empty()) continue;
        if (engine::Transform* to = dst->Find(path)) {
            c->transform().SetParent(to, true);
            engine::Log::Info("修改成功：" + c->gameObject().name());
        } else {
            engine::Log::Info("未找到: " + path);
        }
    }
}
