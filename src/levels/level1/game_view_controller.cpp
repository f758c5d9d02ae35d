/*
 * Finds the scene objects of Level 1's making chain, starts the level in its stage, and supplies
 * the lookups and small services that the step handlers share. Awake fills the references by name
 * and has to run before StartGame, which uses them. The fruit and mould lookups are worked out
 * afresh from l, lnum and mouldname at each call, so they follow the chain as it advances and give
 * null when nothing is chosen. Delayed work runs in coroutines or tween completions, which hold
 * objects through Ref where these may go away in the meantime.
 */
#include "src/levels/level1/game_view_controller.h"
#include "src/levels/level1/making_helpers.h"

#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/io/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/core/audio_manager.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/paint/scribble_tool.h"

namespace Level1 {

// ---- set-up ----

void GameViewController::Messages(engine::MessageTable& t) {
    // The name here must match the one StartGame sends when a scribble tool reports completion.
    t.on("PaintComplete", &GameViewController::PaintComplete);
}

// A null parent gives null, so lookups can be nested without a test at each level.
SceneObject* GameViewController::Child(SceneObject* o, const std::string& name) const {
    Transform* t = o ? o->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void GameViewController::Awake() {
    SceneObject* c = container.get();
    make = Child(c, "Make");
    fruitPiece = Child(make.get(), "FruitPiece");
    bowl = Child(make.get(), "Bowl");
    mixer = Child(make.get(), "Mixer");
    targetmould = Child(make.get(), "Mould");
    sticks = Child(make.get(), "Sticks");
    iceMachine = Child(make.get(), "IceMachine");
    board = Child(make.get(), "Board");
    dec = Child(c, "Dec");
    candy = Child(dec.get(), "Candy");
    coating = Child(dec.get(), "Coating");
    fruit = Child(dec.get(), "Fruit");
    stick = Child(dec.get(), "Stick");
    tools = Child(uiController.get(), "Tools");
    fruitShelf = Child(tools.get(), "FruitShelf");
    spoon = Child(tools.get(), "Spoon");
    knife = Child(tools.get(), "Knife");
    moulds = Child(tools.get(), "Moulds");
    SceneObject* parts = Child(c, "Particles");
    tool_full = Child(parts, "Tool_Full");
    tool_small = Comp<engine::ParticleSystem>(Child(parts, "Tool_Small"));
    // A lack is only written to the log; creation goes on with the empty references.
    if (!make || !fruitPiece || !bowl || !mixer || !targetmould || !tools)
        engine::Log::Error("Level1: the scene lacks one of its making objects");
}

// Names other than "2" and "3" take 0.95, so mould "1" and a mould not yet chosen share that
// level.
float GameViewController::FillLevel(const std::string& m) {
    if (m == "2") return 1.25f;
    if (m == "3") return 0.75f;
    return 0.95f;
}

SceneObject* GameViewController::currentFruit() const {
    // lnum may stand one past the last fruit: with three fruits in l, lnum 3 gives null rather
    // than a read outside the vector.
    if (lnum < 0 || lnum >= static_cast<int>(l.size())) return nullptr;
    return l[static_cast<size_t>(lnum)].get();
}

int GameViewController::currentId() const {
    SceneObject* f = currentFruit();
    return f ? IdOf(f->name()) : 0;
}

// The shelf fruit's name is the key to its other objects: the same name is looked up under
// FruitPiece here and under the bowl in bowlChild.
SceneObject* GameViewController::fruitObject() const {
    SceneObject* f = currentFruit();
    return f ? Child(fruitPiece.get(), f->name()) : nullptr;
}

SceneObject* GameViewController::bowlChild() const {
    SceneObject* f = currentFruit();
    return f ? Child(bowl.get(), f->name()) : nullptr;
}

SceneObject* GameViewController::chosenMould() const { return Child(targetmould.get(), mouldname); }

void GameViewController::Sfx(const std::string& path, float delay) {
    AudioManager::Instance().PlaySoundEffect(path, 1.f, delay);
}

// With an index outside extraParts the system passed on is null, but the call is still made with
// the position and the sound.
void GameViewController::Part(int index, Vec3 pos, const std::string& sound) {
    engine::ParticleSystem* ps = nullptr;
    if (index >= 0 && index < static_cast<int>(extraParts.size())) ps = extraParts[static_cast<size_t>(index)].get();
    ActiveParticleShow(ps, pos, sound);
}

void GameViewController::Later(float seconds, std::function<void()> fn) {
    StartCoroutine(DelayCallBack(seconds, std::move(fn)));
}

void GameViewController::WhenSettled(SceneObject* holder, float delay, std::function<void()> leave) {
    StartCoroutine(SettleThen(engine::Ref<SceneObject>(holder), delay, std::move(leave)));
}

engine::Routine GameViewController::SettleThen(engine::Ref<SceneObject> holder, float delay, std::function<void()> leave) {
    co_await engine::WaitSeconds(delay);
    // The holder is looked at every 0.05 s, about 20 times at most, and then leave runs even if
    // something is still falling. A holder that has gone counts as landed and ends the wait.
    for (float waited = 0; waited < 1.f && !Landed(holder.get()); waited += 0.05f) co_await engine::WaitSeconds(0.05f);
    leave();
}

void GameViewController::PaintComplete(SceneObject&) {}

void GameViewController::ToolMissed(PGUIDrag& drag) {
    // A cup stops pouring (only cups carry a stream).
    if (auto* tool = drag.GetComponent<CollisionTriggerTool>()) CupOutHover(*tool);
    // The way back takes time, so the listener holds the view by Ref. It is added before
    // BackPosition starts the move, so that even a very short one is heard.
    engine::Ref<GameViewController> self(this);
    drag.OnTweenOverActionOnce.AddListener([self](PGUIDrag&) {
        if (self) self->ReplayMoveHand();
    });
    drag.BackPosition();
}

void GameViewController::StartGame() {
    gameObject().SendMessage("AddIconsFun");
    for (auto& tool : scribTools) {
        ScribbleTool* st = tool.get();
        if (!st) continue;
        // Both ends are held by Ref: a completion that arrives after the view or the tool has gone
        // sends nothing.
        engine::Ref<SceneObject> self(&gameObject());
        engine::Ref<SceneObject> toolObj(&st->gameObject());
        st->OnCheckComplete.AddListener([self, toolObj] {
            if (self && toolObj) self->SendMessage("PaintComplete", engine::Value(toolObj->transform()));
        });
    }
    // The liquid layer; the decorating and eating templates are loaded by those parts.
    if (!engine::Resources::Load<engine::Template>("ColorPic")) engine::Log::Error("Level1: no \"ColorPic\" template");
    if (stage == Phase::eat) {
        gameObject().SendMessage("EatingScence");
        return;
    }
    if (stage == Phase::begin) StartMake();
}

void GameViewController::StartMake() {
    if (!bg || !moulds) return;
    Transform& b = bg->transform();
    b.setLocalScale(Vec3{1.5f, 1.5f, 1.5f});
    TW::Scale(b, 1.f, 1.f).SetOwner(*this).OnComplete([this] {
        TW::Jump(moulds->transform(), Vec3{0, 0, 0}, 1.f, 1, 0.6f).SetOwner(*this).OnComplete([this] {
            Sfx("proj/4", 0.8f);
            Transform& m = moulds->transform();
            // Child 0 is passed over. The others grow and start bobbing one after another, 0.2 s
            // for child 1, 0.4 s for child 2, and the yoyo runs without end between the resting
            // height and 10 above it.
            for (int i = 1; i < m.childCount(); ++i) {
                Transform& btn = *m.GetChild(i);
                const float d = 0.2f * static_cast<float>(i);
                TW::Scale(btn, 1.f, 0.6f).SetDelay(d);
                TW::LocalMoveY(btn, btn.localPosition().y + 10.f, 0.8f)
                    .SetDelay(d)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::Linear);
            }
        });
    });
}

}  // namespace Level1
