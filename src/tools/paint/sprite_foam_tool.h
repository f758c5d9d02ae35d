// SpriteFoamTool: the world-sprite foam tool on a SpriteDrag. Dragged over its container
// it lays blobs on the free grid points near its tip (as FoamTool, without breathing
// or messenger events); at addFoamCompleteRate coverage it ends the drag, returns home
// and calls onComplete once the return is over. Its shower, SpriteFoamCleanTool, rinses
// the blobs off and ends (collider removed) when none is left.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/drag/sprite_drag.h"

struct ScribbleCheckData;

class SpriteFoamTool : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> used;
    engine::TemplatePtr foamPrefab;
    engine::Ref<engine::Transform> foamAddContainer;
    std::shared_ptr<ScribbleCheckData> checkData;
    float randomOffset = 0.25f;
    float randomScale = 0.5f;
    float addFoamCompleteRate = 0.9f;
    std::function<void()> onComplete;
    std::function<void(float)> onProgress;
    engine::Ref<engine::SceneObject> tip;
    engine::Ref<engine::SceneObject> draggingTip;
    std::string addFoamSoundPath, removeFoamSoundPath, startDragSoundPath, dragingToolSoundPath,
        startDragSoundTipPath;
    std::vector<engine::Vec2> foamZonePoints;
    std::map<std::string, engine::Ref<engine::SceneObject>> foamsDictionary;

    void Init(std::shared_ptr<ScribbleCheckData> data);
    void RemoveFoam(engine::Vec3 worldPos, float radius);
    bool IsCleanOver() const { return foamsDictionary.empty(); }
    bool isOver() const { return m_isOver; }
    int foamCount() const { return static_cast<int>(foamsDictionary.size()); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnBeginDrag(SpriteDrag& drag);
    void OnDrag(SpriteDrag& drag);
    void OnEndDrag(SpriteDrag& drag);
    void OnTweenBack(SpriteDrag& drag);
    int Total() const;

    bool m_isOver = false;
    std::shared_ptr<ScribbleCheckData> m_checkData;
    engine::Ref<SpriteDrag> m_Drager;
    std::shared_ptr<engine::Sprite> m_default;
    engine::Ref<engine::SpriteRenderer> m_render;
};

class SpriteFoamCleanTool : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> used;
    engine::Ref<engine::ParticleSystem> dragParticle;
    engine::Ref<SpriteFoamTool> foamTool;
    std::function<void()> onComplete;
    engine::Ref<engine::SceneObject> tip;
    engine::Ref<engine::SceneObject> draggingTip;
    float triggerRadius = 0.5f;
    float maxY = 0.f;
    std::string startDragSoundPath, dragingToolSoundPath, startDragSoundTipPath;

    bool isOver() const { return m_isOver; }

    void Start() override;
    void OnDestroy() override;
    virtual void OnDragAction(SpriteDrag& drag);
    virtual void OnBeginDragAction(SpriteDrag& drag);
    virtual void OnEndDragAction(SpriteDrag& drag);

protected:
    void Over();

private:
    void OnTweenBack(SpriteDrag& drag);

    engine::Ref<SpriteDrag> m_drag;
    bool m_isOver = false;
    std::shared_ptr<engine::Sprite> m_default;
    engine::Ref<engine::SpriteRenderer> m_render;
};
