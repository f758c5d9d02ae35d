// The view of the layered-juice ice pop ("Level3"): up to three fruits are picked from
// a shelf and a piece of each drops into a cup-shaped mould; a row of juice dispensers
// slides in, and each press of the dispenser standing over the mould starts (or, pressed
// again, stops) a pour that adds a coloured layer; when the juice reaches the top the
// surface shows and Next brings the lid and the stick; then the freezer, and the frozen
// pop comes out upside down. Decorating and eating follow on "GameView"
// ("StartDecorate").
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "src/levels/icepop/ice_pop_view.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/ui/widgets/progress_indicator.h"

class SpriteDragHoverListener;
class SpriteTouch;

namespace Level3 {

enum class Phase { begin = 1, decra = 2, eat = 3 };

class GameViewController : public IcePop::IcePopViewController {
public:
    GameViewController() : IcePopViewController(IcePop::Policy{3, 0.3f, true}) {}

    // Set in the scene.
    engine::Ref<engine::Transform> uiController;  // holds "Tools" and the tick "Nike"
    engine::Ref<engine::Transform> tast;          // the row of dispensers
    engine::Ref<ProgressIndicator> iceIndicator;
    std::shared_ptr<engine::Material> mat;         // a juice layer's material ("_Rect")
    std::vector<engine::Ref<ScribbleTool>> scribTools;
    Phase stage = Phase::begin;

    // State of the making chain.
    int soundtime = 1;
    std::vector<engine::Ref<engine::Transform>> l;  // chosen shelf fruits, oldest first
    std::string pressid;
    bool IsPress = false;
    engine::Ref<engine::Transform> tishen;       // the layer being filled
    engine::Ref<engine::Transform> targetMouth;  // the dispenser that pours

    // Found by name when the view is created.
    engine::Ref<engine::Transform> make, cup, fruitIcon, tools, fruitShelf, machine, particles, tool_full;

    // The juice rises this much per second; the mould is full at this height.
    static constexpr float kRisePerSecond = 0.5f;
    static constexpr float kFullHeight = 1.25f;
    // The top of what takes the stick once the lid is closed, in the mould's units: a
    // little above the lid's slot.
    static constexpr float kLidTop = 1.9f;
    static constexpr const char* kFreezingKey = "icemachine2";

    void StartGame() override;
    void OnAllToolsDone() override {}

    // Handlers (bound in code or in the scene; the argument is the sender).
    void FruitsShlefListener(engine::Transform& t);
    void OnTastTouchDown(engine::Transform& t);
    void OnTastTouchUp(engine::Transform& t);
    void LidClose(engine::Transform& t);
    void StickDone(SpriteDragHoverListener& s);
    void MachineDoorSwitch(SpriteTouch& t);
    void OnMouldHover(SpriteDragHoverListener& s);

protected:
    void Awake() override;
    void Update() override;
    ProgressIndicator* indicatorBar() const override { return iceIndicator.get(); }

private:
    engine::Routine StartMake();
    void ShowMachine();
    void StickIn();
    void StartDec();
    void Fill();
    void SetScrolling(bool on);
    engine::Transform* NewLayer(engine::Transform& dispenser);
    engine::Transform* Piece(const std::string& fruit) const;

    engine::TemplatePtr colorPic2_;
};

}  // namespace Level3
