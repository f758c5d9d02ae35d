// FoamCleanTool: the shower icon. Dragged over the foam of its FoamTools it removes the
// blobs near its tip, reports the rinsed share to the progress indicator and raises
// onCleanComplete on the step that removes the last blob.
// FoamCleanGroupTool: the same without progress events; its particle stops when the
// return tween ends.
#pragma once
#include <vector>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/paint/foam_tool.h"

class FoamTool;

class FoamCleanTool : public BaseTool {
public:
    engine::Ref<engine::ParticleSystem> showerParticle;
    std::vector<engine::Ref<FoamTool>> foamTools;
    engine::Event<> onCleanComplete;
    int _totalFoamCount = 0;
    bool showProgress = true;

    void RefreshTotalFoamCount();
    void RemoveAllFoam();
    int FoamLeft() const;

    void Start() override;
    void OnDragToolBegin(PGUIDrag& drag, PointerEvent e) override;
    void OnDragTool(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;
    void ResetStatus() override {}
    void InitStatus() override {}
    void OnDisable() override;
};

class FoamCleanGroupTool : public BaseTool {
public:
    engine::Ref<engine::ParticleSystem> showerParticle;
    std::vector<engine::Ref<FoamTool>> foamTools;
    engine::Event<> onCleanComplete;

    void OnDragToolBegin(PGUIDrag& drag, PointerEvent e) override;
    void OnDragTool(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolTweenOver(PGUIDrag& drag) override;
    void ResetStatus() override {}
    void InitStatus() override {}
    void OnDisable() override;
};
