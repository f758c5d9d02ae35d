// Base of every level view (the component on the level scene's object "GameView"). It
// holds the shared handles of the level scene, keeps the books of finished tools, ends
// the level through the page, and offers the small effects the levels share: a particle
// with a sound, a squash-and-stretch shake, an icon that flies onto a target, the praise
// and taste voices, and the screen-capture "wave" transition between steps.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/anim/armature_animation.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/drag/ui_tool_complete_check.h"
#include "src/ui/base_view.h"

namespace engine {
class Component;
class SceneObject;
class Sprite;
class Texture2D;
}  // namespace engine

class BaseGameViewController : public BaseView {
public:
    bool useToolInOrder = false;
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> iconD;
    engine::Ref<engine::SceneObject> dec;
    int bi = 0;
    engine::Ref<engine::ParticleSystem> tool_small;
    std::vector<engine::Ref<UIToolCompleteCheck>> checkTools;  // filled by the level UI, in bar order
    std::map<std::string, engine::Ref<BaseTool>> allToolsDic;   // tool object name -> tool
    engine::Ref<engine::ArmatureAnimation> mainArmature;
    engine::Ref<engine::SceneObject> wave;
    engine::Ref<engine::Camera> captruCamers;
    std::array<std::string, 7> someVo{"cool", "goodjob", "great", "welldone", "wonderful", "awsome", "amazing"};
    std::array<std::string, 4> eatableVo{"yummy", "sweet", "delicious", "tasty"};
    int voIndexer = 0;
    int vo2Indexer = 0;

    ~BaseGameViewController() override = default;

    virtual void SetToolDone(engine::SceneObject& t);
    virtual void OnAllToolsDone() = 0;
    virtual void OnGameDone();
    virtual void ReplaceIcon(engine::SceneObject* target, std::function<void()> callback,
                             engine::SceneObject* currentIcon, float endScale, engine::ParticleSystem* part);
    virtual void ActiveParticleShow(engine::ParticleSystem* ps, engine::Vec3 pos, const std::string& sound);
    virtual void Shake(engine::SceneObject* target, std::function<void()> callBack, float changeScale, float during);
    virtual void PlayAwardVo(bool reset);
    virtual void PlayEatableVo(bool reset, float delay);

    // The wave transition; start it on the view. Both callbacks may be empty.
    engine::Routine captrue(std::function<void()> callBack, std::function<void()> callBack2);
    // A new texture holding `rect` of what `camera` renders (canvas-sized target).
    std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera& camera, engine::Rect rect);

    // The design size of the wave capture.
    static constexpr float kCaptureWidth = 768.f;
    static constexpr float kCaptureHeight = 1136.f;

private:
    void CountFinishedTools();
    void OnIconArrived(engine::Ref<engine::SceneObject> target, std::function<void()> callback, float endScale,
                       engine::Ref<engine::ParticleSystem> part);
    std::shared_ptr<engine::Sprite> waveSprite_;
};
