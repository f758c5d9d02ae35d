// FoamTool: the foam tool icon. Dragging it lays one blob on every free grid point near
// its tip (the grid is a ScribbleCheckData's points, in the container's local space);
// blobs grow in with a random offset and size and then breathe. Progress goes to the
// progress indicator by messenger events; onAddComplete is raised once when the share
// of covered points reaches addFoamCompleteRate. A shower (FoamCleanTool) removes blobs.
// FoamGroupTool: the plainer kind (no breathing, no progress events, no removal chance).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "src/tools/base/base_tool.h"

struct ScribbleCheckData;

class FoamTool : public BaseTool {
public:
    std::shared_ptr<ScribbleCheckData> checkData;
    engine::TemplatePtr foamPrefab;
    engine::Ref<engine::Transform> foamAddContainer;
    float addFoamCompleteRate = 0.95f;
    float randomOffset = 0.25f;
    float randomScale = 0.5f;
    Clip addFoamSound, removeFoamSound;
    std::string addFoamSoundPath, removeFoamSoundPath;
    std::vector<engine::Vec2> foamZonePoints;
    std::map<std::string, engine::Ref<engine::SceneObject>> foamsDictionary;
    engine::Event<> onAddComplete;
    bool m_isComplete = false;
    bool showProgress = true;
    int removeRate = 100;

    int foamCount() const { return static_cast<int>(foamsDictionary.size()); }
    void AddFoam(engine::Vec3 worldPos);
    void RemoveFoam(engine::Vec3 worldPos, float radius);
    void ClearFoamData() { foamsDictionary.clear(); }
    static void DisableCurrentFoamTool();
    // The dictionary key of a grid point: x + "-" + y.
    static std::string Key(engine::Vec2 g);

    void Start() override;
    void OnDragTool(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;
    void ResetStatus() override;
    void InitStatus() override {}
    void OnDisable() override;

protected:
    // The group kind: plain growth, every hit blob goes, shrink-only removal.
    bool m_groupStyle = false;
    void RemoveAnimation(engine::SceneObject& blob);
};

class FoamGroupTool : public FoamTool {
public:
    FoamGroupTool() {
        m_groupStyle = true;
        showProgress = false;
    }
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override { BaseTool::OnDragToolEnd(drag, e); }
    void ResetStatus() override;
};
