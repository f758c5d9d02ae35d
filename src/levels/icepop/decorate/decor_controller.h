// DecorController: decorating of an ice-pop level, a component on the level's
// "GameView" next to the level view. It receives "StartDecorate" when the making chain
// has ended, then shows one decoration bar at a time in the level UI's bottom item bar;
// each icon sends its bar's message ("DecCoat", "DecCandy", ...) here with its own
// transform. Next moves on to the following bar with a bounce of the decorated treat,
// Before goes back one bar; Next on the last bar ends decorating and opens the eat
// scene (eating::EatScene on the same object).
//
//   coat      each icon adds a paint layer (a "canvasmodel" copy) over the pop that
//             the child paints on with a finger while the coat bar is current
//   candy,    pieces ("Eatable" copies) fly onto the pop, at most 15 of each kind, and
//   fruit     can be dragged about within the candy area
//   sprinkles the sprinkler (SprinkleDrap) drops pieces where it is tapped
//   stick     the decoration stick replaces the pop's own stick
//   parts     (Level 2) bow, ears, eyes, hair and horn fly onto the pop
// Icon "0" of a bar removes that kind of decoration.
//
// The bar index is the level view's `bi`. What differs between the levels is the
// policy (decor_policy.h).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/icepop/decorate/decor_policy.h"
#include "src/tools/paint/scribble_tool.h"

class BaseGameUIController;
class BaseGameViewController;
class RenderTexturePainter;
class SprinkleDrap;
namespace eating {
class EatScene;
}

namespace IcePop {

class DecorController : public engine::Component {
public:
    DecorPolicy policy;
    std::vector<engine::Ref<engine::RectTransform>> bars;  // bottom icon groups, in bar order
    std::vector<engine::Ref<engine::ParticleSystem>> extraParts;
    engine::Ref<engine::Transform> canvsparent;  // the coat layers
    engine::Ref<engine::Transform> coating;      // the coat anchor ("Dec/Coating")
    engine::Ref<engine::Transform> candy;        // candy pieces; its box is the pieces' area
    engine::Ref<engine::Transform> fruit;
    engine::Ref<engine::Transform> stick;        // the decoration stick
    engine::Ref<SprinkleDrap> dropObj;
    engine::Ref<engine::SceneObject> iceMachine;
    engine::Ref<engine::AudioSource> coatingsound;
    engine::Ref<engine::SceneObject> chosenIcon;  // Levels 2 and 3
    engine::Ref<engine::Transform> treat;         // Level 2 "Dec/IcePop", Level 3 the cup
    // Level 2's face parts, by bar message ("DecBowKnot", "DecEar", ...).
    std::vector<std::pair<std::string, engine::Ref<engine::SceneObject>>> parts;
    // The chosen pop (Level 1): its name under "Dec" and its mould ("1" to "3").
    std::string popid;
    std::string mouldname = "1";
    // Asked for the chosen pop when set; otherwise an ice-pop level view on the same
    // object is read (its popid, mouldname and freezer).
    std::function<void(DecorController&)> readChoice;

    // The coat painted with a scribble tool: its canvas (a painter with a coverage
    // checker over the pop) and the pen that "DecColor" brings in.
    engine::Ref<engine::Transform> paintCanvas;
    engine::Ref<ScribbleTool> saucepen;

    engine::Ref<RenderTexturePainter> renderP;  // the newest coat layer
    int playawardvotime = 0;

    static constexpr int kMaxPieces = 15;
    static constexpr const char* kCanvasTemplate = "canvasmodel";
    static constexpr const char* kEatableTemplate = "Eatable";
    // Size of the edible picture of the decorated treat, and its check-point spacing.
    static constexpr int kEdibleWidth = 400;
    static constexpr int kEdibleHeight = 560;
    static constexpr float kEdibleCell = 20.f;

    void StartDecorate();
    void ReadChoice();
    void StartDec();
    void AddIconsFun();
    void StartLoadBarTexture();
    engine::Routine LoadBarTexture();
    void NoneFun(engine::Transform* t, engine::Transform* target);
    void NexBtnFun();
    void BefBtnFun();

    void DecCoat(engine::Transform& t);
    // The scribble-tool coat: an icon readies the pen with its coat picture; a tool whose
    // coverage is complete reports here with its own transform.
    void DecColor(engine::Transform& t);
    void PaintComplete(engine::Transform& t);
    void DecCandy(engine::Transform& t);
    void DecFruit(engine::Transform& t);
    void DecSprinkle(engine::Transform& t);
    void DecStick(engine::Transform& t);
    void DecPart(const std::string& message, engine::Transform& t);
    void DecBowKnot(engine::Transform& t) { DecPart("DecBowKnot", t); }
    void DecEar(engine::Transform& t) { DecPart("DecEar", t); }
    void DecEyes(engine::Transform& t) { DecPart("DecEyes", t); }
    void DecHair(engine::Transform& t) { DecPart("DecHair", t); }
    void DecHorn(engine::Transform& t) { DecPart("DecHorn", t); }

    int bi() const;
    bool decorating() const { return started_; }
    int coatLayerCount() const;

    static void Messages(engine::MessageTable& t) {
        t.on("StartDecorate", &DecorController::StartDecorate);
        t.on("AddIconsFun", &DecorController::AddIconsFun);
        t.on("LoadBarTexture", &DecorController::StartLoadBarTexture);
        t.on("DecCoat", &DecorController::DecCoat);
        t.on("DecColor", &DecorController::DecColor);
        t.on("PaintComplete", &DecorController::PaintComplete);
        t.on("DecCandy", &DecorController::DecCandy);
        t.on("DecFruit", &DecorController::DecFruit);
        t.on("DecSprinkle", &DecorController::DecSprinkle);
        t.on("DecStick", &DecorController::DecStick);
        t.on("DecBowKnot", &DecorController::DecBowKnot);
        t.on("DecEar", &DecorController::DecEar);
        t.on("DecEyes", &DecorController::DecEyes);
        t.on("DecHair", &DecorController::DecHair);
        t.on("DecHorn", &DecorController::DecHorn);
    }

    void Start() override;
    void Update() override;

private:
    BaseGameViewController* View() const;
    static BaseGameUIController* UI();
    engine::Transform* Dec() const;
    engine::Transform* Pop() const;       // "Dec/<popid>"
    engine::Transform* PopStick() const;  // "Dec/<popid>/<popid>"
    engine::Transform* OwnStick() const;  // the treat's own stick (Level 3: "Stick" of the cup)
    engine::ParticleSystem* Extra(int index) const;
    void OfferNext();
    void OfferBefore();
    void ClearButtons();
    // The treat (Level 2's pop draws in front of the freezer while it is made) moves
    // under the coat layers, so the coat is painted on it.
    void TreatUnderCoat();
    void ShowBar(int index);
    void BarTaps(int index, bool on);  // whether the icons of bar `index` take taps
    void AddPiece(engine::Transform& icon, engine::Transform& holder, const std::string& picture, int sparkle,
                  int orderBump);
    void AfterBarLeft(int newBi);
    void StopCoat();
    void PenAway();  // the pen leaves the screen and its hint goes
    engine::Transform* CoatBody() const;  // the treat's body picture the coat covers
    float CoatScale() const;              // a coat layer's local scale (0: the template's)
    void PlaceCoatAnchor();
    void SprinklerTouch(bool on);
    void EatingScence();
    void PutAway();
    // The eat scene's picture becomes a picture of the decorated treat.
    void EdibleFromTreat();
    void WireEatScene();

    bool iconsWired_ = false;
    bool barsLoading_ = false;
    bool started_ = false;
    int stickChoice_ = 0;  // raised by every stick icon; a landing stick must be the latest
};

}  // namespace IcePop
