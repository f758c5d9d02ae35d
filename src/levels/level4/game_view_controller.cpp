/*
 * Runs the decorating of the cupcake: Awake finds the parts and puts back stored pictures, Intro
 * slides the scene in and opens the first icon bar, and each pick changes a part or adds a
 * sticker. A bar's category links its icons to the child of cupCake with the same name and to the
 * stored choice. Picks are written to PlayerPrefs as they are made, while sticker positions and
 * their count are written in OnFinalNext, just before the map loads. Delayed callbacks hold
 * references and test them, since the view or a sticker may be gone by then.
 */
#include "src/levels/level4/game_view_controller.h"

#include "engine/core/core.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/core/audio_manager.h"
#include "src/core/saturating_count.h"
#include "src/levels/level4/stored_choices.h"
#include "src/levels/level4/sugar_sticker.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/sprite/change_skin.h"
#include "src/ui/loading.h"

namespace Level4 {

using engine::SceneObject;
using engine::Vec3;

namespace {

// If the project has no layer of this name, the fallback number is given the name, so later
// lookups by name find the same layer.
int NamedLayer(const char* name, int fallback) {
    int l = engine::LayerMask::NameToLayer(name);
    if (l >= 0) return l;
    engine::LayerMask::SetLayerName(fallback, name);
    return fallback;
}

void Sfx(const std::string& path, float delay = 0.f) { AudioManager::Instance().PlaySoundEffect(path, 1.f, delay); }

}  // namespace

int GameViewController::StickerLayer() { return NamedLayer("captrue", 20); }
int GameViewController::CakeAreaLayer() { return NamedLayer("captrueCheack", 21); }

GamePageManager* GameViewController::Page() const { return LevelPageManager::Instance.get(); }

BaseGameUIController* GameViewController::UI() const {
    LevelPageManager* page = LevelPageManager::Instance.get();
    return page ? page->uiController.get() : nullptr;
}

SceneObject* GameViewController::Part(const std::string& category) const {
    if (!cupCake) return nullptr;
    engine::Transform* t = cupCake->transform().Find(category);
    return t ? &t->gameObject() : nullptr;
}

// Stickers marked for destruction may still hang under the holder, so they are left out; otherwise
// they would count towards the next sticker's number and the stored total.
std::vector<SceneObject*> GameViewController::Stickers() const {
    std::vector<SceneObject*> out;
    if (SceneObject* holder = Part(kStickerCategory))
        for (int i = 0; i < holder->transform().childCount(); ++i) {
            SceneObject& s = holder->transform().GetChild(i)->gameObject();
            if (!s.destroying()) out.push_back(&s);
        }
    return out;
}

// ---- creation ----

void GameViewController::Awake() {
    // Both calls are made for their side effect: they register the layer names before any sticker
    // needs them.
    StickerLayer();
    CakeAreaLayer();
    ReadChooseType();

    if (make)
        for (CollisionTriggerTool* tool : make->GetComponentsInChildren<CollisionTriggerTool>(false)) {
            ctTools.emplace_back(tool);
            ct.emplace_back(tool);
        }
    for (auto& toolRef : ct) {
        engine::Ref<CollisionTriggerTool> tool = toolRef;
        engine::Ref<GameViewController> self(this);
        // The message is built from the tool's object name: a tool called "spoon" sends
        // "spoonDragTool". Renaming a tool in the scene therefore needs a handler of the matching
        // name.
        toolRef->onHoverCollisionsEvt().AddListener([self, tool] {
            if (self && tool)
                self->gameObject().SendMessage(tool->gameObject().name() + "DragTool", engine::Value(tool.get()),
                                               engine::SendMessageOptions::RequireReceiver);
        });
    }

    auto find = [this](const char* name) -> SceneObject* {
        engine::Transform* t = container ? container->transform().Find(name) : nullptr;
        if (!t) engine::Log::Warning(std::string("Cupcake: \"") + name + "\" is not in the view's container");
        return t ? &t->gameObject() : nullptr;
    };
    princess = find("Decoration");
    table = find("Table");
    wtf = find("WTF");
    cupCake = find("CupCake");
    face = find("Face");

    StartCoroutine(loadIcon(switchIndex));
    RestoreDecoration();
    if (cupCake && cupCake->transform().childCount() > 0)
        if (auto* sr = cupCake->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>())
            StartCoroutine(ChangeSkin::LoadSprite("cake.png", engine::Ref<engine::SpriteRenderer>(sr)));
    if (face && princess) {
        // Under the princess the face moves along when Intro slides her in. This comes after
        // RestoreDecoration, so the face is not yet among the children walked there.
        face->transform().SetParent(&princess->transform(), true);
        face->transform().setLocalPosition({-0.04f, 0.54f, 0});
    }
}

void GameViewController::RestoreDecoration() {
    if (!princess) return;
    const std::vector<std::string> sets = SetNames();
    engine::Transform& d = princess->transform();
    for (int i = 0; i < d.childCount(); ++i) {
        SceneObject& child = d.GetChild(i)->gameObject();
        if (!engine::PlayerPrefs::HasKey(child.name())) continue;  // keeps the scene's picture
        // The children's names serve as the storage keys. A stored value is checked against the
        // known set names first, and one that is turned down leaves the scene's picture in place.
        auto path = AcceptStoredPath(child.name(), engine::PlayerPrefs::GetString(child.name(), "1"), sets);
        auto* sr = child.GetComponent<engine::SpriteRenderer>();
        if (path && sr) StartCoroutine(ChangeSkin::LoadSprite(*path, engine::Ref<engine::SpriteRenderer>(sr)));
    }
}

engine::Routine GameViewController::loadIcon(int layer) {
    TakeBarsOf(layer);
    SceneObject* set = IconSet(layer);
    const std::string setName = set ? set->name() : std::string();
    // A copy, because the coroutine pauses after each bar and the member list could change in the
    // meantime.
    const std::vector<engine::Ref<SceneObject>> bars = secondIconNameList;
    for (const auto& bar : bars) {
        if (bar)
            LoadBarIcons(*bar, [setName](const std::string& c, int n) { return IconPath(setName, c, n); });
        co_await engine::WaitSeconds(0.5f);
    }
}

// ---- the intro ----

void GameViewController::StartGame() { StartCoroutine(Intro()); }

// Measured from the start: the table grows at 1.5 s, the next part moves at 2.5, the icons get
// their listeners at 3, the cake comes at 4 and the princess at 5. She arrives at 6, and the first
// bar opens, well after its icons were wired.
engine::Routine GameViewController::Intro() {
    if (bg) engine::Tweens::Scale(bg->transform(), 1.f, 1.5f);
    Sfx("Vo/bag_in", 2.f);
    Sfx("Vo/bag_in", 4.5f);
    co_await engine::WaitSeconds(1.5f);
    if (table) engine::Tweens::ScaleY(table->transform(), 1.1f, 1.f);
    co_await engine::WaitSeconds(1.f);
    if (wtf) engine::Tweens::LocalMoveY(wtf->transform(), -3.8f, 1.f);
    co_await engine::WaitSeconds(0.5f);
    loadListen();
    co_await engine::WaitSeconds(1.f);
    if (cupCake) engine::Tweens::LocalMoveX(cupCake->transform(), -0.21f, 1.f);
    co_await engine::WaitSeconds(1.f);
    engine::Ref<GameViewController> self(this);
    auto firstBar = [self] {
        GameViewController* v = self.get();
        if (!v) return;
        v->NextSecondBars();
        if (SceneObject* p = v->startPart.get()) {
            p->SetActive(true);
            engine::Ref<SceneObject> part(p);
            v->StartCoroutine(DelayCallBack(2.f, [part] {
                if (part) part->SetActive(false);
            }));
        }
    };
    if (princess)
        engine::Tweens::LocalMove(princess->transform(), Vec3{-0.25f, 1.88f, -1.f}, 1.f).SetOwner(*this).OnComplete(firstBar);
    else
        firstBar();
}

void GameViewController::loadListen() {
    for (size_t i = 0; i < secondIconNameList.size(); ++i) {
        SceneObject* bar = secondIconNameList[i].get();
        if (!bar) continue;
        // Only the first 11 children of a bar react to picks, or 21 in the third bar; a bar with
        // fewer children is wired as far as it goes.
        const int wired = i == 2 ? 21 : 11;
        engine::Transform& t = bar->transform();
        for (int k = 0; k < wired && k < t.childCount(); ++k) addIconStickerListeners(t.GetChild(k)->gameObject());
    }
}

void GameViewController::SpeakBar(int, const SceneObject& bar) {
    const std::string& name = bar.name();
    if (name == "cup_Icons") Sfx("Vo/25");
    else if (name == "glitter_Icons") Sfx("Vo/26");
    else if (name == "frosting_Icons") Sfx("Vo/23");
}

// ---- picks ----

void GameViewController::ChangeSomeThing(SceneObject& icon) {
    // Handles one pick. The icon's bar gives the category, and the category gives the part to
    // change; a delete icon clears that part, a numbered one loads a picture, stores its path and
    // offers Next.
    SceneObject* bar = BarOf(icon);
    if (!bar) return;
    const std::string c = CategoryOf(*bar);
    SceneObject* target = Part(c);
    BaseGameUIController* ui = UI();

    if (IsDelete(icon)) {
        if (c == kStickerCategory) {
            // Stickers() returns a separate list, so destroying while looping is fine. The
            // position keys and the count are left for OnFinalNext to settle.
            for (SceneObject* s : Stickers()) {
                engine::PlayerPrefs::DeleteKey(s->name());
                engine::PlayerPrefs::Save();
                engine::Destroy(*s);
            }
        } else if (c == "cup") {
            // Child 0 of the cake carries the plain picture, so deleting the cup puts "cake.png"
            // back rather than leaving it empty.
            if (cupCake && cupCake->transform().childCount() > 0)
                if (auto* sr = cupCake->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>())
                    StartCoroutine(ChangeSkin::LoadSprite("cake.png", engine::Ref<engine::SpriteRenderer>(sr)));
        }
        // The part's own picture goes (the cup's too when the plain cake is another child).
        if (target && c != kStickerCategory && !(cupCake && cupCake->transform().childCount() > 0 &&
                                                  &cupCake->transform().GetChild(0)->gameObject() == target))
            if (auto* sr = target->GetComponent<engine::SpriteRenderer>()) sr->sprite = nullptr;
        // A deleted part does not come back on the next visit.
        engine::PlayerPrefs::DeleteKey(ChoiceKey(c));
        if (ui && ui->btnNext) ui->btnNext->gameObject().SetActive(false);
        return;
    }

    // An icon without a number, or a missing icon set, ends the pick here before anything is
    // stored.
    auto n = ItemNumber(icon);
    SceneObject* set = IconSet(switchIndex);
    if (!n || !set) return;
    const std::string path = DecorationPath(set->name(), c, *n);
    engine::PlayerPrefs::SetString(ChoiceKey(c), path);
    PlayRandomSounds(true);
    if (target)
        if (auto* sr = target->GetComponent<engine::SpriteRenderer>())
            StartCoroutine(ChangeSkin::LoadSprite(path, engine::Ref<engine::SpriteRenderer>(sr)));
    if (GamePageManager* page = Page())
        if (target) page->PlayQuanpingsmallParticleAt(*target, false);
    Sfx("UI/shiny");
    if (ui) {
        engine::Ref<GameViewController> self(this);
        ui->ShowNextStepBtn([self] {
            if (self) self->OnNext();
        });
    }
    if (c == kStickerCategory && target) MakeSticker(*target, path);
}

void GameViewController::MakeSticker(SceneObject& holder, const std::string& path) {
    Sfx("Vo/stick");
    // The draw is 0 or 1, and x and y share the sign: the sticker starts at (-7, -7) or (7, 7).
    const float s = engine::Random::Range(0, 2) == 0 ? -1.f : 1.f;
    // Counted before the new one exists, so numbers start at 0: with two stickers on the cake the
    // next is number 2. Deleting removes them all together, which keeps the numbers free of gaps,
    // as the clean-up in OnFinalNext expects.
    const int number = static_cast<int>(Stickers().size());
    SceneObject& sticker = SceneObject::Create(StickerKey(number));
    sticker.transform().SetParent(&holder.transform(), true);
    sticker.transform().setPosition({7.f * s, 7.f * s, -0.2f});
    sticker.transform().setLocalScale({0, 0, 0});
    engine::Tweens::Scale(sticker.transform(), 1.f, 0.3f).SetEase(engine::Ease::OutBack);
    sticker.setLayer(StickerLayer());
    auto& sr = sticker.AddComponent<engine::SpriteRenderer>();
    sr.setSortingLayerName("Default");
    sr.setSortingOrder(0);
    StartCoroutine(ChangeSkin::LoadSprite(path, engine::Ref<engine::SpriteRenderer>(&sr)));
    engine::PlayerPrefs::SetString(sticker.name(), path);

    engine::Ref<SceneObject> stickerRef(&sticker);
    engine::Ref<SceneObject> holderRef(&holder);
    // The wait equals the 0.3 s of growing, so the collider and the dragging are added at full
    // size. The sticker may have been deleted in that time, hence the test.
    StartCoroutine(DelayCallBack(0.3f, [stickerRef, holderRef] {
        SceneObject* st = stickerRef.get();
        if (!st) return;
        auto& box = st->AddComponent<engine::BoxCollider2D>();
        box.setIsTrigger(true);
        auto& drag = st->AddComponent<SpriteDrag>();
        drag.dragCheckPGUI = false;
        drag.dragOffsetZ = -1.f;
        drag.isDragOriginPoint = true;
        drag.dragOffset = {-0.25f, 0.25f};
        auto& follower = st->AddComponent<SugarSticker>();
        follower.cakeAreaLayer = CakeAreaLayer();
        follower.home = holderRef ? holderRef->transform().position() : Vec3{};
        follower.Follow(drag);
        engine::Transform& t = st->transform();
        engine::Tweens::Move(t, follower.home, 1.f);
        // Five turns of 0.2 s take the same 1 s as the flight to the holder, so both end together.
        engine::Tweens::Rotate(t, Vec3{0, 0, 360}, 0.2f, engine::RotateMode::FastBeyond360)
            .SetLoops(5, engine::LoopType::Yoyo);
    }));
}

void GameViewController::PlayRandomSounds(bool) {
    std::vector<Punched> punched;
    if (bg) punched.push_back({bg, {1, 1, 1}});
    // The table's resting scale is 1.1 in y, as Intro leaves it; with plain ones here the two
    // would disagree.
    if (table) punched.push_back({table, {1, 1.1f, 1}});
    PickFeedback(punched, choosPart);
}

// ---- Next ----

void GameViewController::OnNext() {
    // As long as another bar opens, Next does no more than that. After the last bar the closing
    // screen is set up, and Next is bound to OnFinalNext instead.
    if (NextSecondBars()) return;
    HidePreBtn();
    if (endPart) endPart->SetActive(true);
    BaseGameUIController* ui = UI();
    if (ui) {
        ui->HideBottomSecondBar(false);
        ui->ShowShareBtn();
    }
    Sfx("Vo/magic1");
    engine::Ref<GameViewController> self(this);
    StartCoroutine(DelayCallBack(0.3f, [self] {
        GameViewController* v = self.get();
        if (!v) return;
        if (BaseGameUIController* u = v->UI())
            u->ShowNextStepBtn([self] {
                if (self) self->OnFinalNext();
            });
    }));
}

void GameViewController::OnFinalNext() {
    if (endPart) endPart->SetActive(false);
    const std::vector<SceneObject*> stickers = Stickers();
    // Read before the loop overwrites it, because the clean-up below needs the old count to know
    // how far to go.
    const int before = engine::PlayerPrefs::GetInt(kStickerCountKey, 0);
    for (SceneObject* s : stickers) {
        engine::PlayerPrefs::SetInt(kStickerCountKey, static_cast<int>(stickers.size()));
        engine::PlayerPrefs::SetVector3(s->name() + "Position", s->transform().localPosition());
    }
    // Stickers of an earlier play that this play does not have any more.
    const int count = static_cast<int>(stickers.size());
    if (count == 0) engine::PlayerPrefs::DeleteKey(kStickerCountKey);
    // With 5 stickers stored before and 3 now, numbers 3 and 4 lose their keys. The loop then goes
    // on past the old count while either key still exists, which also clears leftovers the count
    // did not cover.
    for (int n = count; n < SaturatingIncrement(std::max(before, count)) || engine::PlayerPrefs::HasKey(StickerKey(n)) ||
                        engine::PlayerPrefs::HasKey(StickerPositionKey(n));
         ++n) {
        engine::PlayerPrefs::DeleteKey(StickerKey(n));
        engine::PlayerPrefs::DeleteKey(StickerPositionKey(n));
        // Ends the loop early if the stored count is absurdly large.
        if (n > 1000) break;
    }
    engine::PlayerPrefs::Save();

    LevelPageManager* page = LevelPageManager::Instance.get();
    const int level = page ? page->GetLevelIndex() : 4;
    const std::string lockKey = "lockNum" + switchName;
    // A missing key counts as 1. With the level at 4, a stored 1 to 3 is raised to 4, and a player
    // already at 5 keeps it.
    if (engine::PlayerPrefs::GetInt(lockKey, 1) < level) {
        engine::PlayerPrefs::SetInt(lockKey, 4);
        engine::PlayerPrefs::Save();
    }
    Loading::Create("MapPage", 0.f);
}

}  // namespace Level4
