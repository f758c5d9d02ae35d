/*
 * Runs a drag puzzle: once the popup shows, the parts fly out to their bottom points and become
 * draggable, and a part reported by OnPartHover is spun into its slot, fixed there and counted.
 * When the count equals the number of bottom points, Completion plays the ending and closes the
 * popup, which triggers OnFinished and the message to the page's view. Coroutines and tween
 * callbacks hand on to one another, so the callbacks hold references and check them.
 */
#include "src/shell/popups/jigsaw_second_pop_controller.h"

#include <algorithm>
#include <locale>

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/audio_manager.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/ui/block_layer.h"

namespace {

// Compares by the user's locale rather than by byte value. An unsupported locale setting makes
// std::locale("") throw, and the classic locale steps in; the choice is made once.
bool NameLess(const std::string& a, const std::string& b) {
    static const std::locale loc = [] {
        try {
            return std::locale("");
        } catch (...) {
            return std::locale::classic();
        }
    }();
    const auto& coll = std::use_facet<std::collate<char>>(loc);
    return coll.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
}

engine::Transform* PointNamed(engine::Transform* points, const std::string& name) {
    if (!points) return nullptr;
    for (int i = 0; i < points->childCount(); ++i)
        if (points->GetChild(i)->gameObject().name() == name) return points->GetChild(i);
    return nullptr;
}

}  // namespace

// The part list, the count and this class's event listeners are left out, so a copy starts as an
// unplayed puzzle.
JigsawSecondPopController::JigsawSecondPopController(const JigsawSecondPopController& o)
    : BasePopUp(o),
      topParts(o.topParts),
      bottomPartsPoints(o.bottomPartsPoints),
      topPartsPoints(o.topPartsPoints),
      handTip(o.handTip),
      currentText(o.currentText),
      totalText(o.totalText),
      doneImage(o.doneImage),
      doneParticle(o.doneParticle),
      maskLight(o.maskLight),
      maskLights(o.maskLights),
      crackSoundName(o.crackSoundName),
      placeSoundName(o.placeSoundName),
      finishShowDoneImage(o.finishShowDoneImage) {}

// Counts points, not parts: the two numbers must match, or the end test in Placing is met too
// early or not at all.
int JigsawSecondPopController::total() const {
    engine::Transform* b = bottomPartsPoints.get();
    return b ? b->childCount() : 0;
}

// "CatPopup(Clone)" gives "OnCatDone": everything from "Popup" on is cut. A name without it is
// used whole.
std::string JigsawSecondPopController::DoneMessage() const {
    const std::string& name = gameObject().name();
    size_t cut = name.find("Popup");
    return "On" + (cut == std::string::npos ? name : name.substr(0, cut)) + "Done";
}

void JigsawSecondPopController::SetDrags(bool on) {
    engine::Transform* parts = topParts.get();
    if (!parts) return;
    for (int i = 0; i < parts->childCount(); ++i)
        if (auto* d = parts->GetChild(i)->gameObject().GetComponent<PGUIDrag>()) d->setEnabled(on);
}

void JigsawSecondPopController::OnStart() {
    BasePopUp::OnStart();
    if (auto* t = totalText.get()) t->setText(std::to_string(total()));
    SetDrags(false);
}

void JigsawSecondPopController::OnShow() {
    BasePopUp::OnShow();
    StartCoroutine(BreakUp());
}

// Counted from the start, the crack sounds at 0.3 s, the parts have settled and can be dragged at
// 2.3 s, and the hand hint appears at 2.6 s.
engine::Routine JigsawSecondPopController::BreakUp() {
    co_await engine::WaitSeconds(0.3f);
    AudioManager::Instance().PlaySoundEffect(crackSoundName, 1.f, 0.f);
    if (engine::Transform* parts = topParts.get()) {
        for (int i = 0; i < parts->childCount(); ++i) {
            engine::Transform& part = *parts->GetChild(i);
            // Points are matched by name, and a part without one stays put. The point's local
            // values are applied to the part, so both parents need matching local spaces.
            if (engine::Transform* point = PointNamed(bottomPartsPoints.get(), part.gameObject().name())) {
                engine::Tweens::LocalMove(part, point->localPosition(), 2.f).SetEase(engine::Ease::InOutQuart);
                engine::Tweens::Scale(part, point->localScale(), 2.f);
                engine::Tweens::LocalRotate(part, point->localEulerAngles(), 2.f, engine::RotateMode::FastBeyond360);
            }
            if (auto* d = part.gameObject().GetComponent<PGUIDrag>()) d->setEnabled(false);
            // Kept apart from topParts' children because a part may have another parent for a
            // while; Placing brings it back.
            m_Childs.emplace_back(&part);
        }
    }
    co_await engine::WaitSeconds(2.f);
    SetDrags(true);
    co_await engine::WaitSeconds(0.3f);
    engine::RectTransform* hand = handTip.get();
    // The hint joins the first child of each group, so these two should belong to the same part.
    engine::Transform* from = bottomPartsPoints && bottomPartsPoints->childCount() > 0 ? bottomPartsPoints->GetChild(0) : nullptr;
    engine::Transform* to = topPartsPoints && topPartsPoints->childCount() > 0 ? topPartsPoints->GetChild(0) : nullptr;
    if (hand && from && to) {
        hand->setPosition(from->position());
        hand->gameObject().SetActive(true);
        engine::Tweens::Move(*hand, to->position(), 2.f).SetLoops(-1, engine::LoopType::Restart);
    }
}

void JigsawSecondPopController::OnPartHover(CollisionTriggerTool& tool) {
    OnPartHover(tool.transform(), tool.currentCollider());
}

// The part glides to the slot (0 to 0.5 s), swells (0.5 to 0.9 s), then shrinks back while
// spinning (1 to 2.5 s), after which Placing counts it. With no slot it does the same on the spot.
void JigsawSecondPopController::OnPartHover(engine::Transform& part, engine::Collider2D* slot) {
    engine::Vec3 slotPos = slot ? slot->transform().position() : part.position();
    engine::Vec3 slotRot = slot ? slot->transform().localEulerAngles() : part.localEulerAngles();
    engine::Tweens::Move(part, slotPos, 0.5f);
    engine::Tweens::Scale(part, 1.2f, 0.4f).SetDelay(0.5f);
    AudioManager::Instance().PlaySoundEffect("UI/Click", 1.f, 0.f);
    engine::Tweens::Scale(part, 1.f, 1.5f).SetDelay(1.f).SetEase(engine::Ease::InBack);
    engine::Ref<engine::Transform> ref(&part);
    engine::Ref<JigsawSecondPopController> self(this);
    // The 720 adds two full turns: a slot at 30 degrees gives a goal of 750, which looks the same
    // as 30. FastBeyond360 keeps the tween from taking the short way.
    engine::Tweens::LocalRotate(part, slotRot + engine::Vec3{0, 0, 720}, 1.5f, engine::RotateMode::FastBeyond360)
        .SetDelay(1.f)
        .SetEase(engine::Ease::InOutQuart)
        .OnComplete([self, ref] {
            if (auto* p = self.get()) p->StartCoroutine(p->Placing(ref));
        });
    HideLight();
    // The part stays where it is: no slot, no drag, no trigger tool any more.
    if (slot) engine::Destroy(static_cast<engine::Component*>(slot));
    if (auto* d = part.gameObject().GetComponent<PGUIDrag>()) engine::Destroy(static_cast<engine::Component*>(d));
    if (auto* tool = part.gameObject().GetComponent<BaseTool>()) engine::Destroy(static_cast<engine::Component*>(tool));
}

engine::Routine JigsawSecondPopController::Placing(engine::Ref<engine::Transform> partRef) {
    engine::Transform* part = partRef.get();
    engine::Transform* parts = topParts.get();
    if (!part || !parts) co_return;
    // Passing true keeps the world position, so the part doesn't jump when its parent changes.
    part->SetParent(parts, true);
    std::vector<engine::Ref<engine::Transform>> sorted;
    // Dropping dead references here lets the comparator and the loop below dereference without a
    // check.
    for (auto& c : m_Childs)
        if (c) sorted.push_back(c);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return NameLess(a->gameObject().name(), b->gameObject().name());
    });
    m_Childs = sorted;
    // Name order becomes sibling order. Parts still under another parent are skipped but keep
    // their number: of a, b and c with b away, a gets 0 and c gets 2.
    for (size_t i = 0; i < m_Childs.size(); ++i)
        if (m_Childs[i]->parent() == parts) m_Childs[i]->SetSiblingIndex(static_cast<int>(i));
    if (!placeSoundName.empty()) AudioManager::Instance().PlaySoundEffect(placeSoundName, 1.f, 0.f);
    if (auto* ps = doneParticle.get()) {
        ps->transform().setPosition(part->position());
        ps->Play();
    }
    AudioManager::Instance().PlaySoundEffect("UI/shiny", 1.f, 0.f);
    m_Count += 1;
    if (auto* t = currentText.get()) t->setText(std::to_string(m_Count));
    if (m_Count == total()) {
        // Goes up before the ending starts and stays until just before Close.
        BlockLayer::Show("BlockLayer2");
        StartCoroutine(Completion());
    }
}

engine::Routine JigsawSecondPopController::Completion() {
    if (finishShowDoneImage) {
        if (engine::Transform* parts = topParts.get())
            for (int i = 0; i < parts->childCount(); ++i)
                if (auto* img = parts->GetChild(i)->gameObject().GetComponent<engine::UIImage>())
                    engine::Tweens::Fade(*img, 0.f, 0.3f);
        if (auto* d = doneImage.get()) engine::Tweens::Fade(*d, 1.f, 1.f);
    }
    // Fires as the ending starts, unlike OnFinished, which waits for the popup to close.
    jigsawFinishedEvent.Invoke();
    co_await engine::WaitSeconds(1.f);
    if (auto* ps = doneParticle.get()) {
        if (auto* d = doneImage.get()) ps->transform().setPosition(d->transform().position());
        ps->Play();
    }
    AudioManager::Instance().PlaySoundEffect("UI/shiny", 1.f, 0.f);
    co_await engine::WaitSeconds(1.5f);
    std::string message = DoneMessage();
    BlockLayer::Remove(0.f);
    engine::Ref<JigsawSecondPopController> self(this);
    // Added only now, so closing an unfinished puzzle reports nothing. OnFinished goes first, then
    // the view gets the message with this popup as its argument.
    onCloseEvent.AddListener([self, message] {
        JigsawSecondPopController* p = self.get();
        if (!p) return;
        if (p->OnFinished.listenerCount() > 0) p->OnFinished.Invoke();
        GamePageManager* page = GamePageManager::gamePageInstance.get();
        BaseGameViewController* view = page ? page->baseGameViewController.get() : nullptr;
        if (view) view->gameObject().SendMessage(message, engine::Value(*p), engine::SendMessageOptions::RequireReceiver);
    });
    Close();
}

std::vector<engine::UIImage*> JigsawSecondPopController::Lights() {
    std::vector<engine::UIImage*> out;
    if (auto* m = maskLight.get()) out.push_back(m);
    for (auto& l : maskLights)
        if (auto* m = l.get()) out.push_back(m);
    return out;
}

void JigsawSecondPopController::ShowLight() {
    for (engine::UIImage* img : Lights()) {
        // An earlier fade, perhaps one from HideLight still in its delay, would otherwise work
        // against this one.
        engine::Tweens::Kill(*img);
        engine::Tweens::Fade(*img, 1.f, 0.2f);
    }
}

void JigsawSecondPopController::HideLight() {
    for (engine::UIImage* img : Lights()) {
        engine::Tweens::Kill(*img);
        // The delay leaves 0.4 s in which ShowLight can cancel the fade before the light begins to
        // dim.
        engine::Tweens::Fade(*img, 0.f, 0.2f).SetDelay(0.4f);
    }
}
