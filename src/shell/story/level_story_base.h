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
// children; it stays inactive until StartStory. A script the decoder refuses is logged
// and played as a story without lines (it ends at its first line).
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
#include "src/shell/story/story_tap_target.h"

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
    virtual void OnInteraction(StoryTapTarget& detector);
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
};
