// SDL events reach Input through the event watch, as in a window (hidden here).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/gpu_context.h"
#include "engine/render/render_texture.h"
#include "test_support.h"

using engine::Input;
using engine::Vec2;

namespace {

class SdlInputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::GpuContext::Ensure()) << "no off-screen window";
        Frames(1);  // attaches the watch
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static SDL_Event Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = 0;
        return e;
    }
};

TEST_F(SdlInputTest, MouseButtonsAndTheBackKeyArriveFlippedToScreenPixels) {
    const int h = engine::ScreenTarget::height();
    Push(Button(SDL_MOUSEBUTTONDOWN, 100, h - 40));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(100, 40));
    EXPECT_EQ(Input::touchCount(), 0);
    Push(Button(SDL_MOUSEBUTTONUP, 100, h - 40));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::backPressed());

    // Mouse events SDL makes up from touches are left out (touches are followed directly).
    SDL_Event synth = Button(SDL_MOUSEBUTTONDOWN, 5, 5);
    synth.button.which = SDL_TOUCH_MOUSEID;
    Push(synth);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
