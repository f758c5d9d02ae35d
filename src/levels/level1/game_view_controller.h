// Level 1's view: the child picks a mould and up to four fruits, prepares each fruit
// (knife cuts, the banana's peel, spoon scoops, shaking berries off by tapping), blends
// them one by one, pours the juices into the mould's three cavities, shuts the lid,
// puts in three sticks, freezes the mould and picks one of the three pops. Then the
// view sends "StartDecorate" to its own object, where decorating takes over.
//
// Every step enables exactly one way to interact, shows a hint, and reacts to the
// handler that the scene binds to that interaction (the argument is the sender).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "src/levels/common/level_pages.h"
#include "src/levels/icepop/ice_pop_view.h"

namespace engine {
class Button;
class SpriteRenderer;
}  // namespace engine
class CollisionTriggerTool;
class PGUIDrag;
class ProgressIndicator;
class ScribbleTool;
class SpriteDrag;
class SpriteDragHoverListener;
class SpriteTouch;

namespace Level1 {

enum class Phase { begin = 1, dec = 2, eat = 3 };

class GameViewController : public IcePop::IcePopViewController {
public:
    GameViewController() : IcePop::IcePopViewController(IcePop::Policy{1, 0.5f, false}) {}

    // ---- set in the scene ----
    Phase stage = Phase::begin;
    engine::Ref<engine::SceneObject> uiController;  // root of the level's UI objects ("LevelUI")
    engine::Ref<ProgressIndicator> iceIndicator;
    std::vector<engine::Ref<engine::SceneObject>> cups;
    std::shared_ptr<engine::Material> mat;        // liquid layer material (vector "_Rect")
    std::shared_ptr<engine::Material> stickmask;  // a stick standing in the mould
    std::vector<engine::Ref<ScribbleTool>> scribTools;

    // ---- found at creation ----
    engine::Ref<engine::SceneObject> make, fruitPiece, bowl, mixer, targetmould, sticks, board;
    engine::Ref<engine::SceneObject> tools, fruitShelf, spoon, knife, moulds, tool_full;

    // ---- state of the making chain ----
    std::vector<engine::Ref<engine::SceneObject>> l;  // chosen shelf fruits, in order, at most 4
    int lnum = 0;
    // Set when Next is pressed on the fruit shelf: the fruit list no longer changes.
    bool shelfClosed = false;
    int soundtime = 1;
    std::array<std::string, 8> fruitname{"strawberry", "pineapple", "lime",  "banana",
                                         "watermelon", "Cantaloupe", "grape", "blueberry"};
    int cuttimes = 1;
    int tapCount = 0;
    int spoonnum = 0;
    std::array<float, 4> posx{-104.f, 102.f, -101.f, 107.f};
    bool ishover = false;
    int Cupcount = 0;
    std::string checkname;
    engine::Ref<engine::SceneObject> tishen;
    int StickCounter = 0;
    engine::Ref<engine::SceneObject> handclone;
    std::array<engine::Vec3, 3> icepoppos{engine::Vec3{0, 2.6f, 0}, {-1.5f, 0, 0}, {1.5f, 0, 0}};
    std::array<engine::Vec3, 3> icepoppos2{engine::Vec3{0, 2.6f, 0}, {-1.5f, 0.6f, 0}, {1.5f, 0.6f, 0}};
    // Interstitials asked for by this view (the first blender), for tests.
    int adsAsked = 0;

    // The size of a cut slice in the bowl and the jug, against its size on the board:
    // a slice standing on the bowl's floor stays under its rim.
    static constexpr float kSliceInBowlScale = 0.45f;
    // How far a cup turns about its spout while it pours (degrees, anticlockwise).
    static constexpr float kPourTilt = 50.f;
    // The fill level a cavity of mould `m` must pass ("1": 0.95, "2": 1.25, "3": 0.75).
    static float FillLevel(const std::string& m);
    // The fruit worked on (`l[lnum]`), its id, its object under "FruitPiece" and its
    // holder in the bowl.
    engine::SceneObject* currentFruit() const;
    int currentId() const;
    engine::SceneObject* fruitObject() const;
    engine::SceneObject* bowlChild() const;

    void StartGame() override;
    void OnAllToolsDone() override {}

    // ---- handlers bound in the scene ----
    void ChoseIceShape(engine::Button& b);
    void FruitsShlefListener(engine::SceneObject& t);
    void KnifeListener(CollisionTriggerTool& s);
    void BananaPeel(engine::SceneObject& button);
    void TapToDropFruit(SpriteTouch& s);
    void SpoonListener(CollisionTriggerTool& t);
    void DragToBowl(SpriteDragHoverListener& s);
    void openLid(SpriteTouch& s);
    void OnBowlHover(SpriteDragHoverListener& s);
    void OnTapMixerButton(SpriteTouch& s);
    void CupHover(CollisionTriggerTool& c);
    void CupOutHover(CollisionTriggerTool& c);
    void DragEndShowHand() {}
    void TapLid(SpriteTouch& s);
    void OnStickHover(SpriteDragHoverListener& s);
    void OnClickIceMachineButton(SpriteTouch& s);
    void OnMouldHover(SpriteDragHoverListener& s);
    void ChoseOnePop(engine::Button& b);
    // A tool let go where it does nothing goes back to where the child picked it up,
    // and the step's drag hint shows again. The scene binds the UI tools' releases (a
    // cup also stops pouring); the sprite drags' drops that no listener took go to
    // `DropMissed`.
    void ToolMissed(PGUIDrag& drag);
    // `ob` jumps to `endpos` (height 1, one jump, 0.5 s).
    void ItemJumpIn(engine::SceneObject& ob, engine::Vec3 endpos);

    static void Messages(engine::MessageTable& t);

protected:
    void Awake() override;

private:
    void StartMake();
    void CloseShelf();
    void DoCut();
    void KnifeIn();
    void FruitHandOver();
    void ShowMixer();
    void BowlToMixer();
    void CupToMould();
    void MouldingFinish();
    void TiltCup(CollisionTriggerTool& c, bool pouring);
    void AimStream(CollisionTriggerTool& c, engine::SceneObject& cavity);
    void ShowIceMachine();
    void ShowIndicator(const std::string& name, float lasttime, std::function<void()> action);
    void Unmould();
    void PaintComplete(engine::SceneObject& tool);
    engine::SceneObject* chosenMould() const;
    engine::SceneObject* Child(engine::SceneObject* o, const std::string& name) const;
    void Sfx(const std::string& path, float delay = 0.f);
    void Part(int index, engine::Vec3 pos, const std::string& sound = "");
    void Later(float seconds, std::function<void()> fn);
    // Runs `leave` after `delay`, once what falls into `holder` has landed (at most 1 s
    // later): the bowl leaves with everything lying in it.
    void WhenSettled(engine::SceneObject* holder, float delay, std::function<void()> leave);
    engine::Routine SettleThen(engine::Ref<engine::SceneObject> holder, float delay, std::function<void()> leave);
};

}  // namespace Level1
