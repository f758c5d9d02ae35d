// Templates of the shared widgets: the countdown clock overlay ("CountDownClock") and
// the two chat bubbles of the message view ("MessageSend", "MessageRecieve").
#include <string>

#include "content/screens_parts.h"
#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/ui/widgets/count_down_clock.h"
#include "src/ui/widgets/message_view.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using namespace screens_parts;

// The root is stretched over its parent, then gets the opaque black mask and, after it, the
// armature. No starting animation is set here, so the clock rests until something calls Play.
SceneObject& BuildClock(Transform* parent) {
    SceneObject& root = SceneObject::Create("CountDownClock", parent);
    RectTransform& rt = root.AddComponent<RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    Picture(Stretch("Mask", rt), Color{0, 0, 0, 1});
    SceneObject& clock = SceneObject::Create("Clock", &rt);
    auto& arm = clock.AddComponent<engine::ArmatureAnimation>();
    engine::SkeletonSlotInfo face;
    face.name = "face";
    face.displays = {"UI/clock"};
    // Size and colour serve as the fallback: when the picture does not load, Emit draws a
    // rectangle of this size and tint. A loaded sprite brings its own size and ignores the tint.
    face.size = {2.4f, 2.4f};
    face.color = Color{1, 0.95f, 0.8f, 1};
    face.swing = 0.15f;
    arm.setSkeletonData(
        engine::SkeletonData::Create("CountDownClock", {{"1standby", 1.f}, {"2work", 3.f}}, {face}));
    root.AddComponent<CountDownClock>();
    return root;
}

// A bubble 520 wide: the head on the speaker's side, the text bubble beside it.
SceneObject& BuildBubble(const std::string& name, Transform* parent, bool sent) {
    SceneObject& root = SceneObject::Create(name, parent);
    RectTransform& rt = root.AddComponent<RectTransform>();
    rt.setSizeDelta({520, 92});
    // Mirrors the layout about the root's centre. For a sent bubble the head covers x 175 to 255
    // and the text bubble -245 to 155, leaving a gap of 20; a received one has the signs swapped.
    const float side = sent ? 1.f : -1.f;
    RectTransform& head = Rect("HeadIcon", rt, {side * 215.f, 0}, {80, 80});
    Picture(head, Color::white(), sent ? "story/head_1" : "story/head_2");
    RectTransform& bg = Rect("TextBG", rt, {-side * 45.f, 0}, {400, 80});
    bg.setAnchorMin({0.5f, 0});
    bg.setAnchorMax({0.5f, 1});
    // With vertical anchors at 0 and 1 the height is relative to the root: 92 - 8 = 84. It
    // replaces the 80 given to Rect, which would now be added to the 92.
    bg.setSizeDelta({400, -8});
    Picture(bg, Color::white(), sent ? "UI/chat_bubble_2" : "UI/chat_bubble_1");
    RectTransform& label = Stretch("Text", bg);
    // Leaves a margin inside the bubble: the label is 360 by 68 in 400 by 84.
    label.setSizeDelta({-40, -16});
    Label(label, "", 24, Color{0.25f, 0.2f, 0.3f, 1});
    root.AddComponent<NewMessageBox>();
    return root;
}

const engine::TemplateRegistrar kClock("CountDownClock", &BuildClock);
// The builder receives just the parent, so the lambda fixes the name and the side.
const engine::TemplateRegistrar kSend("MessageSend",
                                      [](Transform* p) -> SceneObject& { return BuildBubble("MessageSend", p, true); });
const engine::TemplateRegistrar kReceive("MessageRecieve", [](Transform* p) -> SceneObject& {
    return BuildBubble("MessageRecieve", p, false);
});

}  // namespace
