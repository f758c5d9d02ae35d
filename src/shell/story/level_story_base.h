// LevelStoryBase: plays a voiced story scene from a dialogue script, line by line.
//
// For each line the role that owns the line's animation shows and plays it (the other
// animated roles shrink to zero scale), the line's extra sounds start, and the voice
// plays with its caption typed into the dialogue box. The story then waits: the box's
// Next button (Skip) goes on, or, when the line names a tap object, the object is shown
// with the page's tap hint once the role's animation has ended, and tapping it goes on.
// With no line left the story ends and raises OnStoryEnd.
//
// The story's object holds the roles (ArmatureAnimation / SkeletonAnimation) as
// children; it stays inactive until StartStory. Tap objects carry a SpriteTouch and a
// 2D collider; the tap hint is the hand of the current page's level UI.
//
// Every line has a way on:
// - a line with a caption waits for Next (or its tap object);
// - a line without a caption or without a voice goes on by itself once its voice has
//   been heard, unless it has a tap object to wait for;
// - a tap object whose animation no role has is shown when the line's voice ends;
//   a tap object that is missing from the scene counts as none (Next comes up);
// - one tap object may serve several lines (it answers again each time it shows);
// - a line whose voice path is still playing from an earlier line ends that voice
//   and plays its own; a captioned line whose voice is missing still shows its
//   caption;
// - a tap on the tap object ends a voice still playing, as Next does, so the end of
//   that voice cannot hide the next line's caption.
// A script the decoder refuses is logged and played as a story without lines (it ends
// at its first line).
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/io/text_asset.h"
#include "engine/render/sprite.h"
#include "src/shell/story/bottom_text.h"
#include "src/shell/story/sound_time_line_player.h"
#include "src/tools/sprite/sprite_touch.h"

class LevelStoryBase : public engine::Component {
public:
    enum class DD { NONE = -1, LEFT = 0, RIGHT = 1 };
    using TimeLineData = SoundTimeLinePlayer::TimeLineData;

    engine::Ref<BottomText> bottomText;
    std::shared_ptr<engine::TextAsset> dialogueCsv;
    std::map<std::string, std::shared_ptr<engine::Sprite>> headIconSprites;
    engine::Event<> OnStoryEnd;
    engine::Event<engine::SceneObject&, const std::string&> OnPlayAnimationCallBack;
    std::deque<DD> _direction;
    int _totalDialogueCount = 0;
    std::map<std::string, engine::Ref<engine::SceneObject>> _interactionGo;
    engine::Ref<engine::ArmatureAnimation> mainArmature;
    std::vector<engine::Ref<engine::ArmatureAnimation>> _armatures;
    engine::Ref<engine::SkeletonAnimation> mainSkAnimation;
    std::vector<engine::Ref<engine::SkeletonAnimation>> _skAnimations;
    std::deque<TimeLineData> _datas;
    std::map<std::string, engine::Vec3> _armaturesScale;

    void Awake() override;
    void Start() override;
    virtual void StartStory();
    virtual void ReadData();
    virtual void OnInteraction(SpriteTouch& detector);
    virtual engine::Routine StartDialogue();
    virtual void CheckRoleAnimation(const TimeLineData& line);
    virtual void Skip();
    virtual void SkipAll();
    virtual void OnStoryFinish();

    // The side a script cell names; nothing for an unknown value.
    static std::optional<DD> ParseDirection(const std::string& cell);

protected:
    engine::Routine DelayCall(float delay, std::function<void()> callBack);
    // The page's tap hint (the level UI's hand) at a world position, and away.
    static void ShowTapHint(engine::Vec3 worldPosition);
    static void HideTapHint();

private:
    void VoiceEnd(const std::string& interaction);
    void RoleEnd(engine::SceneObject& role, const TimeLineData& line, bool armature);
    engine::Vec3 RememberScale(engine::Transform& t);
    // The line's tap object when it was found in the scene and still exists.
    engine::SceneObject* TapObject(const std::string& interaction) const;
    // Shows the tap object (answering taps again) with the tap hint; false when it
    // was already shown.
    bool ShowTapObject(engine::SceneObject& target);
    // Seconds a caption stays up when its voice is missing.
    static float ReadingSeconds(const std::string& text);

    bool rolePlayedLine_ = false;  // a role has the current line's animation
};
