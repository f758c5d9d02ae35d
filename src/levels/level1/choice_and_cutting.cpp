// Level 1's first making steps: the mould, the fruits from the shelf, and each fruit
// prepared in turn (knife, the banana's peel, spoon, shaking by taps) into the bowl.
#include "src/levels/level1/game_view_controller.h"
#include "src/levels/level1/making_helpers.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace Level1 {

// ---- mould and fruit choice ----

void GameViewController::ChoseIceShape(engine::Button& b) {
    // Child 0 of the moulds is left out of both loops from 1 on and simply shrinks away; the
    // children after it carry the buttons. Switching the buttons off first keeps a second tap from
    // starting the sequence again while the tweens run.
    Transform& m = moulds->transform();
    for (int i = 1; i < m.childCount(); ++i)
        if (auto* btn = m.GetChild(i)->gameObject().GetComponent<engine::Button>()) btn->setEnabled(false);
    b.setEnabled(false);
    if (m.childCount() > 0) TW::Scale(*m.GetChild(0), 0.f, 0.5f);
    // The picked mould is recognised by its object name, so it stays full size here and shrinks
    // only after its shake. Mould names therefore have to differ from one another.
    for (int i = 1; i < m.childCount(); ++i)
        if (m.GetChild(i)->gameObject().name() != b.gameObject().name()) TW::Scale(*m.GetChild(i), 0.f, 0.3f);
    mouldname = b.gameObject().name();
    Part(2, b.transform().position(), "often/number1");
    // The shake callback runs later, so the button is held through a Ref and tested before use.
    engine::Ref<SceneObject> bo(&b.gameObject());
    Shake(&b.gameObject(), [this, bo] {
        if (bo) TW::Scale(bo->transform(), 0.f, 0.3f);
        Sfx("proj/5", 0.4f);
        auto* shelf = dynamic_cast<engine::RectTransform*>(&fruitShelf->transform());
        if (!shelf) return;
        TW::AnchorPosY(*shelf, 50.f, 0.8f).SetDelay(0.3f).SetOwner(*this).OnComplete([this] {
            Transform& mm = moulds->transform();
            // Tweens on the moulds are stopped before their parent is switched off, so none is
            // left running on a hidden object.
            for (int i = 0; i < mm.childCount(); ++i) TW::Kill(*mm.GetChild(i));
            moulds->SetActive(false);
            SceneObject* row = Child(fruitShelf.get(), "1");
            if (!row) return;
            for (int i = 0; i < row->transform().childCount(); ++i) {
                SceneObject* item = ChildAt(row, i);
                auto* touch = item->GetComponent<UITouchScale>();
                if (!touch) continue;
                // Taps are wired only once the shelf has arrived. Clearing the old listeners first
                // matters because a tap toggles the choice: two listeners on one item would choose
                // it and drop it again in the same tap.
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

void GameViewController::CloseShelf() {
    // The flag goes up before the row is looked up, so FruitsShlefListener refuses taps even when
    // there is no row to walk through.
    shelfClosed = true;
    SceneObject* row = Child(fruitShelf.get(), "1");
    if (!row) return;
    for (int i = 0; i < row->transform().childCount(); ++i)
        if (auto* touch = ChildAt(row, i)->GetComponent<UITouchScale>()) {
            touch->onTouchClick.RemoveAllListeners();
            touch->setEnabled(false);
        }
}

void GameViewController::FruitsShlefListener(SceneObject& t) {
    engine::Log::Info("Chose");
    if (shelfClosed) return;
    const int id = IdOf(t.name());
    // A child named "chose" is the only mark that a fruit is picked. Without it the tap picks the
    // fruit and returns early; with it the tap falls through to the unpicking at the end.
    if (!t.transform().Find("chose")) {
        // The sound number runs 1, 2, 3 and then wraps: after the third pick it stands at 4, which
        // is turned back to 1 before the name is built.
        if (soundtime >= 4) soundtime = 1;
        Sfx("proj/fruit_choose" + std::to_string(soundtime));
        // Ids count from 1 and fruitname from 0, so id 1 reads entry 0 and id 8 entry 7. The range
        // test guards the index.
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
        // The list keeps the fruits in the order they were tapped, which is also the order they
        // are prepared in. It holds four at most: with A, B, C, D chosen, tapping E makes five, so
        // A loses its tick and is erased, leaving B, C, D, E. The tick is taken to be child 0, so
        // a shelf item must have no other child ahead of it.
        l.emplace_back(&t);
        if (l.size() > 4) {
            if (SceneObject* first = l.front().get())
                if (SceneObject* tick = ChildAt(first, 0)) engine::DestroyImmediate(tick);
            l.erase(l.begin());
        }
        TW::Jump(t.transform(), t.transform().position(), 0.3f, 1, 0.5f);
        // The way onward is set up from the first pick, so a player may go on with one to four
        // fruits. Unpicking the last one clears it again.
        NextStep(0.f, [this] {
            // The fruits are fixed from the Next press: the leaving shelf takes no taps.
            CloseShelf();
            TW::MoveY(fruitShelf->transform(), 10.f, 0.8f)
                .SetEase(engine::Ease::InBack)
                .SetOwner(*this)
                .OnComplete([this] {
                    // lnum is the zero-based place in the list of the fruit being prepared, so it
                    // has to be reset before DoCut starts on the first one.
                    lnum = 0;
                    DoCut();
                });
        });
        return;
    }
    if (SceneObject* tick = ChildAt(&t, 0)) engine::DestroyImmediate(tick);
    // Entries whose object is gone are dropped along with this fruit, because the list's size
    // later decides which fruit is the last.
    std::erase_if(l, [&t](const engine::Ref<SceneObject>& r) { return r.get() == &t || !r; });
    if (l.empty()) ClearNextBtn();
}

// ---- fruit preparation ----

void GameViewController::DoCut() {
    // Entry point for each fruit in turn. The id picks the tool: 1 to 4 go to the board and knife,
    // 5 and 6 to the spoon, 7 and 8 are shaken by taps. Each route hands over by a chain of tween
    // callbacks, which ends either in another DoCut with lnum one higher or in ShowMixer.
    SceneObject* fo = fruitObject();
    const int id = currentId();
    if (!fo) return;
    // The bowl's bottom catches whatever falls in, scoops and berries included.
    Enable<engine::Collider2D>(Child(bowl.get(), "Front"), true);
    if (id >= 1 && id <= 4) {
        Sfx("proj/banner_in");
        TW::MoveX(board->transform(), 0.f, 0.5f);
        Sfx("proj/Fruit_in", 0.5f);
        // The half-second delay lets the board finish sliding in before the fruit jumps onto it.
        TW::Jump(fo->transform(), Vec3{0, -1.04f, 0}, 1.f, 1, 0.6f).SetDelay(0.5f).SetOwner(*this).OnComplete([this, id] {
            // Id 4 has to be peeled first: its button leads to BananaPeel, which calls KnifeIn
            // itself once the peel is off.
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
                        // The turn ends at -360 degrees, which looks the same as 0. Writing 0
                        // gives the later absolute rotations in SpoonListener a plain starting
                        // angle.
                        spoon->transform().setLocalEulerAngles(Vec3{0, 0, 0});
                        ShowMoveHand(Pos(spoon.get()), Pos(fruitObject()), 0.6f);
                        // Dragging is allowed only after the entrance tweens are over, so the
                        // player and a tween do not both move the spoon.
                        Enable<PGUIDrag>(spoon.get(), true);
                        Sfx("proj/8");
                    });
            });
        });
    } else if (id == 7 || id == 8) {
        Sfx("often/tool_in");
        TW::Jump(bowl->transform(), Vec3{0, -1.39f, 0}, 1.f, 1, 0.6f);
        // The fruit lands above the bowl, at y 1.9 against -1.39, so that what is shaken loose can
        // fall into it. Touch is enabled only on landing.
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
            // The sorting layer "UI" singles out which renderers grow to full size here. This has
            // to run before the first cut, because KnifeListener moves whole slices onto that same
            // layer.
            for (auto* sr : fo->GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (sr->sortingLayerName() == "UI") TW::Scale(sr->transform(), 1.f, 0.5f);
            Sfx("proj/6");
            ShowMoveHand(Pos(knife.get()), Pos(fo), 0.6f);
            Enable<PGUIDrag>(knife.get(), true);
        });
}

void GameViewController::BananaPeel(SceneObject& button) {
    // Hiding the button at once keeps a second tap from launching the peel twice.
    button.SetActive(false);
    HideClickHand();
    SceneObject* peel = ChildAt(fruitObject(), 0);
    if (!peel) return;
    engine::Ref<SceneObject> pr(peel);
    TW::Jump(peel->transform(), Vec3{-7, 0, 0}, 1.f, 1, 0.6f).SetOwner(*this).OnComplete([this, pr] {
        PlayAwardVo(false);
        // The peel is a child of the fruit, and KnifeListener takes the fruit's child count as its
        // number of slices. It must be gone before the knife comes in, hence the immediate
        // destruction.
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
    // Slices are cut from the last child backwards, with cuttimes starting at 1. With 4 children
    // the cuts take child 3, then 2, then 1; after the third, cuttimes equals 4 and the cutting is
    // done. Child 0 is what remains, so n slices need n - 1 cuts.
    SceneObject* slice = ChildAt(fo, ch - cuttimes);
    if (!slice || slice->transform().childCount() == 0) return;
    SceneObject* line = ChildAt(slice, 0);
    const Vec3 pos = Pos(line);
    // While the knife is down, the uncut slices and the one being cut off sit on different sorting
    // layers. Between cuts the children are put back on "Default".
    for (int i = 0; i < ch - cuttimes; ++i)
        if (auto* sr = ChildAt(fo, i)->GetComponent<engine::SpriteRenderer>()) sr->setSortingLayerName("UI");
    if (auto* sr = slice->GetComponent<engine::SpriteRenderer>()) sr->setSortingLayerName("Default");
    // Dragging stays off until the cut has played out, since cuttimes changes only at its end and
    // a second cut begun meanwhile would pick the same slice.
    s.SetDragEnable(false);
    engine::Ref<SceneObject> sl(slice), ln(line);
    engine::Ref<CollisionTriggerTool> tool(&s);
    // The cut line's position was read beforehand because the line shrinks during the stroke. The
    // knife goes to 1 above that point, then down to 0.5 below it.
    TW::Move(knife->transform(), pos + Vec3{0, 1, 0}, 0.2f).SetOwner(*this).OnComplete([this, sl, ln, tool, pos, ch] {
        Sfx("proj/cut");
        Part(10, pos);
        TW::Move(knife->transform(), pos - Vec3{0, 0.5f, 0}, 0.3f).SetOwner(*this).OnComplete([this, sl, ln, tool, ch] {
            if (ln) TW::Scale(ln->transform(), 0.f, 0.5f);
            if (!sl) return;
            TW::Rotate(sl->transform(), Vec3{0, 0, -10}, 0.5f);
            // A random push of 0.1 to 0.3 to the right makes the gaps between slices uneven.
            const float dx = engine::Random::Range(0.1f, 0.3f);
            TW::MoveX(sl->transform(), sl->transform().position().x + dx, 0.4f).SetOwner(*this).OnComplete([this, tool, ch] {
                cuttimes += 1;
                SceneObject* fo2 = fruitObject();
                // After the last cut the board and fruit move left to make room for the bowl, and
                // the fruit itself becomes the thing to drag. The knife's trigger tool stays
                // disabled here; DragToBowl turns it back on for a later fruit.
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
                        // The knife goes back to its place before dragging is allowed again, so
                        // the next cut starts from there.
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
    // Both the listener and the dragger go off at once, so one drop is handled once and the fruit
    // cannot be pulled away from the tween.
    s.setEnabled(false);
    if (SpriteDrag* d = s.dragger.get()) d->setEnabled(false);
    Sfx("proj/banner_out");
    TW::MoveX(board->transform(), -7.f, 0.5f);
    SceneObject* fo = fruitObject();
    SceneObject* top = Child(bowl.get(), "Top");
    if (!fo) return;
    // This test, the fruit and the holder are all taken now, because lnum moves on further down,
    // before the callbacks run. Asking for the current fruit inside them would refer to the next
    // one.
    const bool last = static_cast<int>(l.size()) == lnum + 1;
    engine::Ref<SceneObject> fr(fo), holder(bowlChild());
    TW::Move(fo->transform(), Pos(top) + Vec3{0.1f, 0.5f, 0}, 0.5f).SetOwner(*this).OnComplete([this, fr, holder] {
        Enable<engine::Collider2D>(Child(bowl.get(), "Front"), true);
        if (!fr || !holder) return;
        // The fruit's own drag area would hold the falling slices apart.
        Enable<engine::Collider2D>(fr.get(), false);
        // The slices lie in the bowl: over its back, under its front; they go in
        // smaller than on the board, so that they stay under its rim and fit the jug.
        auto* bowlSr = Comp<engine::SpriteRenderer>(bowl.get());
        // A slice is recognised by its polygon collider, inactive ones included. Each gets a body
        // if it has none and moves under the holder, so it no longer depends on the fruit object.
        for (auto* pc : fr->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
            SceneObject& piece = pc->gameObject();
            piece.transform().setLocalScale(piece.transform().localScale() * kSliceInBowlScale);
            if (!piece.GetComponent<engine::Rigidbody2D>()) piece.AddComponent<engine::Rigidbody2D>();
            piece.transform().SetParent(&holder->transform(), true);
            if (auto* sr = piece.GetComponent<engine::SpriteRenderer>(); sr && bowlSr) sr->setSortingOrder(bowlSr->sortingOrder() + 1);
        }
        Drag(holder.get(), 0.5f);
    });
    // The pieces ride along in the bowl as it leaves, once they lie in it (a moved
    // collider does not carry the bodies resting on it).
    if (last) {
        PlayAwardVo(false);
        WhenSettled(holder.get(), 1.f, [this, holder] {
            // The bodies become kinematic before the bowl starts to move; still simulated, they
            // would be left behind.
            Kinematic(holder.get(), true);
            TW::MoveX(bowl->transform(), 7.f, 1.f).SetOwner(*this).OnComplete([this, holder] {
                Show(holder.get(), false);
                NextStep(0.f, [this] { ShowMixer(); });
            });
        });
        return;
    }
    // The next fruit's first cut must again take its last child, so the count goes back to 1, not
    // 0.
    cuttimes = 1;
    lnum += 1;
    WhenSettled(holder.get(), 1.f, [this, holder] {
        Kinematic(holder.get(), true);
        TW::MoveX(bowl->transform(), 7.f, 1.f).SetOwner(*this).OnComplete([this, holder] {
            PlayAwardVo(false);
            Show(holder.get(), false);
            // This undoes the disabling left over from the last cut. It is done whatever the next
            // fruit is, so the knife is ready whenever one needs it.
            if (auto* k = Comp<CollisionTriggerTool>(knife.get())) k->SetDragEnable(true);
            if (auto* img = Comp<engine::UIImage>(knife.get())) img->setRaycastTarget(true);
            DoCut();
        });
    });
}

void GameViewController::SpoonListener(CollisionTriggerTool& t) {
    SceneObject* fo = fruitObject();
    if (!fo) return;
    // Child 0 of the fruit supplies the flesh sprite and the holes are children 1 onwards, so a
    // fruit with 4 children takes 3 scoops.
    const int holes = fo->transform().childCount() - 1;
    HideMoveHand();
    t.SetDragEnable(false);
    // The count rises before the animation, so it numbers the current scoop from 1. Scoop 2 shows
    // the fruit's child 2, but child 1 of the bowl's holder, whose pieces count from 0.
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
                // The one spoon serves different fruits, so its load takes the current fruit's
                // flesh sprite at each scoop.
                if (auto* img = Comp<engine::UIImage>(flesh); img && fleshSr) img->setSprite(fleshSr->sprite);
                Show(flesh, true);
                TW::LocalJump(spoon->transform(), Vec3{214, 118, 0}, 2.f, 1, 0.5f).SetOwner(*this).OnComplete([this, tool, holes] {
                    TW::Rotate(spoon->transform(), Vec3{0, 0, 30}, 0.3f).SetOwner(*this).OnComplete([this, tool, holes] {
                        Show(ChildAt(spoon.get(), 0), false);
                        // The piece in the bowl appears just as the spoon's load is hidden, which
                        // makes it look tipped out.
                        Show(ChildAt(bowlChild(), spoonnum - 1), true);
                        if (tool)
                            if (PGUIDrag* d = tool->drager()) d->BackPosition();
                        PlayAwardVo(false);
                        TW::Rotate(spoon->transform(), Vec3{0, 0, 0}, 0.3f).SetOwner(*this).OnComplete([this, tool, holes] {
                            if (spoonnum == holes) {
                                TW::MoveX(spoon->transform(), 7.f, 0.6f).SetEase(engine::Ease::InBack).SetDelay(0.2f);
                                // Index 15 exists only when there are at least 16 effects;
                                // otherwise a null pointer is passed on.
                                engine::ParticleSystem* p15 = extraParts.size() > 15 ? extraParts[15].get() : nullptr;
                                ItemScaleChange(bowl.get(), p15, 0.05f, false);
                                Drag(bowlChild(), 0.5f);
                                if (SceneObject* f2 = fruitObject()) TW::MoveX(f2->transform(), -7.f, 0.3f);
                                engine::Ref<SceneObject> holder(bowlChild());
                                // The pieces turn kinematic when the move starts, not when it is
                                // set up, so they can go on falling during the 0.4 second delay.
                                TW::MoveX(bowl->transform(), 7.f, 1.f)
                                    .SetDelay(0.4f)
                                    .SetOwner(*this)
                                    .OnStart([holder] { Kinematic(holder.get(), true); })
                                    .OnComplete([this, tool] {
                                    // The count and the spoon's input are restored before
                                    // FruitHandOver, which may start the next fruit at once.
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
    // Touch is off during the shake, so a tap made meanwhile does not count.
    s.setEnabled(false);
    Transform& t = s.transform();
    TW::ShakeRotation(t, 0.6f, Vec3{0, 0, -90}, 5, 90.f, true);
    engine::Ref<SpriteTouch> touch(&s);
    // The punch lasts 0.6 seconds, the same as the shake above, so its callback stands for the end
    // of both.
    TW::PunchScale(t, Vec3{-0.3f, -0.3f, -0.3f}, 0.6f, 10, 1.f).SetOwner(*this).OnComplete([this, touch] {
        if (!touch) return;
        Part(9, touch->transform().position(), "proj/shake");
        SceneObject* holder = bowlChild();
        // Each tap reveals two pieces: the first shows children 0 and 1 and the second 2 and 3.
        // tapCount therefore counts pieces, and 4 means the fruit is finished after two taps.
        Show(ChildAt(holder, tapCount), true);
        Show(ChildAt(holder, tapCount + 1), true);
        tapCount += 2;
        if (tapCount == 2) {
            touch->setEnabled(true);
            ShowClickHand(Pos(fruitObject()));
        } else if (tapCount == 4) {
            Drag(holder, 0.5f);
            engine::Ref<SceneObject> fr(fruitObject());
            // The fruit waits 0.6 seconds and then needs 1 second to jump out, so it is gone at
            // about 1.6. The bowl leaves from 1 to 2 seconds, and the next fruit starts only after
            // that.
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
                // Reset before the handover, since the next fruit may be another one shaken by
                // taps and has to start at piece 0.
                tapCount = 0;
                FruitHandOver();
            });
        }
    });
}

void GameViewController::FruitHandOver() {
    // Shared ending of the spoon and shaking routes; DragToBowl does the same steps itself. The
    // holder is hidden before lnum moves on, while this fruit is still the current one.
    Show(bowlChild(), false);
    // With 3 fruits chosen, lnum runs 0, 1, 2, and at 2 the size equals lnum + 1: nothing is left
    // to prepare, so the mixer follows.
    if (static_cast<int>(l.size()) == lnum + 1) {
        NextStep(0.f, [this] { ShowMixer(); });
        return;
    }
    lnum += 1;
    DoCut();
}

}  // namespace Level1
