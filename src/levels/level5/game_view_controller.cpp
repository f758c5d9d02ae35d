/*
 * Runs the decorating of a table from the first icon load to the return to the map. Awake records
 * where each piece belongs and whether it is already laid; an icon pick or delete then updates
 * laid_, slides the piece and loads its picture. OnNext walks through the bars and, after the last
 * one, opens the share popup and sets decoratingDone_, which the scene's starter polls. A cake
 * pick also reads a second copy of its picture, which PutAwayForEating later hands to the eating
 * canvas.
 */
#include "src/levels/level5/game_view_controller.h"

#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "engine/io/streaming_assets.h"
#include "engine/render/texture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/core/audio_manager.h"
#include "src/core/res_manager.h"
#include "src/core/saturating_count.h"
#include "src/core/unlock_manager.h"
#include "src/levels/eating/treat_picture.h"
#include "src/levels/level4/stored_choices.h"
#include "src/shell/popups/share_popup.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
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

// Falls back to 1 when the particle parent is missing, so the clamp in SetIndexOfType still has
// one set to choose.
int GameViewController::TypeCount() const {
    engine::Transform* p = container ? container->transform().Find("Partical") : nullptr;
    return p ? p->childCount() : 1;
}

void GameViewController::Awake() {
    // The type picks the background and the share step's sparkle: clamp it to those.
    switchIndex = Level4::SetIndexOfType(engine::PlayerPrefs::GetString("ChooseType", "1"), TypeCount());
    // The index counts from 0 and the name from 1: a stored "2" gives index 1 and name "2", which
    // later ends the lock key.
    switchName = std::to_string(switchIndex + 1);
    auto find = [this](const char* name) -> SceneObject* {
        engine::Transform* t = container ? container->transform().Find(name) : nullptr;
        if (!t) engine::Log::Warning(std::string("Table: \"") + name + "\" is not in the view's container");
        return t ? &t->gameObject() : nullptr;
    };
    onTable = find("OnTable");
    oldDec = find("OldDec");
    // An empty piece waits kSlide to the right of its place; a piece the scene shows
    // already stands on it.
    if (onTable)
        for (int i = 0; i < onTable->transform().childCount(); ++i) {
            engine::Transform& piece = *onTable->transform().GetChild(i);
            auto* sr = piece.gameObject().GetComponent<engine::SpriteRenderer>();
            const bool shown = sr && sr->sprite;
            // Records the resting x, not the current one. An empty piece standing at 9 belongs at
            // 9 - 7 = 2, while a piece with a picture at 2 is already home and keeps 2.
            places_[piece.gameObject().name()] = piece.localPosition().x - (shown ? 0.f : kSlide);
            laid_[piece.gameObject().name()] = shown;
        }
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
                // Icons come from folder 2, the pieces' own pictures from folder 1: set "table",
                // category "cup", item 3 gives "table/cup/2/icon_cup_3.png".
                return setName + "/" + c + "/2/icon_" + c + "_" + std::to_string(n) + ".png";
            });
}

void GameViewController::SpeakBar(int index, const SceneObject&) {
    if (index >= 0 && index < static_cast<int>(decName.size())) PlayAudio("Vo/" + decName[static_cast<size_t>(index)]);
}

// The icon's bar gives the category, and the category names both the piece on the table and its
// entry in laid_. A delete icon takes the piece away; a numbered icon lays it or only changes its
// picture. An icon without a bar or a matching piece does nothing.
void GameViewController::ChangeSomeThing(SceneObject& icon) {
    SceneObject* bar = BarOf(icon);
    if (!bar) return;
    const std::string c = CategoryOf(*bar);
    SceneObject* target = Piece(c);
    if (!target) return;
    auto* sr = target->GetComponent<engine::SpriteRenderer>();
    bool& laid = laid_[c];
    BaseGameUIController* ui = UI();

    if (IsDelete(icon)) {
        if (!laid) return;  // never slides off twice
        laid = false;
        if (c == kEatenPiece) {
            // Emptying the path also makes a read still under way in KeepEatenPicture drop its
            // result, so a deleted cake cannot come back as the treat.
            eatenPath_.clear();
            eatenPicture_ = nullptr;
        }
        // The 1 second given here equals the length of the slide; change the two together.
        BlockLayer::Remove(BlockLayer::Show("BlockLayer2"), 1.f);
        SlidePiece(*target, false);
        if (ui && ui->btnNext) ui->btnNext->gameObject().SetActive(false);
        return;
    }

    auto n = ItemNumber(icon);
    SceneObject* set = IconSet(0);
    if (!n || !set) return;
    const std::string path = set->name() + "/" + c + "/1/" + c + "_" + std::to_string(*n) + ".png";
    // Only the first pick after an empty place slides the piece in. Picking cup 1 and then cup 2
    // slides once and swaps the picture the second time.
    if (!laid) {
        laid = true;
        SlidePiece(*target, true);
    }
    if (c == kEatenPiece) {
        // Must be set before the read starts, because the routine compares its own path with this
        // one to see whether it is still the latest pick.
        eatenPath_ = path;
        StartCoroutine(KeepEatenPicture(path));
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

void GameViewController::SlidePiece(SceneObject& piece, bool in) {
    auto place = places_.find(piece.name());
    // A piece that Awake did not record takes its present x as home.
    const float home = place != places_.end() ? place->second : piece.transform().localPosition().x;
    engine::Transform& t = piece.transform();
    engine::Tweens::Kill(t);  // a slide the other way stops where it is, its end undone
    engine::Ref<SceneObject> pieceRef(&piece);
    if (!in) {
        // The picture is cleared only when the slide out ends, so the piece stays visible on its
        // way. A new pick in between kills this tween, and the clearing with it, so the new
        // picture is not wiped.
        engine::Tweens::LocalMoveX(t, home + kSlide, 1.f).OnComplete([pieceRef] {
            if (!pieceRef) return;
            if (auto* r = pieceRef->GetComponent<engine::SpriteRenderer>()) r->sprite = nullptr;
        });
        return;
    }
    engine::Ref<engine::ParticleSystem> part = moveInPart;
    engine::Tweens::LocalMoveX(t, home, 1.f).SetEase(engine::Ease::OutBack).OnComplete([pieceRef, part] {
        if (!pieceRef || !part) return;
        part->transform().setPosition(pieceRef->transform().position());
        part->Play();
    });
}

void GameViewController::PlayRandomSounds(bool) {
    std::vector<Punched> punched;
    if (bg) punched.push_back({bg, {1, 1, 1}});
    PickFeedback(punched, {});
}

void GameViewController::OnNext() {
    // While another bar opens, Next ends here; the steps below run once the bars are used up.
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
        // Set after the popup has been shown: the starter opens the eat scene as soon as this is
        // true and it finds no popup.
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
    // The stored lock is only ever raised. At level 5 a stored 3 becomes 5, while a stored 7 stays
    // as it is.
    if (engine::PlayerPrefs::GetInt(lockKey, 1) < level) {
        engine::PlayerPrefs::SetInt(lockKey, 5);
        engine::PlayerPrefs::Save();
    }
    AddPlayLvTimes();
    Sfx("UI/button_close");
    UnlockManager::instance().SaveLvCompleteCount();
}

void GameViewController::PutAwayForEating(SceneObject& eatPic) {
    if (oldDec) oldDec->SetActive(false);
    SceneObject* cake = Piece(kEatenPiece);
    auto* sr = cake ? cake->GetComponent<engine::SpriteRenderer>() : nullptr;
    auto* canvas = eatPic.GetComponent<RenderTexturePainter>();
    // Without a laid cake whose picture has been read, the scene's own treat stays and the piece
    // is left on the table. The canvas must not be initialised yet, since its source picture is
    // replaced just below.
    if (!sr || !laid_[kEatenPiece] || !eatenPicture_ || !canvas || canvas->isInited()) return;
    auto picture = eating::FittedPicture(*eatenPicture_, kTreatSize, kTreatSize);
    if (!picture) return;
    canvas->setSourceTexture(picture);
    // The check points are taken from the same fitted picture the canvas gets, so both describe
    // the same shape.
    if (auto* checker = eatPic.GetComponent<PaintCompleteChecker>())
        checker->checkData = eating::EdibleCheckPoints(*picture, kCheckCell);
    // The cake now shows on the eating canvas; left enabled, it would be seen twice.
    sr->setEnabled(false);
}

// The path is taken by value because the routine suspends during the read and needs its own copy
// to compare afterwards.
engine::Routine GameViewController::KeepEatenPicture(std::string path) {
    engine::StreamingRequestPtr req = engine::StreamingAssets::Read(ResManager::streamingAssetPath() + path);
    co_await *req;
    if (path != eatenPath_) co_return;  // picked again or deleted meanwhile
    if (!req->error().empty()) {
        engine::Log::Warning("Table: " + path + ": " + req->error() + "; the scene's own treat is eaten");
        co_return;
    }
    auto tex = engine::Texture2D::FromBytes(req->bytes(), path);
    if (!tex) {
        engine::Log::Warning("Table: " + path + " is not a picture; the scene's own treat is eaten");
        co_return;
    }
    tex->Apply();  // kept readable: the eat scene draws from it
    eatenPicture_ = std::move(tex);
}

void GameViewController::AddPlayLvTimes() {
    engine::PlayerPrefs::SetInt("play_lv_times", SaturatingIncrement(GetPlayLvTimes()));
    engine::PlayerPrefs::Save();
}

int GameViewController::GetPlayLvTimes() const { return engine::PlayerPrefs::GetInt("play_lv_times", 0); }

}  // namespace Level5
