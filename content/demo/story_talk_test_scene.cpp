// "storyTalkTest": two friends talk in speech bubbles, each bubble a picture of what is
// said (strawberries, the blender, the mould, a pop) with the words beside it and the
// voice; the pulsing Next button goes on. After the last bubble the storyboard popup
// shows the friends eating their pops while its voice plays, and closes by itself.
#include <memory>
#include <string>

#include "content/screens_parts.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/shell/story/story_board_popup.h"
#include "src/shell/story/talk_ui_controller.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using namespace screens_parts;

const Color kInk{0.45f, 0.27f, 0.2f, 1};

// Length of a voice clip in seconds. A clip that fails to load counts as 1 second, so the talk
// keeps its pace and goes on without sound.
float Seconds(const std::string& sound) {
    auto clip = engine::Resources::Load<engine::AudioClip>(sound);
    return clip ? clip->length() : 1.f;
}

class StoryTalkDemo : public engine::Component {
public:
    engine::Ref<TalkUIController> talk;
    engine::Ref<engine::Text> leftWords, rightWords;  // beside the left and the right speaker

protected:
    void Start() override { Next(); }

private:
    // One spoken line: who says it, the picture in the bubble and the words beside it. The voice
    // is not stored, because its name follows from the line's place in the table; reordering lines
    // therefore changes which voice each one gets.
    struct Line {
        bool left;
        const char* picture;
        const char* words;
    };
    static constexpr Line kLines[] = {
        {true, "story/talk_1.png", "Look, I picked strawberries!"},
        {false, "story/talk_2.png", "Let's blend them!"},
        {true, "story/talk_3.png", "Now pour it into the moulds."},
        {false, "story/talk_4.png", "Ice pops! Hooray!"},
    };

    // Shows one line and prepares the following one. It sets the words, opens the speaker's bubble
    // with its voice, hooks itself up as the Next action and starts the wait that brings up the
    // button. Start makes the first call and each press of Next makes another, until the table is
    // used up.
    void Next() {
        TalkUIController* t = talk.get();
        if (!t) return;
        // step_ counts the lines already shown, so at 4 all four are done. The talk is hidden
        // before the storyboard opens, and the popup gets the length of its voice plus one second.
        if (step_ >= static_cast<int>(std::size(kLines))) {
            t->Hide();
            const std::string voice = "story/board_voice_1";
            StoryBoardPopup::ShowStoyBoard("story/board_1.png", "story/board_caption_1.png", voice, Seconds(voice) + 1);
            return;
        }
        const Line& line = kLines[step_];
        // The line is picked before step_ goes up, because the table counts from 0 and the voice
        // files from 1: the first call shows kLines[0] with talk_voice_1.
        const std::string voice = "story/talk_voice_" + std::to_string(++step_);
        if (engine::Text* words = (line.left ? leftWords : rightWords).get()) words->setText(line.words);
        if (line.left) t->ShowLeft(line.picture, voice, true);
        else t->ShowRight(line.picture, voice, true);
        // The talk controller keeps this callback and may outlive the demo; the Ref turns a late
        // press into a no-op instead of a call on a destroyed object.
        engine::Ref<StoryTalkDemo> self(this);
        t->onNext = [self] {
            if (self) self->Next();
        };
        // Next appears half a second after the voice should have ended, so a 2-second clip gives
        // 2.5 seconds and a missing one 1.5.
        StartCoroutine(NextButtonAfter(0.5f + Seconds(voice)));
    }

    engine::Routine NextButtonAfter(float seconds) {
        co_await engine::WaitSeconds(seconds);
        // The controller may have been destroyed during the wait, so it is checked again here.
        if (talk) talk->ShowNextBtn();
    }

    int step_ = 0;
};

// Builds a speech bubble with an inner picture scaled to 0.62, which draws its 200 units at 124.
// This function turns only the picture; the negative x scale is there to cancel a flip of the
// bubble itself, as two flips read the right way round.
RectTransform& Bubble(const std::string& name, engine::Transform& parent, float x, bool mirrored) {
    RectTransform& bubble = Rect(name, parent, {x, 180}, {300, 220});
    Picture(bubble, Color::white(), "story/talk_bubble").setRaycastTarget(false);
    RectTransform& picture = Rect("Picture", bubble.transform(), {0, 12}, {200, 200});
    // The bubble is mirrored for the right speaker; its picture is turned back.
    picture.setLocalScale({mirrored ? -0.62f : 0.62f, 0.62f, 1});
    // Left empty here, as the picture changes with each line.
    picture.gameObject().AddComponent<engine::UIImage>().setRaycastTarget(false);
    return bubble;
}

// Gives back two views of one object: the text, whose words the demo changes, and through out the
// rectangle, which the talk controller needs.
engine::Text& Words(const std::string& name, engine::Transform& parent, float x, RectTransform*& out) {
    out = &Rect(name, parent, {x, 180}, {150, 240});
    engine::Text& t = Label(*out, "", 22, kInk);
    return t;
}

void Build() {
    SceneObject& canvas = CameraAndCanvas({1, 0.96f, 0.9f, 1});
    engine::Transform& root = canvas.transform();
    Picture(Stretch("bg", root), Color::white(), "bg/level1").setRaycastTarget(false);

    RectTransform& area = Stretch("Talk", root);
    RectTransform* rightTxt = nullptr;
    RectTransform* leftTxt = nullptr;
    // The names tell the side of the screen, not the speaker. The left friend's head is at -238
    // and the bubble at 30, so the words land at 307 on the right; the other friend's layout is
    // the mirror image. Swapping these two would put the words beside the wrong bubble.
    engine::Text& wordsOfLeft = Words("RightText", area.transform(), 307, rightTxt);
    engine::Text& wordsOfRight = Words("LeftText", area.transform(), -307, leftTxt);
    RectTransform& leftIcon = Rect("LeftIcon", area.transform(), {-238, 180}, {150, 150});
    Picture(leftIcon, Color::white(), "story/head_1").setRaycastTarget(false);
    RectTransform& rightIcon = Rect("RightIcon", area.transform(), {238, 180}, {150, 150});
    Picture(rightIcon, Color::white(), "story/head_2").setRaycastTarget(false);
    RectTransform& leftBg = Bubble("LeftBubble", area.transform(), 30, false);
    RectTransform& rightBg = Bubble("RightBubble", area.transform(), -30, true);
    RectTransform& next = Rect("NextBtn", area.transform(), {0, -260}, {150, 150});
    Picture(next, Color::white(), "UI/btn_next");
    UITouchScale& press = next.gameObject().AddComponent<UITouchScale>();

    TalkUIController& talk = area.gameObject().AddComponent<TalkUIController>();
    talk.leftBg = &leftBg;
    talk.rightTxt = rightTxt;
    talk.leftIcon = &leftIcon;
    talk.rightBg = &rightBg;
    talk.leftTxt = leftTxt;
    talk.rightIcon = &rightIcon;
    talk.btnNext = &next;
    // The press goes to the talk controller and not to the demo, which takes part through onNext.
    press.onTouchClick.Bind(&talk, &TalkUIController::OnClickNext);

    StoryTalkDemo& demo = SceneObject::Create("Page").AddComponent<StoryTalkDemo>();
    // The demo's references are set before Build returns; without the talk controller, Next would
    // return at once and nothing would be said.
    demo.talk = &talk;
    demo.leftWords = &wordsOfLeft;
    demo.rightWords = &wordsOfRight;
}

const engine::SceneRegistrar kScene("storyTalkTest", &Build);

}  // namespace
