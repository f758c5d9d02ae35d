/*
 * Runs a story as two queues, _datas and _direction, which ReadData fills in step and
 * StartDialogue empties from the front, one line per run. A line without caption or voice starts
 * the next run itself; otherwise the run ends and Skip or OnInteraction starts the next one. The
 * callbacks VoiceEnd and RoleEnd decide between them what the player sees to go on: the Next
 * button or the line's tap object. Awake has to collect the roles and Start has to read the script
 * before the first StartDialogue, since an empty queue there ends the story.
 */
#include "src/shell/story/level_story_base.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider2d.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/core/sprite_loader.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/story/audio_helper.h"

std::optional<LevelStoryBase::DD> LevelStoryBase::ParseDirection(const std::string& cell) {
    // An empty cell is valid and means no side. The comparison is exact, so "left" counts as
    // unknown.
    if (cell.empty() || cell == "None") return DD::NONE;
    if (cell == "Left") return DD::LEFT;
    if (cell == "Right") return DD::RIGHT;
    return std::nullopt;
}

namespace {

// Active below the story: the object and its parents up to the story are switched on.
// (Read from the switches themselves: during the story's own activation the
// hierarchy flags of its children are not all up to date yet.)
bool ActiveUnder(const engine::Transform& root, const engine::Transform& t) {
    // The loop stops before root, so a story object that is itself switched off does not matter
    // here.
    for (const engine::Transform* p = &t; p && p != &root; p = p->parent())
        if (!p->gameObject().activeSelf()) return false;
    return true;
}

}  // namespace

// Only roles switched on at this moment are collected; one switched on later takes no part in
// CheckRoleAnimation. The first of each kind becomes the main one.
void LevelStoryBase::Awake() {
    for (auto* a : gameObject().GetComponentsInChildren<engine::ArmatureAnimation>(true))
        if (ActiveUnder(transform(), a->transform())) _armatures.emplace_back(a);
    for (auto* s : gameObject().GetComponentsInChildren<engine::SkeletonAnimation>(true))
        if (ActiveUnder(transform(), s->transform())) _skAnimations.emplace_back(s);
    mainArmature = _armatures.empty() ? engine::Ref<engine::ArmatureAnimation>() : _armatures.front();
    mainSkAnimation = _skAnimations.empty() ? engine::Ref<engine::SkeletonAnimation>() : _skAnimations.front();
}

void LevelStoryBase::Start() {
    ReadData();
    if (bottomText) bottomText->OnNextClick.AddListener(this, &LevelStoryBase::Skip);
}

void LevelStoryBase::StartStory() { gameObject().SetActive(true); }

void LevelStoryBase::ReadData() {
    std::vector<TimeLineData> lines;
    try {
        // A story without a script asset is read as empty text.
        lines = SoundTimeLinePlayer::Instance().ReadVoiceData(dialogueCsv ? dialogueCsv->text() : std::string());
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(std::string("dialogue script refused, the story has no line: ") + e.what());
    }
    _datas.assign(lines.begin(), lines.end());
    // Kept separately because _datas shrinks as the story plays.
    _totalDialogueCount = static_cast<int>(_datas.size());
    _direction.clear();
    for (const TimeLineData& line : _datas) {
        // Each picture is loaded once per role, and one already set under that name is kept.
        if (!line.role.empty() && !headIconSprites.count(line.role))
            headIconSprites[line.role] = SpriteLoader::LoadSprite(line.role);
        std::optional<DD> side = ParseDirection(line.direction);
        if (!side) {
            engine::Log::Error("无效的方向名字! " + line.direction);
            // Keeps the sides lined up with the lines: an unknown side shows on the right.
            side = DD::NONE;
        }
        _direction.push_back(*side);
    }
    for (const TimeLineData& line : _datas) {
        if (line.interaction.empty()) continue;
        // A tap object named by an earlier line is already known (and hidden by now).
        if (_interactionGo.count(line.interaction)) continue;
        engine::SceneObject* found = engine::SceneObject::Find(line.interaction);
        // The object has to be active in the scene to be accepted; it is then hidden until its
        // line brings it up.
        if (found && found->activeInHierarchy()) {
            _interactionGo[line.interaction] = engine::Ref<engine::SceneObject>(found);
            found->SetActive(false);
        } else {
            engine::Log::Error("缺少交互对象: " + line.interaction);
            engine::Log::Error("已经创建好，编辑器状态下复制保存即可！ ");
            // The new object is not entered in _interactionGo at this point. TapObject answers
            // null for a name the map lacks, and VoiceEnd then brings up Next instead of waiting
            // for a tap.
            engine::SceneObject& p = engine::SceneObject::Create(line.interaction, &transform());
            p.transform().setLocalScale({1, 1, 1});
            p.AddComponent<engine::CircleCollider2D>().setIsTrigger(true);
            p.AddComponent<SpriteTouch>().layerMask = engine::LayerMask(1);
        }
    }
    engine::Log::Info("Data Readed!");
}

void LevelStoryBase::OnInteraction(SpriteTouch& detector) {
    AudioManager::Instance().PlaySoundEffect("UI/button", 1, 0);
    // Removed before anything else happens, so a second tap on the same object cannot start
    // another line. Unlike Skip, this method stops no coroutine.
    detector.onClick().RemoveAllListeners();
    detector.gameObject().SetActive(false);
    HideTapHint();
    // Like Next: a voice still playing ends now, so its end cannot hide the next line.
    Messenger::DispatchEvent(BottomText::EVENT_SKIP_TEXT);
    StartCoroutine(StartDialogue());
}

engine::Routine LevelStoryBase::StartDialogue() {
    if (_datas.empty()) {
        SkipAll();
        co_return;
    }
    co_await engine::WaitSeconds(0.1f);
    // Checked again because another run may have taken the last line during the wait.
    if (_datas.empty()) co_return;
    TimeLineData line = std::move(_datas.front());
    _datas.pop_front();
    DD side = DD::NONE;
    if (!_direction.empty()) {
        side = _direction.front();
        _direction.pop_front();
    }
    // A line without a side is shown on the right.
    const bool right = side != DD::LEFT;
    CheckRoleAnimation(line);
    // Copied because the next line overwrites the member while this coroutine may still be
    // waiting.
    const bool rolePlayed = rolePlayedLine_;
    for (const auto& fx : line.soundEffects) AudioHelper::Instance().PlaySoundEffect(fx.path, 1, fx.delay);
    if (line.filePath.empty() || line.text.empty()) {
        float heard = 0;
        if (!line.filePath.empty()) heard = line.delay + AudioHelper::Instance().PlaySoundEffect(line.filePath, 1, line.delay);
        co_await engine::WaitSeconds(0.5f);
        // No caption, so no Next: wait for the tap object, or go on once the voice is heard.
        if (engine::SceneObject* target = TapObject(line.interaction)) {
            // When a role plays the animation, RoleEnd shows the object instead, once that
            // animation is over.
            if (!rolePlayed) ShowTapObject(*target);
            co_return;
        }
        // The half second above is already spent: a delay of 1 s and a voice of 2 s give 3 s
        // heard, so 2.5 s remain.
        if (heard > 0.5f) co_await engine::WaitSeconds(heard - 0.5f);
        // On to the next line; the roles' end steps still waiting go on.
        if (!_datas.empty()) StartCoroutine(StartDialogue());
        else OnStoryFinish();
        co_return;
    }
    if (line.delay > 0) co_await engine::WaitSeconds(line.delay);
    engine::Ref<LevelStoryBase> self(this);
    std::string interaction = line.interaction;
    // Holds its own copy of the name and a Ref, so it can be called after this coroutine has ended
    // and does nothing when the story is gone.
    std::function<void()> end = [self, interaction] {
        if (LevelStoryBase* s = self.get()) s->VoiceEnd(interaction);
    };
    AudioHelper& voice = AudioHelper::Instance();
    // The same voice may still be playing for an earlier line (its tap object was
    // tapped early): this line's voice takes over.
    if (voice.IsPending(line.filePath)) voice.DropVoice(line.filePath);
    float length = 0;
    try {
        length = voice.PlaySoundEffectWithText(line.filePath, line.text, right, std::move(end));
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(std::string("story line not voiced: ") + e.what());
        // Stands in for the end callback of a voice that did not start. It has to run before the
        // caption is shown below: with a tap object it hides the box, which would take that
        // caption away.
        VoiceEnd(interaction);
    }
    // With no voice to set the pace, the typing time comes from the length of the text.
    if (length <= 0 && bottomText) bottomText->ShowText(line.text, ReadingSeconds(line.text), right);
    co_await engine::WaitSeconds(length + 0.5f);
    // A tap object no role brings up shows once the voice is over.
    if (!rolePlayed)
        if (engine::SceneObject* target = TapObject(interaction)) ShowTapObject(*target);
}

float LevelStoryBase::ReadingSeconds(const std::string& text) {
    // Counts bytes, not characters: 20 bytes give 1 s, fewer than 10 give 0.5 s and 60 or more
    // give 3 s. A character of three UTF-8 bytes weighs three times as much as a Latin letter.
    return std::clamp(0.05f * static_cast<float>(text.size()), 0.5f, 3.f);
}

engine::SceneObject* LevelStoryBase::TapObject(const std::string& interaction) const {
    if (interaction.empty()) return nullptr;
    auto it = _interactionGo.find(interaction);
    return it == _interactionGo.end() ? nullptr : it->second.get();
}

bool LevelStoryBase::ShowTapObject(engine::SceneObject& target) {
    // More than one caller may bring up the same object for a line, such as two roles with the
    // same animation; the first one wins.
    if (target.activeSelf()) return false;
    target.SetActive(true);
    if (auto* touch = target.GetComponent<SpriteTouch>()) {
        // The same object may serve several lines; a listener left from an earlier one would make
        // a single tap start two lines.
        touch->onClick().RemoveAllListeners();
        engine::Ref<LevelStoryBase> self(this);
        engine::Ref<SpriteTouch> detector(touch);
        touch->onClick().AddListener([self, detector] {
            if (self && detector) self->OnInteraction(*detector);
        });
    }
    ShowTapHint(target.transform().position());
    return true;
}

// With a tap object the box is hidden, because the tap and not Next then moves the story on.
void LevelStoryBase::VoiceEnd(const std::string& interaction) {
    if (!bottomText) return;
    // A tap object missing from the scene counts as none, so the line still has Next.
    if (!TapObject(interaction)) bottomText->ShowNext();
    else bottomText->HideText();
}

// Keeps the scale seen on the first call, so it has to be called before a role is shrunk to zero.
// The key is the object's name, so roles with the same name share one entry.
engine::Vec3 LevelStoryBase::RememberScale(engine::Transform& t) {
    const std::string& key = t.gameObject().name();
    auto it = _armaturesScale.find(key);
    if (it == _armaturesScale.end()) it = _armaturesScale.emplace(key, t.localScale()).first;
    return it->second;
}

// Goes through each role's animation names: a name that differs shrinks the role to zero, the
// matching one restores its scale, plays and ends the search. With the names "idle" and "talk" and
// a line asking for "talk", the role is shrunk at the first and restored at the second. If no role
// matches, rolePlayedLine_ stays false and StartDialogue shows the tap object itself.
void LevelStoryBase::CheckRoleAnimation(const TimeLineData& line) {
    engine::Ref<LevelStoryBase> self(this);
    rolePlayedLine_ = false;
    // Loops over a copy, so a listener of OnPlayAnimationCallBack may change the list.
    for (auto& ref : std::vector(_armatures)) {
        engine::ArmatureAnimation* arm = ref.get();
        if (!arm) continue;
        for (const std::string& name : arm->animationNames()) {
            engine::Vec3 scale = RememberScale(arm->transform());
            if (name == line.animation) {
                arm->gameObject().SetActive(true);
                arm->transform().setLocalScale(scale);
                rolePlayedLine_ = true;
                if (OnPlayAnimationCallBack.listenerCount() > 0) OnPlayAnimationCallBack.Invoke(arm->gameObject(), name);
                engine::Ref<engine::SceneObject> role(&arm->gameObject());
                // The callback keeps its own copy of the line, since it runs after this call has
                // returned.
                arm->Play(name, [self, role, line] {
                    if (self && role) self->RoleEnd(*role, line, true);
                });
                break;
            }
            arm->transform().setLocalScale({0, 0, 0});
        }
    }
    for (auto& ref : std::vector(_skAnimations)) {
        engine::SkeletonAnimation* sk = ref.get();
        if (!sk || !sk->skeletonData()) continue;
        for (const auto& anim : sk->skeletonData()->animations()) {
            engine::Vec3 scale = RememberScale(sk->transform());
            if (anim.name == line.animation) {
                sk->gameObject().SetActive(true);
                // Normal speed, so the animation really takes the duration that the delayed
                // RoleEnd below counts on.
                sk->timeScale = 1;
                sk->transform().setLocalScale(scale);
                rolePlayedLine_ = true;
                if (OnPlayAnimationCallBack.listenerCount() > 0)
                    OnPlayAnimationCallBack.Invoke(sk->gameObject(), anim.name);
                sk->state().SetAnimation(0, anim.name, false);
                engine::Ref<engine::SceneObject> role(&sk->gameObject());
                // The end of a skeleton animation is timed by a coroutine, not reported by the
                // animation. Skip stops that coroutine, so a skipped line no longer runs its end
                // step.
                StartCoroutine(DelayCall(anim.duration, [self, role, line] {
                    if (self && role) self->RoleEnd(*role, line, false);
                }));
                break;
            }
            sk->transform().setLocalScale({0, 0, 0});
        }
    }
    // A line without a role leaves the previous head picture in place; a role without a loaded
    // sprite clears it.
    if (!line.role.empty() && bottomText && bottomText->headIcon) {
        auto it = headIconSprites.find(line.role);
        bottomText->headIcon->setSprite(it != headIconSprites.end() ? it->second : nullptr);
    }
}

// The tap object appears as soon as the end animation starts, without waiting for it to finish.
void LevelStoryBase::RoleEnd(engine::SceneObject& role, const TimeLineData& line, bool armature) {
    if (!line.endAnimation.empty()) {
        if (armature) {
            if (auto* arm = role.GetComponent<engine::ArmatureAnimation>()) arm->Play(line.endAnimation);
        } else if (auto* sk = role.GetComponent<engine::SkeletonAnimation>()) {
            sk->state().SetAnimation(0, line.endAnimation, false);
        }
    }
    if (engine::SceneObject* target = TapObject(line.interaction)) ShowTapObject(*target);
}

// Takes the callback by value, so it lives in the coroutine through the wait; a reference could
// outlive the caller's object.
engine::Routine LevelStoryBase::DelayCall(float delay, std::function<void()> callBack) {
    co_await engine::WaitSeconds(delay);
    if (callBack) callBack();
}

void LevelStoryBase::Skip() {
    // Has to come before the next line starts: a wait left over from this line could otherwise
    // bring up its tap object during the next one.
    StopAllCoroutines();
    if (!_datas.empty()) StartCoroutine(StartDialogue());
    else OnStoryFinish();
}

// Ends the story whatever lines are left. StartDialogue also calls it when the queue is empty, and
// returns right after.
void LevelStoryBase::SkipAll() {
    StopAllCoroutines();
    if (bottomText) bottomText->HideText();
    Messenger::DispatchEvent(BottomText::EVENT_SKIP_TEXT);
    OnStoryFinish();
}

void LevelStoryBase::OnStoryFinish() {
    HideTapHint();
    if (bottomText) {
        // Pairs with the listener added in Start; without this, a click on the box after the end
        // would call Skip and finish the story a second time.
        bottomText->OnNextClick.RemoveListener(this, &LevelStoryBase::Skip);
        bottomText->HideNext();
    }
    // Found by name, so renaming that object in the scene leaves it visible after the story.
    if (engine::SceneObject* skip = engine::SceneObject::Find("SkipBtn")) skip->SetActive(false);
    // Raised last, when the hint and the Next button are already gone, so a listener may put up
    // its own interface.
    if (OnStoryEnd.listenerCount() > 0) OnStoryEnd.Invoke();
}

// Without a current page or a level UI on it there is no hint, and the story goes on as usual.
void LevelStoryBase::ShowTapHint(engine::Vec3 worldPosition) {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    if (BaseGameUIController* ui = page ? page->baseGameUIController.get() : nullptr) ui->ShowHandClickTip(worldPosition);
}

void LevelStoryBase::HideTapHint() {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    if (BaseGameUIController* ui = page ? page->baseGameUIController.get() : nullptr) ui->HideHandClickTip();
}
