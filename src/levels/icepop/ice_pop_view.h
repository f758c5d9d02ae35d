// Base of the three ice-pop level views (Levels 1 to 3): the step hand-over through
// the Next button, the Next / Before buttons and the two hand hints of the level UI,
// item picture loading and the "done" effects of items. Each level view derives from
// it with a small policy (its level number and the few ways the levels differ).
//
// Hand-over: NextStep shows Next; the press blocks input ("BlockLayer2"), waits 0.3 s,
// starts the wave transition and, at the end of the frame after the picture is taken,
// runs the step's continuation, clears Next and removes the very blocker it showed.
//
// Decorating and eating are components of their own on the view's object "GameView".
// The making chain reaches them with messages sent by name to that object:
//   "AddIconsFun"    at the view's start (wire the decoration bars), no argument;
//   "LoadBarTexture" when the bar pictures can be loaded (Level 1: the freezer comes in);
//   "StartDecorate"  when the making chain has ended (Level 1: a pop was chosen);
//   "EatingScence"   when the view starts straight at eating (stage "eat").
// What they need of the view is public here: the level, its UI controller, the
// chosen pop and its picture objects, the particles and the hand-over.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "src/shell/framework/base_game_view_controller.h"

namespace engine {
class Sprite;
class UIImage;
}  // namespace engine
class BaseGameUIController;
class BlockLayer;
class ProgressIndicator;
class ScribbleTool;
class SpriteDrag;

namespace IcePop {

// How one ice-pop level's copy of the shared steps differs.
struct Policy {
    int level = 1;
    // Seconds an item grows in its "done" pop before it shrinks back in 0.5 s.
    float popGrowSeconds = 0.5f;
    // NextStep also returns at once while the view's own `nextBtn` object is active.
    bool checksOwnNextBtn = false;
    // ShowIndicator: a loop played while the bar fills (none when empty), and how the
    // bar ends: with "often/magic" and shrinking away, or with its mark back at (0, 0).
    const char* indicatorLoop = "proj/ice";
    bool indicatorShrinks = true;
};

class IcePopViewController : public BaseGameViewController {
public:
    explicit IcePopViewController(Policy policy = {}) : policy_(policy) {}

    // Called once by the level page after the view's pre-load.
    virtual void StartGame() = 0;

    // ---- what decorating and eating reach ----
    int levelIndex() const { return policy_.level; }
    const Policy& policy() const { return policy_; }
    // The level UI controller (through the level page); null outside a level page.
    BaseGameUIController* levelUI() const;
    // The chosen pop under "Dec" (Level 1: "Dec"/popid); null before one is chosen.
    virtual engine::SceneObject* chosenPop() const;

    // Particles the steps play by index (set in the scene).
    std::vector<engine::Ref<engine::ParticleSystem>> extraParts;
    // Name of the chosen pop ("1", "2", "3"); empty until chosen.
    std::string popid;
    // The "Color" object (the frozen juice layers) of each unmoulded pop, pops 1 to 3.
    std::vector<engine::Ref<engine::SceneObject>> IcePops;
    // Level 1: the chosen mould shape ("1", "2", "3"); the coat pictures depend on it.
    std::string mouldname;
    // Decoration anchors under "Dec" (found by the level view where it has them).
    engine::Ref<engine::SceneObject> candy, coating, fruit, stick;
    // The freezer, hidden when decorating starts.
    engine::Ref<engine::SceneObject> iceMachine;
    // Level 3: the scene's reference to the UI's Next button object.
    engine::Ref<engine::SceneObject> nextBtn;

    // ---- step hand-over and hints ----
    // `delay` is not read: the wait after the press is always 0.3 s. While Next is
    // showing, a second call is dropped with its callback.
    void NextStep(float delay, std::function<void()> callback);
    void ShowNextBtn(std::function<void()> action);
    void ShowBeforeBtn(std::function<void()> action);
    void ClearNextBtn();
    void ClearBerforeBtn();
    void ShowMoveHand(engine::Vec3 startPos, engine::Vec3 endPos, float during);
    void HideMoveHand();
    void ShowClickHand(engine::Vec3 pos);
    void HideClickHand();
    // Shows again the drag hint shown last (from the same start to the same end), as
    // when a tool dropped where it does nothing has gone home.
    void ReplayMoveHand();
    // A world object let go where no step took it flies back to where the child picked
    // it up (0.3 s), and then the drag hint shows again.
    void DropMissed(SpriteDrag& drag);
    // The level's timed bar: progress `name` from 0 to 1 over `lasttime` seconds while
    // its mark slides to x 400, then `action` (when given). Without a bar the action
    // still runs after `lasttime`.
    void ShowIndicator(const std::string& name, float lasttime, std::function<void()> action);
    // A copy of the drag hint looping along a Z over `centre` (from centre + (-1, -1) to
    // (1, 1), (-1, -2) and (1, 0), 0.4 s each, with 0.2 s fades and a 0.2 s pause):
    // rub or stir here. Over `coating` without an argument. A second call moves it.
    void ShowPathHand(engine::Vec3 centre);
    void ShowPathHand();
    void HidePathHand();
    engine::SceneObject* pathHand() const { return pathHand_.get(); }
    // The blocker the pending hand-over holds (empty when none): for tests and for
    // steps that must know whether input is held.
    const engine::Ref<BlockLayer>& handOverBlock() const { return handOverBlock_; }

    // ---- pictures and item effects ----
    // A sprite of the whole packaged picture, pivot at the centre, 100 pixels per unit;
    // null when the picture is missing.
    static std::shared_ptr<engine::Sprite> LoadATexture(const std::string& path);
    // "Done" effect: a particle at the item (the given one, else the view's
    // tool_small), "often/magic1" after 0.1 s, then a squash-and-stretch (ishake) or a
    // grow by `changesize` and back. The item's scale before its first pop is kept, so
    // pops that overlap always come back to it.
    void ItemScaleChange(engine::SceneObject* item, engine::ParticleSystem* ps, float changesize, bool ishake);
    // The same with a sound of the caller's choice and no shake (Level 2).
    void ItemScaleChange(engine::SceneObject* item, engine::ParticleSystem* ps, float changesize,
                         const std::string& sound);
    // The background to 1.5 in `changetime` s and, after `delay`, back to 1.
    void BGDoScale(float delay, float changetime = 0.5f);
    // `par` moved to `t`, its particle played, and "So/magic".
    void StepFinishAward(engine::SceneObject* par, engine::SceneObject* t);
    // Fills a bar's icons from a folder of pictures (icon 0: "Delete" on a clear
    // background; the others "Pan" behind picture i - 1); with a method name, each
    // icon's click sends that message with the icon to the view. Icons beyond the
    // pictures found keep their pictures.
    void LoadSpriteTex(engine::SceneObject& bar, const std::string& path, const std::string& methodName);
    void testMethod(engine::UIImage&) {}

protected:
    // The start every view makes: each coat tool's completion sends "PaintComplete" with
    // the tool to the view, decorating wires its bars ("AddIconsFun") and loads their
    // pictures ("LoadBarTexture").
    void StartDecoratingHooks(const std::vector<engine::Ref<ScribbleTool>>& scribTools);
    // The scene's particle `i` of extraParts; null when there are fewer.
    engine::ParticleSystem* Extra(size_t i) const { return i < extraParts.size() ? extraParts[i].get() : nullptr; }
    // The object at `path` under `root`; a missing one is logged as the scene's fault.
    engine::Transform* FindPart(engine::Transform* root, const std::string& path) const;
    // The bar ShowIndicator fills (the level's scene sets it); none by default.
    virtual ProgressIndicator* indicatorBar() const { return nullptr; }

private:
    void PopItem(engine::SceneObject* item, engine::ParticleSystem* ps, float changesize, const std::string& sound,
                 bool ishake);
    engine::Vec3 BaseScaleOf(engine::SceneObject& item);

    Policy policy_;
    struct MoveHand {
        bool shown = false;
        engine::Vec3 from, to;
        float during = 0.f;
    } lastMoveHand_;
    engine::Ref<BlockLayer> handOverBlock_;
    engine::Ref<engine::SceneObject> pathHand_;
    struct KeptScale {
        engine::Ref<engine::SceneObject> item;
        engine::Vec3 scale;
    };
    std::unordered_map<const void*, KeptScale> baseScales_;
};

}  // namespace IcePop
