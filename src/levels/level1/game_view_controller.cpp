#include "src/levels/level1/game_view_controller.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/bridge/ad_type.h"
#include "src/bridge/ads/ads_manager.h"
#include "src/core/audio_manager.h"
#include "src/levels/level1/layer_clip.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/progress_indicator.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace Level1 {

using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;
namespace TW = engine::Tweens;

namespace {

SceneObject* ChildAt(SceneObject* o, int i) {
    if (!o || i < 0 || i >= o->transform().childCount()) return nullptr;
    return &o->transform().GetChild(i)->gameObject();
}

Vec3 Pos(SceneObject* o) { return o ? o->transform().position() : Vec3{}; }

void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

template <class C>
C* Comp(SceneObject* o) {
    return o ? o->GetComponent<C>() : nullptr;
}

template <class C>
void Enable(SceneObject* o, bool on) {
    if (C* c = Comp<C>(o)) c->setEnabled(on);
}

int IdOf(const std::string& name) {
    try {
        return std::stoi(name);
    } catch (...) {
        return 0;
    }
}

void Drag(SceneObject* o, float drag) {
    if (!o) return;
    for (int i = 0; i < o->transform().childCount(); ++i)
        if (auto* rb = ChildAt(o, i)->GetComponent<engine::Rigidbody2D>()) rb->setDrag(drag);
}

void Kinematic(SceneObject* o, bool kinematic) {
    if (!o) return;
    for (auto* rb : o->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        rb->setIsKinematic(kinematic);
        if (kinematic) {
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0.f);
        }
    }
}

void SetLayerOfChildren(SceneObject* o, const std::string& layer) {
    if (!o) return;
    for (int i = 0; i < o->transform().childCount(); ++i)
        if (auto* sr = ChildAt(o, i)->GetComponent<engine::SpriteRenderer>()) sr->setSortingLayerName(layer);
}

}  // namespace

// ---- set-up ----

void GameViewController::Messages(engine::MessageTable& t) {
    t.on("PaintComplete", &GameViewController::PaintComplete);
}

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
    if (!make || !fruitPiece || !bowl || !mixer || !targetmould || !tools)
        engine::Log::Error("Level1: the scene lacks one of its making objects");
}

float GameViewController::FillLevel(const std::string& m) {
    if (m == "2") return 1.25f;
    if (m == "3") return 0.75f;
    return 0.95f;
}

SceneObject* GameViewController::currentFruit() const {
    if (lnum < 0 || lnum >= static_cast<int>(l.size())) return nullptr;
    return l[static_cast<size_t>(lnum)].get();
}

int GameViewController::currentId() const {
    SceneObject* f = currentFruit();
    return f ? IdOf(f->name()) : 0;
}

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

void GameViewController::Part(int index, Vec3 pos, const std::string& sound) {
    engine::ParticleSystem* ps = nullptr;
    if (index >= 0 && index < static_cast<int>(extraParts.size())) ps = extraParts[static_cast<size_t>(index)].get();
    ActiveParticleShow(ps, pos, sound);
}

void GameViewController::Later(float seconds, std::function<void()> fn) {
    StartCoroutine(DelayCallBack(seconds, std::move(fn)));
}

void GameViewController::PaintComplete(SceneObject&) {}

void GameViewController::StartGame() {
    gameObject().SendMessage("AddIconsFun");
    for (auto& tool : scribTools) {
        ScribbleTool* st = tool.get();
        if (!st) continue;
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

// ---- mould and fruit choice ----

void GameViewController::ChoseIceShape(engine::Button& b) {
    Transform& m = moulds->transform();
    for (int i = 1; i < m.childCount(); ++i)
        if (auto* btn = m.GetChild(i)->gameObject().GetComponent<engine::Button>()) btn->setEnabled(false);
    b.setEnabled(false);
    if (m.childCount() > 0) TW::Scale(*m.GetChild(0), 0.f, 0.5f);
    for (int i = 1; i < m.childCount(); ++i)
        if (m.GetChild(i)->gameObject().name() != b.gameObject().name()) TW::Scale(*m.GetChild(i), 0.f, 0.3f);
    mouldname = b.gameObject().name();
    Part(2, b.transform().position(), "often/number1");
    engine::Ref<SceneObject> bo(&b.gameObject());
    Shake(&b.gameObject(), [this, bo] {
        if (bo) TW::Scale(bo->transform(), 0.f, 0.3f);
        Sfx("proj/5", 0.4f);
        auto* shelf = dynamic_cast<engine::RectTransform*>(&fruitShelf->transform());
        if (!shelf) return;
        TW::AnchorPosY(*shelf, 50.f, 0.8f).SetDelay(0.3f).SetOwner(*this).OnComplete([this] {
            Transform& mm = moulds->transform();
            for (int i = 0; i < mm.childCount(); ++i) TW::Kill(*mm.GetChild(i));
            moulds->SetActive(false);
            SceneObject* row = Child(fruitShelf.get(), "1");
            if (!row) return;
            for (int i = 0; i < row->transform().childCount(); ++i) {
                SceneObject* item = ChildAt(row, i);
                auto* touch = item->GetComponent<UITouchScale>();
                if (!touch) continue;
                touch->onTouchClick.RemoveAllListeners();
                engine::Ref<SceneObject> ref(item);
                engine::Ref<GameViewController> self(this);
                touch->onTouchClick.AddListener([self, ref] {
                    if (self && ref) self->FruitsShlefListener(*ref);
                });
            }
        });
    }, 0.1f, 0.8f);
}

void GameViewController::FruitsShlefListener(SceneObject& t) {
    engine::Log::Info("Chose");
    const int id = IdOf(t.name());
    if (!t.transform().Find("chose")) {
        if (soundtime >= 4) soundtime = 1;
        Sfx("proj/fruit_choose" + std::to_string(soundtime));
        if (id >= 1 && id <= 8) Sfx("kid/" + fruitname[static_cast<size_t>(id - 1)], 0.3f);
        soundtime += 1;
        if (SceneObject* nike = Child(uiController.get(), "NikeIcon")) {
            SceneObject& tick = engine::Instantiate(*nike, &t.transform(), false);
            tick.SetActive(true);
            tick.transform().setLocalEulerAngles(Vec3{0, 0, 0});
            tick.transform().setLocalScale(Vec3{1, 1, 1});
            tick.transform().setLocalPosition(Vec3{60, -60, 0});
            tick.setName("chose");
        }
        Part(3, t.transform().position());
        l.emplace_back(&t);
        if (l.size() > 4) {
            if (SceneObject* first = l.front().get())
                if (SceneObject* tick = ChildAt(first, 0)) engine::DestroyImmediate(tick);
            l.erase(l.begin());
        }
        TW::Jump(t.transform(), t.transform().position(), 0.3f, 1, 0.5f);
        NextStep(0.f, [this] {
            TW::MoveY(fruitShelf->transform(), 10.f, 0.8f)
                .SetEase(engine::Ease::InBack)
                .SetOwner(*this)
                .OnComplete([this] {
                    lnum = 0;
                    DoCut();
                });
        });
        return;
    }
    if (SceneObject* tick = ChildAt(&t, 0)) engine::DestroyImmediate(tick);
    std::erase_if(l, [&t](const engine::Ref<SceneObject>& r) { return r.get() == &t || !r; });
    if (l.empty()) ClearNextBtn();
}

// ---- fruit preparation ----

void GameViewController::DoCut() {
    SceneObject* fo = fruitObject();
    const int id = currentId();
    if (!fo) return;
    // The bowl's bottom catches whatever falls in, scoops and berries included.
    Enable<engine::Collider2D>(Child(bowl.get(), "Front"), true);
    if (id >= 1 && id <= 4) {
        Sfx("proj/banner_in");
        TW::MoveX(board->transform(), 0.f, 0.5f);
        Sfx("proj/Fruit_in", 0.5f);
        TW::Jump(fo->transform(), Vec3{0, -1.04f, 0}, 1.f, 1, 0.6f).SetDelay(0.5f).SetOwner(*this).OnComplete([this, id] {
            if (id == 4) {
                ShowClickHand(Vec3{0, -1.54f, 0});
                Show(Child(tools.get(), "BananaButton"), true);
            } else {
                KnifeIn();
            }
        });
    } else if (id == 5 || id == 6) {
        TW::Jump(fo->transform(), Vec3{-0.9f, -1.04f, 0}, 1.f, 1, 0.6f).SetOwner(*this).OnComplete([this] {
            Sfx("often/tool_in");
            TW::Jump(bowl->transform(), Vec3{1.82f, -0.42f, 0}, 1.f, 1, 0.6f);
            TW::LocalJump(spoon->transform(), Vec3{174, 174, 0}, 1.f, 1, 0.6f).SetOwner(*this).OnComplete([this] {
                TW::Rotate(spoon->transform(), Vec3{0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360)
                    .SetOwner(*this)
                    .OnComplete([this] {
                        spoon->transform().setLocalEulerAngles(Vec3{0, 0, 0});
                        ShowMoveHand(Pos(spoon.get()), Pos(fruitObject()), 0.6f);
                        Enable<PGUIDrag>(spoon.get(), true);
                        Sfx("proj/8");
                    });
            });
        });
    } else if (id == 7 || id == 8) {
        Sfx("often/tool_in");
        TW::Jump(bowl->transform(), Vec3{0, -1.39f, 0}, 1.f, 1, 0.6f);
        TW::Jump(fo->transform(), Vec3{0, 1.9f, 0}, 1.f, 1, 0.6f).SetOwner(*this).OnComplete([this] {
            SceneObject* f = fruitObject();
            ShowClickHand(Pos(f));
            Enable<SpriteTouch>(f, true);
            Sfx("proj/7");
        });
    }
}

void GameViewController::KnifeIn() {
    Sfx("often/tool_in");
    TW::Move(knife->transform(), Vec3{1.64f, 1.58f, 0}, 0.6f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.6f)
        .SetOwner(*this)
        .OnComplete([this] {
            SceneObject* fo = fruitObject();
            if (!fo) return;
            for (auto* sr : fo->GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (sr->sortingLayerName() == "UI") TW::Scale(sr->transform(), 1.f, 0.5f);
            Sfx("proj/6");
            ShowMoveHand(Pos(knife.get()), Pos(fo), 0.6f);
            Enable<PGUIDrag>(knife.get(), true);
        });
}

void GameViewController::BananaPeel(SceneObject& button) {
    button.SetActive(false);
    HideClickHand();
    SceneObject* peel = ChildAt(fruitObject(), 0);
    if (!peel) return;
    engine::Ref<SceneObject> pr(peel);
    TW::Jump(peel->transform(), Vec3{-7, 0, 0}, 1.f, 1, 0.6f).SetOwner(*this).OnComplete([this, pr] {
        PlayAwardVo(false);
        if (pr) engine::DestroyImmediate(pr.get());
        KnifeIn();
    });
}

void GameViewController::KnifeListener(CollisionTriggerTool& s) {
    HideMoveHand();
    SceneObject* fo = fruitObject();
    engine::Collider2D* hovered = s.currentCollider();
    // The target may have been removed since the report: nothing to cut then.
    if (!fo || !hovered || hovered->gameObject().name() != fo->name()) return;
    const int ch = fo->transform().childCount();
    SceneObject* slice = ChildAt(fo, ch - cuttimes);
    if (!slice || slice->transform().childCount() == 0) return;
    SceneObject* line = ChildAt(slice, 0);
    const Vec3 pos = Pos(line);
    for (int i = 0; i < ch - cuttimes; ++i)
        if (auto* sr = ChildAt(fo, i)->GetComponent<engine::SpriteRenderer>()) sr->setSortingLayerName("UI");
    if (auto* sr = slice->GetComponent<engine::SpriteRenderer>()) sr->setSortingLayerName("Default");
    s.SetDragEnable(false);
    engine::Ref<SceneObject> sl(slice), ln(line);
    engine::Ref<CollisionTriggerTool> tool(&s);
    TW::Move(knife->transform(), pos + Vec3{0, 1, 0}, 0.2f).SetOwner(*this).OnComplete([this, sl, ln, tool, pos, ch] {
        Sfx("proj/cut");
        Part(10, pos);
        TW::Move(knife->transform(), pos - Vec3{0, 0.5f, 0}, 0.3f).SetOwner(*this).OnComplete([this, sl, ln, tool, ch] {
            if (ln) TW::Scale(ln->transform(), 0.f, 0.5f);
            if (!sl) return;
            TW::Rotate(sl->transform(), Vec3{0, 0, -10}, 0.5f);
            const float dx = engine::Random::Range(0.1f, 0.3f);
            TW::MoveX(sl->transform(), sl->transform().position().x + dx, 0.4f).SetOwner(*this).OnComplete([this, tool, ch] {
                cuttimes += 1;
                SceneObject* fo2 = fruitObject();
                if (cuttimes == ch) {
                    PlayAwardVo(false);
                    TW::LocalMove(knife->transform(), Vec3{613, 168, 0}, 0.6f);
                    TW::MoveX(board->transform(), -0.9f, 0.5f);
                    if (fo2) TW::MoveX(fo2->transform(), -0.9f, 0.5f);
                    TW::Jump(bowl->transform(), Vec3{1.82f, -0.42f, 0}, 1.f, 1, 0.4f)
                        .SetDelay(0.5f)
                        .SetOwner(*this)
                        .OnComplete([this] {
                            SceneObject* f = fruitObject();
                            Enable<PGUIDrag>(knife.get(), false);
                            ShowMoveHand(Pos(f), Pos(bowl.get()), 0.6f);
                            Enable<SpriteDrag>(f, true);
                            Enable<engine::Collider2D>(f, true);
                        });
                } else {
                    if (tool) {
                        if (PGUIDrag* d = tool->drager()) d->BackPosition();
                        tool->SetDragEnable(true);
                    }
                    SetLayerOfChildren(fo2, "Default");
                }
            });
        });
    });
}

void GameViewController::DragToBowl(SpriteDragHoverListener& s) {
    HideMoveHand();
    s.setEnabled(false);
    if (SpriteDrag* d = s.dragger.get()) d->setEnabled(false);
    Sfx("proj/banner_out");
    TW::MoveX(board->transform(), -7.f, 0.5f);
    SceneObject* fo = fruitObject();
    SceneObject* top = Child(bowl.get(), "Top");
    if (!fo) return;
    const bool last = static_cast<int>(l.size()) == lnum + 1;
    engine::Ref<SceneObject> fr(fo), holder(bowlChild());
    TW::Move(fo->transform(), Pos(top) + Vec3{0.1f, 0.5f, 0}, 0.5f).SetOwner(*this).OnComplete([this, fr, holder] {
        Enable<engine::Collider2D>(Child(bowl.get(), "Front"), true);
        if (!fr || !holder) return;
        // The fruit's own drag area would hold the falling slices apart.
        Enable<engine::Collider2D>(fr.get(), false);
        for (auto* pc : fr->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
            SceneObject& piece = pc->gameObject();
            if (!piece.GetComponent<engine::Rigidbody2D>()) piece.AddComponent<engine::Rigidbody2D>();
            piece.transform().SetParent(&holder->transform(), true);
        }
        Drag(holder.get(), 0.5f);
    });
    // The pieces ride along in the bowl as it leaves (a moved collider does not carry
    // the bodies resting on it).
    auto settle = [holder] { Kinematic(holder.get(), true); };
    if (last) {
        PlayAwardVo(false);
        TW::MoveX(bowl->transform(), 7.f, 1.f).SetDelay(1.f).SetOwner(*this).OnStart(settle).OnComplete([this, holder] {
            Show(holder.get(), false);
            NextStep(0.f, [this] { ShowMixer(); });
        });
        return;
    }
    cuttimes = 1;
    lnum += 1;
    TW::MoveX(bowl->transform(), 7.f, 1.f).SetDelay(1.f).SetOwner(*this).OnStart(settle).OnComplete([this, holder] {
        PlayAwardVo(false);
        Show(holder.get(), false);
        if (auto* k = Comp<CollisionTriggerTool>(knife.get())) k->SetDragEnable(true);
        if (auto* img = Comp<engine::UIImage>(knife.get())) img->setRaycastTarget(true);
        DoCut();
    });
}

void GameViewController::SpoonListener(CollisionTriggerTool& t) {
    SceneObject* fo = fruitObject();
    if (!fo) return;
    const int holes = fo->transform().childCount() - 1;
    HideMoveHand();
    t.SetDragEnable(false);
    spoonnum += 1;
    engine::Ref<CollisionTriggerTool> tool(&t);
    Transform& sp = spoon->transform();
    TW::LocalMove(sp, Vec3{-30, -36, 0}, 0.3f).SetOwner(*this).OnComplete([this, tool, holes] {
        Transform& sp1 = spoon->transform();
        TW::Rotate(sp1, Vec3{0, 0, 42}, 0.3f).SetOwner(*this).OnComplete([this, tool, holes] {
            Sfx("proj/scoop");
            TW::Rotate(spoon->transform(), Vec3{0, 0, 0}, 0.5f).SetOwner(*this).OnComplete([this, tool, holes] {
                if (spoonnum > holes) return;
                SceneObject* f = fruitObject();
                SceneObject* hole = ChildAt(f, spoonnum);
                Part(8, Pos(hole));
                Show(hole, true);
                SceneObject* flesh = ChildAt(spoon.get(), 0);
                auto* fleshSr = Comp<engine::SpriteRenderer>(ChildAt(f, 0));
                if (auto* img = Comp<engine::UIImage>(flesh); img && fleshSr) img->setSprite(fleshSr->sprite);
                Show(flesh, true);
                TW::LocalJump(spoon->transform(), Vec3{214, 118, 0}, 2.f, 1, 0.5f).SetOwner(*this).OnComplete([this, tool, holes] {
                    TW::Rotate(spoon->transform(), Vec3{0, 0, 30}, 0.3f).SetOwner(*this).OnComplete([this, tool, holes] {
                        Show(ChildAt(spoon.get(), 0), false);
                        Show(ChildAt(bowlChild(), spoonnum - 1), true);
                        if (tool)
                            if (PGUIDrag* d = tool->drager()) d->BackPosition();
                        PlayAwardVo(false);
                        TW::Rotate(spoon->transform(), Vec3{0, 0, 0}, 0.3f).SetOwner(*this).OnComplete([this, tool, holes] {
                            if (spoonnum == holes) {
                                TW::MoveX(spoon->transform(), 7.f, 0.6f).SetEase(engine::Ease::InBack).SetDelay(0.2f);
                                engine::ParticleSystem* p15 = extraParts.size() > 15 ? extraParts[15].get() : nullptr;
                                ItemScaleChange(bowl.get(), p15, 0.05f, false);
                                Drag(bowlChild(), 0.5f);
                                if (SceneObject* f2 = fruitObject()) TW::MoveX(f2->transform(), -7.f, 0.3f);
                                engine::Ref<SceneObject> holder(bowlChild());
                                TW::MoveX(bowl->transform(), 7.f, 1.f)
                                    .SetDelay(0.4f)
                                    .SetOwner(*this)
                                    .OnStart([holder] { Kinematic(holder.get(), true); })
                                    .OnComplete([this, tool] {
                                    spoonnum = 0;
                                    if (auto* img = Comp<engine::UIImage>(spoon.get())) img->setRaycastTarget(true);
                                    if (tool) tool->SetDragEnable(true);
                                    FruitHandOver();
                                });
                            } else {
                                Part(15, Pos(bowl.get()));
                                if (tool) tool->SetDragEnable(true);
                            }
                        });
                    });
                });
            });
        });
    });
}

void GameViewController::TapToDropFruit(SpriteTouch& s) {
    HideClickHand();
    s.setEnabled(false);
    Transform& t = s.transform();
    TW::ShakeRotation(t, 0.6f, Vec3{0, 0, -90}, 5, 90.f, true);
    engine::Ref<SpriteTouch> touch(&s);
    TW::PunchScale(t, Vec3{-0.3f, -0.3f, -0.3f}, 0.6f, 10, 1.f).SetOwner(*this).OnComplete([this, touch] {
        if (!touch) return;
        Part(9, touch->transform().position(), "proj/shake");
        SceneObject* holder = bowlChild();
        Show(ChildAt(holder, tapCount), true);
        Show(ChildAt(holder, tapCount + 1), true);
        tapCount += 2;
        if (tapCount == 2) {
            touch->setEnabled(true);
            ShowClickHand(Pos(fruitObject()));
        } else if (tapCount == 4) {
            Drag(holder, 0.5f);
            engine::Ref<SceneObject> fr(fruitObject());
            Later(0.6f, [fr] {
                if (!fr) return;
                TW::Rotate(fr->transform(), Vec3{0, 0, -360}, 0.4f, engine::RotateMode::FastBeyond360);
                TW::Jump(fr->transform(), Vec3{-7, 0, 0}, 2.f, 1, 1.f);
            });
            PlayAwardVo(false);
            engine::Ref<SceneObject> held(holder);
            TW::MoveX(bowl->transform(), 7.f, 1.f)
                .SetDelay(1.f)
                .SetOwner(*this)
                .OnStart([held] { Kinematic(held.get(), true); })
                .OnComplete([this] {
                tapCount = 0;
                FruitHandOver();
            });
        }
    });
}

void GameViewController::FruitHandOver() {
    Show(bowlChild(), false);
    if (static_cast<int>(l.size()) == lnum + 1) {
        NextStep(0.f, [this] { ShowMixer(); });
        return;
    }
    lnum += 1;
    DoCut();
}

// ---- blending ----

void GameViewController::ShowMixer() {
    SceneObject* front = Child(mixer.get(), "Front");
    SceneObject* content = Child(mixer.get(), "Content");
    if (front && front->transform().childCount() == 0) {
        engine::Log::Info("adsssssss");
        ++adsAsked;
        AdsManager::Instance().ShowAds(AdType::AdTypeInterstitialAds);
        lnum = 0;
        Show(bowlChild(), true);
        Show(board.get(), false);
        for (size_t i = 0; i < l.size(); ++i)
            if (auto* sr = Comp<engine::SpriteRenderer>(ChildAt(content, static_cast<int>(i))); sr && l[i])
                sr->sprite = LoadATexture("level1/liquid/mix_1_" + l[i]->name());
    }
    if (auto* sr = Comp<engine::SpriteRenderer>(front)) sr->setSortingOrder(-11);
    Sfx("often/tool_in");
    TW::MoveX(mixer->transform(), 0.f, 0.6f).SetEase(engine::Ease::InOutBack).SetOwner(*this).OnComplete([this] {
        SceneObject* lid = Child(mixer.get(), "Gaizi");
        ShowClickHand(Pos(lid));
        Enable<SpriteTouch>(lid, true);
    });
}

void GameViewController::openLid(SpriteTouch& s) {
    HideClickHand();
    s.setEnabled(false);
    Transform& lid = s.transform();
    TW::Jump(lid, lid.position() + Vec3{-7, 0, 0}, 2.f, 1, 0.5f).SetOwner(*this).OnComplete([this] {
        Kinematic(bowlChild(), true);
        BowlToMixer();
    });
}

void GameViewController::BowlToMixer() {
    Show(bowlChild(), true);
    Sfx("often/tool_in");
    TW::MoveX(bowl->transform(), 1.5f, 0.4f).SetEase(engine::Ease::InOutBack).SetOwner(*this).OnComplete([this] {
        ShowMoveHand(Pos(bowl.get()), Pos(mixer.get()), 0.6f);
        Sfx("proj/9");
        Enable<SpriteDragHoverListener>(bowl.get(), true);
        Enable<SpriteDrag>(bowl.get(), true);
    });
    TW::MoveX(mixer->transform(), -1.4f, 0.4f).SetEase(engine::Ease::InOutBack);
}

void GameViewController::OnBowlHover(SpriteDragHoverListener& s) {
    HideMoveHand();
    s.setEnabled(false);
    engine::Ref<SpriteDrag> drag(s.dragger);
    if (drag) drag->PauseDragState();
    TW::Move(bowl->transform(), Vec3{-0.4f, 3.52f, 0}, 0.3f).SetOwner(*this).OnComplete([this, drag] {
        SceneObject* front = Child(mixer.get(), "Front");
        if (auto* sr = Comp<engine::SpriteRenderer>(front)) sr->setSortingOrder(11);
        SceneObject* holder = bowlChild();
        Kinematic(holder, false);
        if (holder && front) holder->transform().SetParent(&front->transform(), true);
        TW::Rotate(bowl->transform(), Vec3{0, 0, 90}, 0.4f).SetOwner(*this).OnComplete([this, drag] {
            Sfx("proj/fruit_pour");
            TW::Rotate(bowl->transform(), Vec3{0, 0, 0}, 0.4f).SetDelay(1.3f).SetOwner(*this).OnComplete([this, drag] {
                if (drag) {
                    drag->EndDragAndBackPosition();
                    drag->setEnabled(false);
                }
                if (auto* p = Comp<engine::ParticleSystem>(Child(mixer.get(), "Part1"))) p->Play();
                Sfx("Magic/19.flower");
                TW::Move(bowl->transform(), Vec3{7, -0.2f, 0}, 0.6f)
                    .SetEase(engine::Ease::InBack)
                    .SetDelay(0.1f)
                    .SetOwner(*this)
                    .OnComplete([this] {
                        TW::MoveX(mixer->transform(), 0.f, 0.4f).SetOwner(*this).OnComplete([this] {
                            SceneObject* lid = Child(mixer.get(), "Gaizi");
                            if (!lid) return;
                            TW::LocalJump(lid->transform(), Vec3{-0.01f, 2.452f, 0}, 2.f, 1, 0.4f)
                                .SetOwner(*this)
                                .OnComplete([this] {
                                    SceneObject* button = Child(mixer.get(), "Button");
                                    ShowClickHand(Pos(button));
                                    Sfx("proj/10");
                                    Enable<SpriteTouch>(button, true);
                                });
                        });
                    });
            });
        });
    });
}

void GameViewController::OnTapMixerButton(SpriteTouch& s) {
    HideClickHand();
    Sfx("often/button");
    s.setEnabled(false);
    SceneObject* f = currentFruit();
    if (!f) return;
    const std::string name = f->name();
    Show(Child(mixer.get(), "Quan"), true);
    if (SceneObject* mask = Child(mixer.get(), "Mask"))
        TW::LocalMoveY(mask->transform(), 0.074f, 4.f).SetEase(engine::Ease::InQuad);
    SceneObject* juice = ChildAt(Child(mixer.get(), "Content"), lnum);
    Show(juice, true);
    if (auto* sr = Comp<engine::SpriteRenderer>(juice)) TW::Fade(*sr, 1.f, 8.f).SetEase(engine::Ease::Linear);
    SceneObject* pieces = Child(Child(mixer.get(), "Front"), name);
    if (name > "4") Kinematic(pieces, true);
    if (pieces)
        for (int i = 0; i < pieces->transform().childCount(); ++i)
            if (auto* sr = Comp<engine::SpriteRenderer>(ChildAt(pieces, i))) TW::Fade(*sr, 0.f, 8.f);
    AudioManager::Instance().PlayMusic("proj/machine", 1.f, true, false);
    TW::ShakeScale(mixer->transform(), 8.f, 0.1f, 5, 50.f, false).SetOwner(*this).OnComplete([this, name] {
        Sfx("often/magic1");
        Show(Child(mixer.get(), "Quan"), false);
        if (auto* p = Comp<engine::ParticleSystem>(Child(mixer.get(), "Part1"))) p->Play();
        AudioManager::Instance().StopMusicByPath("proj/machine");
        Show(Child(Child(mixer.get(), "Front"), name), false);
        lnum += 1;
        NextStep(0.f, [this] {
            if (lnum == static_cast<int>(l.size())) {
                CupToMould();
                return;
            }
            Show(ChildAt(Child(mixer.get(), "Content"), lnum - 1), false);
            mixer->transform().setPosition(Vec3{-7, 0, 0});
            ShowMixer();
        });
    });
}

// ---- pouring ----

void GameViewController::CupToMould() {
    if (SceneObject* desk = Child(Child(bg.get(), "Bg1"), "desk")) TW::LocalMoveY(desk->transform(), -3.68f, 0.1f);
    Show(mixer.get(), false);
    Show(chosenMould(), true);
    TW::MoveX(targetmould->transform(), 0.f, 0.4f).SetDelay(0.5f);
    for (size_t i = 0; i < l.size() && i < cups.size(); ++i) {
        SceneObject* cup = cups[i].get();
        if (!cup || !l[i]) continue;
        const std::string id = l[i]->name();
        cup->setName("Cup" + id);
        struct P { const char* child; const char* pic; };
        for (P p : {P{"Flow", "level1/liquid/mix_5_"}, P{"J1", "level1/liquid/mix_1_"}, P{"J2", "level1/liquid/mix_2_"}})
            if (auto* img = Comp<engine::UIImage>(Child(cup, p.child))) img->setSprite(LoadATexture(p.pic + id));
        const float d = 0.2f * static_cast<float>(i);
        Sfx("often/tool_in", d);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&cup->transform()))
            TW::AnchorPosX(*rt, posx[i], 0.4f).SetDelay(d);
    }
    Later(0.5f * static_cast<float>(l.size()), [this] {
        Sfx("proj/11");
        SceneObject* cup0 = cups.empty() ? nullptr : cups[0].get();
        ShowMoveHand(Pos(cup0), Pos(Child(chosenMould(), "2")), 0.6f);
    });
}

void GameViewController::CupHover(CollisionTriggerTool& c) {
    engine::Collider2D* col = c.currentCollider();
    if (!col) return;  // the cavity left the cup's targets since the report
    SceneObject& cavity = col->gameObject();
    Transform* popT = cavity.transform().parent();
    SceneObject* color = popT ? Child(&popT->gameObject(), "Color") : nullptr;
    SceneObject* cup = &c.gameObject();
    SceneObject* flow = Child(cup, "Flow");
    SceneObject* drops = Child(cup, "Part");
    const std::string& cupName = cup->name();
    const std::string id = cupName.size() > 3 ? cupName.substr(3, 1) : std::string("1");
    if (!color) return;
    if (flow && !flow->activeSelf()) {
        Sfx("proj/juice");
        HideMoveHand();
        Show(flow, true);
        Show(drops, true);
        if (auto* ps = Comp<engine::ParticleSystem>(drops)) ps->Play();
        checkname = cavity.name();
        auto tpl = engine::Resources::Load<engine::Template>("ColorPic");
        if (!tpl) return;
        SceneObject& layer = engine::Instantiate(*tpl, &color->transform(), false);
        layer.transform().setPosition(color->transform().position());
        layer.transform().setLocalEulerAngles(Vec3{0, 0, 0});
        layer.transform().SetAsFirstSibling();
        layer.setName(id);
        auto* sr = layer.GetComponent<engine::SpriteRenderer>();
        LayerClip& clip = layer.AddComponent<LayerClip>();
        clip.origin = color->transform().position();
        const int layers = color->transform().childCount();
        if (layers > 1)
            if (auto* prev = Comp<LayerClip>(ChildAt(color, 1))) clip.rect = prev->rect;
        if (sr) {
            sr->sprite = LoadATexture("level1/liquid/mix_3_" + id + "_" + mouldname);
            if (mat) sr->setSharedMaterial(engine::Material::Copy(*mat));
            clip.material = sr->sharedMaterial();
            sr->setSortingOrder(-layers - 3);
        }
        clip.Apply();
        tishen = &layer;
        ishover = true;
    }
    if (cavity.name() != checkname) {
        Show(flow, false);
        if (auto* ps = Comp<engine::ParticleSystem>(drops)) ps->Stop();
        ishover = false;
        return;
    }
    if (!ishover || !tishen) return;
    LayerClip* clip = tishen->GetComponent<LayerClip>();
    if (!clip) return;
    clip->rect.w += 0.02f;
    clip->Apply();
    if (!(clip->rect.w > FillLevel(mouldname))) return;

    ishover = false;
    Cupcount += 1;
    auto* cavSr = cavity.GetComponent<engine::SpriteRenderer>();
    if (cavSr) cavSr->sprite = LoadATexture("level1/liquid/mix_4_" + id);
    c.SetDragEnable(false);
    Show(drops, false);
    // The stream stops with the pour (it stayed on the cup as it flew back).
    Show(flow, false);
    for (auto& cr : cups)
        if (auto* tool = Comp<CollisionTriggerTool>(cr.get())) tool->RemoveTargetCollider(col, nullptr, false);
    engine::Ref<SceneObject> cav(&cavity);
    engine::Ref<CollisionTriggerTool> tool(&c);
    auto done = [this, cav, tool] {
        ActiveParticleShow(tool_small.get(), Pos(cav.get()), "");
        Sfx("proj/star_juice");
        if (tool) {
            if (PGUIDrag* d = tool->drager()) d->BackPosition();
            tool->SetDragEnable(true);
            tool->transform().setLocalEulerAngles(Vec3{0, 0, 0});
        }
        if (Cupcount == 3) {
            PlayAwardVo(false);
            MouldingFinish();
        } else {
            SceneObject* cup0 = cups.empty() ? nullptr : cups[0].get();
            ShowMoveHand(Pos(cup0), Pos(Child(chosenMould(), "1")), 0.6f);
        }
    };
    if (cavSr) TW::Fade(*cavSr, 1.f, 0.4f).SetOwner(*this).OnComplete(done);
    else done();
}

void GameViewController::CupOutHover(CollisionTriggerTool& c) {
    SceneObject* flow = Child(&c.gameObject(), "Flow");
    if (!flow || !flow->activeSelf()) return;
    Show(flow, false);
    Show(Child(&c.gameObject(), "Part"), false);
    ishover = false;
}

void GameViewController::MouldingFinish() {
    for (size_t i = 0; i < cups.size(); ++i)
        if (SceneObject* cup = cups[i].get())
            TW::MoveY(cup->transform(), 7.f, 0.6f).SetDelay(0.2f * static_cast<float>(i));
    Sfx("often/tool_in", 0.9f);
    SceneObject* lid = Child(targetmould.get(), "Lid");
    if (!lid) return;
    engine::Ref<SceneObject> lr(lid);
    TW::LocalMoveX(lid->transform(), -0.052f, 0.6f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.9f)
        .SetOwner(*this)
        .OnComplete([this, lr] { ShowClickHand(Pos(lr.get())); });
}

// ---- lid, sticks, freezer ----

void GameViewController::TapLid(SpriteTouch& s) {
    HideClickHand();
    s.setEnabled(false);
    Enable<engine::BoxCollider2D>(&s.gameObject(), false);
    Sfx("proj/star_lid");
    engine::Ref<SceneObject> lid(&s.gameObject());
    TW::LocalMove(s.transform(), Vec3{-0.052f, 1.49f, 0}, 0.6f).SetOwner(*this).OnComplete([this, lid] {
        Part(12, Pos(lid.get()));
        if (SceneObject* m = chosenMould())
            for (auto* bc : m->GetComponentsInChildren<engine::BoxCollider2D>(true)) bc->setEnabled(true);
        Sfx("often/tool_in", 0.5f);
        SceneObject* s1 = Child(sticks.get(), "1");
        SceneObject* s2 = Child(sticks.get(), "2");
        SceneObject* s3 = Child(sticks.get(), "3");
        if (s1) TW::LocalMoveX(s1->transform(), 0.f, 0.6f).SetDelay(0.5f);
        if (s2) TW::LocalMoveX(s2->transform(), -1.57f, 0.6f).SetDelay(0.7f);
        if (s3)
            TW::LocalMoveX(s3->transform(), 1.57f, 0.6f).SetDelay(0.2f).SetOwner(*this).OnComplete([this] {
                ShowMoveHand(Pos(Child(sticks.get(), "1")), Pos(chosenMould()), 0.6f);
                Sfx("proj/12");
            });
    });
}

void GameViewController::OnStickHover(SpriteDragHoverListener& s) {
    SceneObject& st = s.gameObject();
    Enable<SpriteDrag>(&st, false);
    s.setEnabled(false);
    HideMoveHand();
    StickCounter += 1;
    const float x = st.name() == "2" ? -1.57f : st.name() == "3" ? 1.57f : 0.f;
    engine::Ref<SceneObject> sr(&st);
    TW::LocalMove(st.transform(), Vec3{x, 1.39f, 0}, 0.3f).SetOwner(*this).OnComplete([this, sr] {
        if (!sr) return;
        if (auto* r = sr->GetComponent<engine::SpriteRenderer>(); r && stickmask) r->setSharedMaterial(stickmask);
        Sfx("proj/stick");
        TW::LocalMoveY(sr->transform(), -0.7f, 0.5f).SetOwner(*this).OnComplete([this, sr] {
            Part(12, Pos(sr.get()), "Magic/place1");
            if (StickCounter != 3) return;
            PlayAwardVo(false);
            if (sticks && targetmould) sticks->transform().SetParent(&targetmould->transform(), true);
            NextStep(0.f, [this] { ShowIceMachine(); });
        });
    });
}

void GameViewController::ShowIceMachine() {
    gameObject().SendMessage("LoadBarTexture");
    if (SceneObject* desk = Child(Child(bg.get(), "Bg1"), "desk")) TW::LocalMoveY(desk->transform(), -2.6f, 0.1f);
    targetmould->transform().setPosition(Vec3{-7, 0, 0});
    Sfx("often/tool_in", 0.5f);
    TW::MoveX(iceMachine->transform(), 0.f, 0.6f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.5f)
        .SetOwner(*this)
        .OnComplete([this] {
            ShowClickHand(Pos(iceMachine.get()));
            Sfx("proj/13");
            Enable<SpriteTouch>(iceMachine.get(), true);
        });
}

void GameViewController::OnClickIceMachineButton(SpriteTouch& s) {
    s.setEnabled(false);
    Sfx("often/ovenopen");
    HideClickHand();
    SceneObject* d1 = Child(&s.gameObject(), "D1");
    SceneObject* d2 = Child(&s.gameObject(), "D2");
    SceneObject* fog = Child(&s.gameObject(), "Fog");
    auto* fogSr = Comp<engine::SpriteRenderer>(fog);
    engine::Ref<SpriteTouch> touch(&s);
    if (d1 && d1->activeSelf()) {
        Show(d1, false);
        Show(d2, true);
        if (fogSr && fogSr->color.a > 0.1f) {
            Unmould();
            return;
        }
        TW::Move(targetmould->transform(), Vec3{0, 0, 0}, 0.6f).SetOwner(*this).OnComplete([this] {
            ShowMoveHand(Pos(targetmould.get()), Pos(iceMachine.get()), 0.6f);
            Enable<engine::BoxCollider2D>(targetmould.get(), true);
            Enable<SpriteDrag>(targetmould.get(), true);
            Enable<SpriteDragHoverListener>(targetmould.get(), true);
        });
        return;
    }
    Show(d1, true);
    Show(d2, false);
    engine::ParticleSystem* p4 = extraParts.size() > 4 ? extraParts[4].get() : nullptr;
    if (p4) p4->Play();
    ShowIndicator("icemachine", 6.f, nullptr);
    if (!fogSr) return;
    engine::Ref<engine::ParticleSystem> p4r(p4);
    TW::Fade(*fogSr, 1.f, 6.f).SetOwner(*this).OnComplete([this, p4r, touch] {
        if (p4r) p4r->Stop();
        ShowClickHand(Pos(iceMachine.get()));
        if (touch) touch->setEnabled(true);
    });
}

void GameViewController::OnMouldHover(SpriteDragHoverListener& s) {
    if (SpriteDrag* d = s.dragger.get()) d->setCanDrag(false);
    s.setEnabled(false);
    HideMoveHand();
    Transform& m = targetmould->transform();
    TW::Scale(m, 0.5f, 0.5f);
    TW::Move(m, Vec3{0.3f, -0.9f, 0}, 0.5f).SetOwner(*this).OnComplete([this] {
        Enable<engine::BoxCollider2D>(targetmould.get(), false);
        Enable<SpriteDrag>(targetmould.get(), false);
        Part(12, Pos(iceMachine.get()), "Magic/place1");
        ShowClickHand(Pos(iceMachine.get()));
        Enable<SpriteTouch>(iceMachine.get(), true);
    });
}

void GameViewController::ShowIndicator(const std::string& name, float lasttime, std::function<void()> action) {
    AudioManager::Instance().PlayMusic("proj/ice", 1.f, true, false);
    ProgressIndicator* ind = iceIndicator.get();
    if (!ind) {
        if (action) Later(lasttime, std::move(action));
        return;
    }
    ind->gameObject().SetActive(true);
    ind->transform().setLocalScale(Vec3{1, 1, 1});
    ind->setProgress(name, 0.f);
    ind->showProgress(name);
    ind->progressFromTo(0.f, 1.f, lasttime);
    SceneObject* mark = ind->mark.get();
    Show(ChildAt(mark, 0), true);
    engine::Ref<ProgressIndicator> ref(ind);
    auto finish = [this, ref, action = std::move(action)] {
        AudioManager::Instance().StopMusicByPath("proj/ice");
        Sfx("often/magic");
        if (ref) TW::Scale(ref->transform(), 0.f, 0.3f);
        if (action) action();
    };
    auto* rt = mark ? dynamic_cast<engine::RectTransform*>(&mark->transform()) : nullptr;
    if (rt) TW::AnchorPosX(*rt, 400.f, lasttime).SetOwner(*this).OnComplete(finish);
    else Later(lasttime, finish);
}

void GameViewController::Unmould() {
    Show(Child(iceMachine.get(), "Fog"), false);
    Show(Child(targetmould.get(), "Mask"), false);
    Show(Child(targetmould.get(), "Lid"), false);
    SceneObject* m = chosenMould();
    Show(Child(m, "Bottom"), false);
    Show(Child(m, "Up"), false);
    SceneObject* stickRoot = Child(targetmould.get(), "Sticks");
    if (!stickRoot) stickRoot = sticks.get();
    for (const char* n : {"1", "2", "3"})
        if (SceneObject* st = Child(stickRoot, n))
            if (SceneObject* pop = Child(m, n)) st->transform().SetParent(&pop->transform(), false);

    IcePops.clear();
    for (const char* n : {"1", "2", "3"}) {
        SceneObject* pop = Child(m, n);
        SceneObject* color = Child(pop, "Color");
        if (!color) continue;
        // The filled cavity stays with the mould.
        Show(ChildAt(pop, 0), false);
        TW::Scale(color->transform(), 0.5f, 0.1f);
        color->transform().setLocalEulerAngles(Vec3{0, 0, -180});
        color->transform().setLocalPosition(Vec3{0, 0, 0});
        Show(Child(pop, "Mouth"), false);
        IcePops.emplace_back(color);
        for (int i = 0; i < color->transform().childCount(); ++i) {
            SceneObject* layer = ChildAt(color, i);
            if (auto* sr = layer->GetComponent<engine::SpriteRenderer>())
                sr->sprite = LoadATexture("level1/solid/icepop_" + mouldname + "_" + layer->name());
            if (auto* clip = layer->GetComponent<LayerClip>()) {
                clip->rect = Vec4{clip->rect.x, -3.f, clip->rect.z, i == 0 ? 3.f : clip->rect.w};
                clip->Apply();
            }
        }
    }
    Later(1.8f, [this] {
        Show(Child(make.get(), "Tips"), true);
        BaseGameUIController* ui = levelUI();
        if (!ui || !ui->handClickTip || IcePops.empty() || !IcePops[0]) return;
        SceneObject& copy = engine::Instantiate(ui->handClickTip->gameObject(), &uiController->transform(), false);
        copy.transform().setPosition(Pos(IcePops[0].get()));
        copy.transform().setLocalEulerAngles(Vec3{0, 0, 0});
        copy.SetActive(true);
        handclone = &copy;
        auto seq = TW::NewSequence();
        for (int k : {1, 2, 0}) {
            if (k >= static_cast<int>(IcePops.size()) || !IcePops[static_cast<size_t>(k)]) continue;
            seq.Append(TW::Move(make->transform(), Vec3{0, 0, 0}, 1.f));
            seq.Append(TW::Move(copy.transform(), Pos(IcePops[static_cast<size_t>(k)].get()), 0.1f));
        }
        seq.SetLoops(-1, engine::LoopType::Restart).SetTarget(make->transform());
    });
    for (size_t k = 0; k < IcePops.size(); ++k) {
        if (!IcePops[k]) continue;
        Transform* popT = IcePops[k]->transform().parent();
        if (!popT) continue;
        SceneObject& pop = popT->gameObject();
        pop.transform().SetParent(&dec->transform(), false);
        pop.transform().setLocalScale(Vec3{1, 1, 1});
        pop.transform().setLocalPosition(Vec3{0, 0, 0});
        if (SceneObject* st = Child(&pop, std::to_string(k + 1))) {
            st->transform().setLocalScale(Vec3{0.5f, 0.5f, 0.5f});
            st->transform().setLocalPosition(Vec3{0, -0.6f, 0});
            if (auto* r = st->GetComponent<engine::SpriteRenderer>()) {
                r->setSortingLayerName("Default");
                r->setSortingOrder(2);
                if (auto* bgr = Comp<engine::SpriteRenderer>(bg.get())) r->setSharedMaterial(bgr->sharedMaterial());
            }
        }
        Part(7, Vec3{0, 0, 0}, "Magic/magic_door");
        Sfx("proj/14");
        const Vec3 to = mouldname == "3" ? icepoppos2[k] : icepoppos[k];
        TW::Move(pop.transform(), to, 0.6f);
        TW::Rotate(pop.transform(), Vec3{0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360)
            .SetDelay(1.4f)
            .SetOwner(*this)
            .OnComplete([this] {
                SceneObject* buttons = Child(tools.get(), "IcePopButtons");
                if (buttons && !buttons->activeSelf()) buttons->SetActive(true);
            });
    }
}

void GameViewController::ChoseOnePop(engine::Button& b) {
    if (SceneObject* tips = Child(make.get(), "Tips")) {
        engine::Ref<SceneObject> tr(tips);
        TW::Scale(tips->transform(), 0.f, 0.3f).OnComplete([tr] {
            if (tr) tr->SetActive(false);
        });
    }
    HideMoveHand();
    HideClickHand();
    Show(handclone.get(), false);
    // The looping pop hint has done its work.
    if (make) TW::Kill(make->transform());
    Part(12, b.transform().position(), "often/star");
    if (Transform* p = b.transform().parent()) p->gameObject().SetActive(false);
    popid = b.gameObject().name();
    const int chosen = IdOf(popid);
    for (size_t i = 0; i < IcePops.size(); ++i) {
        if (!IcePops[i]) continue;
        Transform* popT = IcePops[i]->transform().parent();
        if (!popT) continue;
        TW::Kill(*popT);
        if (static_cast<int>(i) + 1 == chosen) {
            TW::Jump(*popT, popT->position(), 0.5f, 1, 0.6f);
            TW::LocalMove(*popT, Vec3{0, 0, 0}, 0.6f).SetDelay(0.6f).SetOwner(*this).OnComplete([this] {
                NextStep(0.f, [this] { gameObject().SendMessage("StartDecorate"); });
            });
        } else {
            popT->gameObject().SetActive(false);
        }
    }
}

void GameViewController::ItemJumpIn(SceneObject& ob, Vec3 endpos) { TW::Jump(ob.transform(), endpos, 1.f, 1, 0.5f); }

}  // namespace Level1
