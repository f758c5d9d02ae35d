#include "src/levels/level5/game_view_controller.h"

#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/core/audio_manager.h"
#include "src/core/unlock_manager.h"
#include "src/levels/level4/stored_choices.h"
#include "src/shell/popups/share_popup.h"
#include "src/tools/sprite/change_skin.h"
#include "src/ui/base_popup.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"
#include "src/ui/widgets/display_sprite_frames.h"

namespace Level5 {

using engine::SceneObject;

namespace {
void Sfx(const std::string& path) { AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f); }
}  // namespace

GamePageManager* GameViewController::Page() const { return LevelPageManager::Instance.get(); }

BaseGameUIController* GameViewController::UI() const {
    LevelPageManager* page = LevelPageManager::Instance.get();
    return page ? page->uiController.get() : nullptr;
}

SceneObject* GameViewController::Piece(const std::string& category) const {
    engine::Transform* t = onTable ? onTable->transform().Find(category) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

int GameViewController::TypeCount() const {
    engine::Transform* p = container ? container->transform().Find("Partical") : nullptr;
    return p ? p->childCount() : 1;
}

void GameViewController::Awake() {
    // The type picks the background and the share step's sparkle: clamp it to those.
    switchIndex = Level4::SetIndexOfType(engine::PlayerPrefs::GetString("ChooseType", "1"), TypeCount());
    switchName = std::to_string(switchIndex + 1);
    auto find = [this](const char* name) -> SceneObject* {
        engine::Transform* t = container ? container->transform().Find(name) : nullptr;
        if (!t) engine::Log::Warning(std::string("Table: \"") + name + "\" is not in the view's container");
        return t ? &t->gameObject() : nullptr;
    };
    onTable = find("OnTable");
    oldDec = find("OldDec");
    if (bg)
        if (auto* frames = bg->GetComponent<DisplaySpriteFrames>()) frames->displayIndex = switchIndex;
    loadIcon(0);
}

void GameViewController::loadIcon(int layer) {
    TakeBarsOf(layer);
    SceneObject* set = IconSet(layer);
    const std::string setName = set ? set->name() : std::string();
    for (const auto& bar : secondIconNameList)
        if (bar)
            LoadBarIcons(*bar, [setName](const std::string& c, int n) {
                return setName + "/" + c + "/2/icon_" + c + "_" + std::to_string(n) + ".png";
            });
}

void GameViewController::SpeakBar(int index, const SceneObject&) {
    if (index >= 0 && index < static_cast<int>(decName.size())) PlayAudio("Vo/" + decName[static_cast<size_t>(index)]);
}

void GameViewController::ChangeSomeThing(SceneObject& icon) {
    SceneObject* bar = BarOf(icon);
    if (!bar) return;
    const std::string c = CategoryOf(*bar);
    SceneObject* target = Piece(c);
    if (!target) return;
    auto* sr = target->GetComponent<engine::SpriteRenderer>();
    const bool shown = sr && sr->sprite;
    BaseGameUIController* ui = UI();
    engine::Ref<SceneObject> targetRef(target);

    if (IsDelete(icon)) {
        if (!shown) return;  // never slides off twice
        BlockLayer::Remove(BlockLayer::Show("BlockLayer2"), 1.f);
        engine::Tweens::Kill(target->transform());
        const float x = target->transform().localPosition().x + kSlide;
        engine::Tweens::LocalMoveX(target->transform(), x, 1.f).OnComplete([targetRef] {
            if (!targetRef) return;
            if (auto* r = targetRef->GetComponent<engine::SpriteRenderer>()) r->sprite = nullptr;
        });
        if (ui && ui->btnNext) ui->btnNext->gameObject().SetActive(false);
        return;
    }

    auto n = ItemNumber(icon);
    SceneObject* set = IconSet(0);
    if (!n || !set) return;
    const std::string path = set->name() + "/" + c + "/1/" + c + "_" + std::to_string(*n) + ".png";
    if (!shown) {
        const float x = target->transform().localPosition().x - kSlide;
        engine::Ref<engine::ParticleSystem> part = moveInPart;
        engine::Tweens::LocalMoveX(target->transform(), x, 1.f).SetEase(engine::Ease::OutBack).OnComplete([targetRef, part] {
            if (!targetRef || !part) return;
            part->transform().setPosition(targetRef->transform().position());
            part->Play();
        });
    }
    PlayRandomSounds(true);
    if (sr) StartCoroutine(ChangeSkin::LoadSprite(path, engine::Ref<engine::SpriteRenderer>(sr)));
    if (GamePageManager* page = Page()) page->PlayQuanpingsmallParticleAt(*target, false);
    Sfx("UI/shiny");
    if (ui) {
        engine::Ref<GameViewController> self(this);
        ui->ShowNextStepBtn([self] {
            if (self) self->OnNext();
        });
    }
}

void GameViewController::PlayRandomSounds(bool) {
    std::vector<Punched> punched;
    if (bg) punched.push_back({bg, {1, 1, 1}});
    PickFeedback(punched, {});
}

void GameViewController::OnNext() {
    if (NextSecondBars()) return;
    HidePreBtn();
    BaseGameUIController* ui = UI();
    if (ui) {
        ui->HideBottomSecondBar(false);
        ui->ShowShareBtn();
        if (ui->btnNext) ui->btnNext->gameObject().SetActive(false);
    }
    Sfx("Vo/magic4");
    engine::Ref<GameViewController> self(this);
    StartCoroutine(DelayCallBack(0.5f, [self] {
        GameViewController* v = self.get();
        if (!v) return;
        const int type = Level4::SetIndexOfType(engine::PlayerPrefs::GetString("ChooseType", "1"), v->TypeCount());
        if (engine::Transform* p = v->container ? v->container->transform().Find("Partical") : nullptr)
            for (int i = 0; i < p->childCount(); ++i) p->GetChild(i)->gameObject().SetActive(i == type);
        Sfx("Vo/share");
        BasePopUp::Show<SharePopUp>("SharePopUp");
        v->decoratingDone_ = true;
        if (BaseGameUIController* u = v->UI())
            u->ShowNextStepBtn([self] {
                if (self) self->OnFinalNext();
            });
    }));
}

void GameViewController::OnFinalNext() {
    Loading::Create("MapPage", 0.f);
    LevelPageManager* page = LevelPageManager::Instance.get();
    const int level = page ? page->GetLevelIndex() : 5;
    const std::string lockKey = "lockNum" + switchName;
    if (engine::PlayerPrefs::GetInt(lockKey, 1) < level) {
        engine::PlayerPrefs::SetInt(lockKey, 5);
        engine::PlayerPrefs::Save();
    }
    AddPlayLvTimes();
    Sfx("UI/button_close");
    UnlockManager::instance().SaveLvCompleteCount();
}

void GameViewController::AddPlayLvTimes() {
    engine::PlayerPrefs::SetInt("play_lv_times", GetPlayLvTimes() + 1);
    engine::PlayerPrefs::Save();
}

int GameViewController::GetPlayLvTimes() const { return engine::PlayerPrefs::GetInt("play_lv_times", 0); }

}  // namespace Level5
