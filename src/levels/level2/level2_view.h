// The view of the chocolate ice pop ("Level2"): milk, cream and cocoa go into a pot on
// a cooker, the pot boils and is stirred, chocolate bark and vanilla go into a bowl, the
// pot is poured in and stirred again, the chocolate fills a three-slot mould, lids and
// sticks go on, and the mould freezes until the pop comes out. Then decorating and
// eating follow on the same "GameView" object ("StartDecorate").
//
// Every step offers exactly one tool or tap target and switches it off again when the
// child has used it; the handlers below are bound by the scene to the tools' hover
// events, the tap components' clicks and the hover listeners' events.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/icepop/ice_pop_view.h"

#include "src/tools/paint/scribble_tool.h"
#include "src/ui/widgets/progress_indicator.h"

class CollisionTriggerTool;
class SpriteDragHoverListener;
class SpriteTouch;

namespace Level2 {

enum class Phase { begin = 1, dec = 2, eat = 3 };

class GameViewController : public IcePop::IcePopViewController {
public:
    // Set in the scene.
    engine::Ref<engine::Transform> uiController;  // root of the level UI; holds "Tools"
    std::vector<engine::Ref<engine::RectTransform>> bars;
    std::vector<engine::Ref<ScribbleTool>> scribTools;
    engine::Ref<ProgressIndicator> indicator;
    Phase stage = Phase::begin;
    std::array<engine::Ref<engine::Transform>, 3> sticks;
    engine::Ref<engine::AudioSource> cream;
    engine::Ref<engine::ParticleSystem> p;

    // State of the making chain.
    float hovertime = 0;
    int barknum = 0;
    engine::Vec3 p1, p2, p3;
    int stickercount = 0;

    // Found by name when the view is created.
    engine::Ref<engine::Transform> make, bowl2, bowl, machine, pot, bark, mould, frozer;
    engine::Ref<engine::Transform> icepop, bowknot, ear, eyes, horn, hair;
    engine::Ref<engine::Transform> tools, milk, heavymilk, spoon, spoon2, vanilla, bowl3, bigsnow;
    engine::Ref<engine::Transform> particles, tool_full;

    // Its bar runs silent (the freezer plays its own loop) and ends with the mark back home.
    GameViewController() : IcePopViewController(IcePop::Policy{2, 0.5f, false, nullptr, false}) {}

    void StartGame() override;
    void OnGameDone() override { BaseGameViewController::OnGameDone(); }
    void OnAllToolsDone() override {}

    // Step handlers (bound in the scene; each gets the reporting component).
    void OnMilkHover(CollisionTriggerTool& t);
    void OnHeavyMilkHover(CollisionTriggerTool& t);
    void OnCocoHover(CollisionTriggerTool& t);
    void OnTapmahcineButton(SpriteTouch& s);
    void OnSpoon2Hover(CollisionTriggerTool& t);
    void OnBarkTap(SpriteTouch& s);
    void OnVanillaHover(CollisionTriggerTool& t);
    void OnpotHover(SpriteDragHoverListener& s);
    void OnTapMould(SpriteTouch& s);
    void OnBowl3Hover(CollisionTriggerTool& c);
    void OnTapMouldHead(SpriteDragHoverListener& s);
    void OnStickHover(SpriteDragHoverListener& s);
    void FrozenDoorSwitch(SpriteTouch& s);
    void OnMouldHover(SpriteDragHoverListener& s);

    // For scene events: the cream sound and its particle.
    void StartPart(engine::Transform& parent);
    void StopPart(engine::Transform& parent);
    void KillLoopMove(engine::Transform& trans);

    // How many bark pieces release the vanilla bottle.
    static constexpr int kBarkPieces = 12;
    // The bar's keys: the stirring's progress, and the freezing's (as long as the frost).
    static constexpr const char* kStirKey = "spoon";
    static constexpr const char* kFreezingKey = "icemachine";
    static constexpr float kFreezingSeconds = 6.f;

protected:
    void Awake() override;
    ProgressIndicator* indicatorBar() const override { return indicator.get(); }

private:
    void StartMake();
    void StartDec();
    // The level's "done" pop (0.5 s up, 0.5 s back) with the caller's sound.
    void Pop(engine::Transform* item, engine::ParticleSystem* ps, float changesize, const std::string& sound);
    void MakeChocolate();
    void Moulding();
    void ShowStirBar();
    void StirStarts(engine::Transform* over);
    void StirLetGo();
    void StirPot(CollisionTriggerTool& t);
    void StirBowl(CollisionTriggerTool& t);
    void OfferVanilla();

    bool vanillaOffered_ = false;
};

}  // namespace Level2
