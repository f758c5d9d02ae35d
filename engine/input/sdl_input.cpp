// Feeds SDL's window events into the input queue. An event watch sees every event as
// SDL queues it, whoever polls the queue afterwards (the window backend does). Window
// focus changes reach the components from here (Engine::SendApplicationFocus).
#include <SDL.h>

#include "engine/app/window.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

bool g_watching = false;

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
    }
}

// Window points -> screen pixels (the screen target the game draws), bottom-left origin.
Vec2 ToScreen(Uint32, float x, float y) { return Window::WindowToScreen({x, y}); }

int MapButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

int Watch(void*, SDL_Event* ev) {
    using T = InputEvent::Type;
    InputEvent e;
    switch (ev->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (ev->button.which == SDL_TOUCH_MOUSEID) return 0;  // we follow touches ourselves
        int b = MapButton(ev->button.button);
        if (b < 0) return 0;
        e.type = ev->type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
        e.id = b;
        e.position = ToScreen(ev->button.windowID, static_cast<float>(ev->button.x), static_cast<float>(ev->button.y));
        break;
    }
    case SDL_MOUSEMOTION:
        if (ev->motion.which == SDL_TOUCH_MOUSEID) return 0;
        e.type = T::MouseMove;
        e.position = ToScreen(ev->motion.windowID, static_cast<float>(ev->motion.x), static_cast<float>(ev->motion.y));
        break;
    case SDL_MOUSEWHEEL:
        e.type = T::Wheel;
        e.position = {ev->wheel.preciseX, ev->wheel.preciseY};
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        e.type = ev->type == SDL_FINGERDOWN ? T::TouchDown : (ev->type == SDL_FINGERUP ? T::TouchUp : T::TouchMove);
        e.id = static_cast<int>(ev->tfinger.fingerId);
        int ww = 0, wh = 0;
        if (SDL_Window* w = SDL_GetWindowFromID(ev->tfinger.windowID)) SDL_GetWindowSize(w, &ww, &wh);
        e.position = ww > 0 ? Window::WindowToScreen({ev->tfinger.x * ww, ev->tfinger.y * wh})
                            : Vec2{ev->tfinger.x * Input::screenSize().x, (1.f - ev->tfinger.y) * Input::screenSize().y};
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (ev->key.repeat) return 0;
        KeyCode k = MapKey(ev->key.keysym.sym);
        if (k == KeyCode::None) return 0;
        e.type = ev->type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
        e.id = static_cast<int>(k);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (ev->window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            e.type = T::Focus;
            e.flag = ev->window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        default:
            return 0;
        }
        break;
    default:
        return 0;
    }
    Input::Enqueue(e);
    return 0;
}

// Runs before Input::ProcessQueue: attaches the watch once SDL video is up, and keeps
// the screen size at the screen target's while a window runs.
const bool kRegistered = (Engine::AddHook(Phase::Input, [] {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !Window::isOpen()) {
        g_watching = false;
        return;
    }
    Input::SetScreenSize({static_cast<float>(ScreenTarget::width()), static_cast<float>(ScreenTarget::height())});
    if (g_watching) return;
    SDL_DelEventWatch(&Watch, nullptr);
    SDL_AddEventWatch(&Watch, nullptr);
    g_watching = true;
}, -20), true);

}  // namespace
}  // namespace engine
