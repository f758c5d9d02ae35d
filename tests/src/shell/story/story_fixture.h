// Shared set-up of the story tests: a canvas with a dialogue box (Next button and head
// picture), silent voice clips put straight into the resource cache, and time steps.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/shell/story/bottom_text.h"
#include "src/ui/widgets/ui_touch_scale.h"
#include "test_support.h"

namespace story_testing {

class StoryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioListener::setVolume(1.f);
    }

    static void Clip(const std::string& path, float seconds) {
        engine::Resources::detail::CachePut(typeid(engine::AudioClip), path,
                                            engine::AudioClip::CreateSilent(path, seconds));
    }
    static void Seconds(float s) { engine::Engine::StepSeconds(s); }

    static engine::RectTransform& UI(const std::string& name, engine::Transform* parent) {
        auto& o = engine::SceneObject::Create(name, parent);
        return o.AddComponent<engine::RectTransform>();
    }

    // A box in the move mode with caption, background, head picture and Next button.
    BottomText& MakeBox() {
        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& boxRt = UI("BottomText", &canvas.transform());
        auto& box = boxRt.gameObject().AddComponent<BottomText>();
        auto& bg = UI("BG", &boxRt).gameObject().AddComponent<engine::UIImage>();
        auto& caption = UI("Text", &boxRt).gameObject().AddComponent<engine::Text>();
        auto& head = UI("Head", &boxRt).gameObject().AddComponent<engine::UIImage>();
        auto& next = UI("Next", &boxRt);
        next.gameObject().AddComponent<engine::UIImage>();
        auto& touch = next.gameObject().AddComponent<UITouchScale>();
        box.bgImage = engine::Ref<engine::UIImage>(&bg);
        box.bottomText = engine::Ref<engine::Text>(&caption);
        box.headIcon = engine::Ref<engine::UIImage>(&head);
        box.btnNext = engine::Ref<UITouchScale>(&touch);
        engine::Engine::StepFrames(1);  // start steps
        return box;
    }
    static engine::RectTransform& Rect(engine::Component& c) {
        return dynamic_cast<engine::RectTransform&>(c.transform());
    }
};

}  // namespace story_testing
