// SDL2 window + OpenGL ES 3 context, registered as the app's backend.
#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <map>

#include "engine/app/app.h"
#include "engine/app/window.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/gpu_context.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"

namespace engine {

namespace {
constexpr int kDesignW = 768, kDesignH = 1136;

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visible = false;
    bool failed = false;
    std::map<int, std::function<void(const SDL_Event&)>> handlers;
    int nextToken = 1;
};
State& S() {
    static State s;
    return s;
}

// A visible window's screen is its drawable (window pixel = screen pixel, as input maps
// them); off-screen, the screen keeps the design size.
void SyncScreenSize() {
    State& s = S();
    if (!s.window || !s.visible) return;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
    if (dw > 0 && dh > 0) ScreenTarget::SetSize(dw, dh);
}

// The fence of the last off-screen frame handed to the driver: a frame waits for the one
// before it, so at most two frames are in flight. A software driver keeps the binned
// commands and stream buffers of every queued frame, several MB each, for as long as the
// stepping runs ahead of it (a window's buffer swap holds it back already).
GLsync g_lastFrame = nullptr;
void WaitForFrameBefore() {
    if (g_lastFrame) {
        glClientWaitSync(g_lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(g_lastFrame);
    }
    g_lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void CloseWindow() {
    State& s = S();
    if (g_lastFrame && s.context) glDeleteSync(g_lastFrame);
    g_lastFrame = nullptr;
    if (s.context) {
        Texture2D::KeepPixelsBeyondContext();  // loaded pictures whose only copy is in it
        SDL_GL_MakeCurrent(s.window, nullptr);
        SDL_GL_DeleteContext(s.context);
    }
    if (s.window) SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    s.visible = false;
    GpuContext::SetCurrent(false);
}

bool OpenWindow(bool visible, int w, int h) {
    State& s = S();
    if (s.context && s.visible == visible) return true;
    CloseWindow();
    if (!visible && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: SDL video does not start: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
    // Off-screen the window's own buffers are never drawn (cameras draw into the screen
    // target and frames are read from there): the smallest window keeps them from
    // costing the size of a screen each.
    s.window = SDL_CreateWindow("Glacimo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, visible ? w : 1,
                                visible ? h : 1, flags);
    if (!s.window) {
        Log::Error(std::string("window: cannot create the window: ") + SDL_GetError());
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Log::Error(std::string("window: no OpenGL ES 3 context: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    if (visible) SDL_GL_SetSwapInterval(1);
    s.visible = visible;
    GpuContext::SetCurrent(true);
    SyncScreenSize();
    return true;
}

// Where the screen target lands in the window's drawable, letterboxed.
SDL_Rect Letterbox(int dw, int dh) {
    float sw = static_cast<float>(ScreenTarget::width()), sh = static_cast<float>(ScreenTarget::height());
    float scale = std::min(dw / sw, dh / sh);
    int w = static_cast<int>(sw * scale), h = static_cast<int>(sh * scale);
    return {(dw - w) / 2, (dh - h) / 2, w, h};
}

void Present() {
    State& s = S();
    if (!s.context || !s.visible) return;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
    SDL_Rect r = Letterbox(dw, dh);
    GLuint src = ScreenTarget::get()->framebuffer();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (src) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
        glBlitFramebuffer(0, 0, ScreenTarget::width(), ScreenTarget::height(), r.x, r.y, r.x + r.w, r.y + r.h,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    SDL_GL_SwapWindow(s.window);
}

bool Pump() {
    SDL_Event e;
    bool keep = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keep = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
        auto handlers = S().handlers;
        for (auto& [tok, fn] : handlers) {
            try {
                fn(e);
            } catch (...) {
                Log::Error("window: an event handler threw");
            }
        }
    }
    return keep;
}

// Off-screen nothing swaps buffers, so without this the driver would queue every frame's
// commands (and the orphaned stream buffers) for ever, and frames would not really be
// drawn when they are stepped. Flushing each frame hands the frame to the driver's threads
// while the next one is stepped, and waits for the frame before it.
// With --stats each frame is finished instead, so the frame's true GL cost shows in the
// Present phase.
bool g_finishFrames = false;
const bool g_presentHook = (Engine::AddHook(Phase::Present, [] {
                                if (!S().context || S().visible) return;
                                if (g_finishFrames) {
                                    glFinish();
                                    return;
                                }
                                glFlush();
                                WaitForFrameBefore();
                            }),
                            true);

const bool g_registered = [] {
    App::Backend b;
    b.open = [](const AppOptions& o) {
        g_finishFrames = o.stats;
        if (o.headless) return OpenWindow(false, kDesignW, kDesignH);
        // Fit the portrait design size on the desktop.
        int w = 768 / 2, h = 1136 / 2;
        if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
                float scale = std::min(1.f, 0.9f * static_cast<float>(mode.h) / 1136.f);
                w = static_cast<int>(768 * scale);
                h = static_cast<int>(1136 * scale);
            }
        }
        if (OpenWindow(true, w, h)) return true;
        Log::Warning("window: no display; running off-screen");
        return OpenWindow(false, kDesignW, kDesignH);
    };
    b.pumpEvents = [] { return Pump(); };
    b.present = [] { Present(); };
    b.screenshot = [](const std::string& path) {
        if (!Graphics::WriteScreenshot(path)) return false;
        Log::Info("screenshot written to " + path);
        return true;
    };
    // The context stays until the process ends: destroying it leaks inside the GL
    // driver's JIT (reported by the leak checker), and a later Run reuses it.
    b.close = [] {
        if (S().window && S().visible) SDL_HideWindow(S().window);
    };
    App::SetBackend(std::move(b));
    return true;
}();
}  // namespace

namespace GpuContext {
bool Ensure() {
    if (Current()) return true;
    State& s = S();
    if (s.failed) return false;
    if (!OpenWindow(false, kDesignW, kDesignH)) {
        s.failed = true;
        Log::Error("GL: no OpenGL ES 3 context can be made (set SDL_VIDEODRIVER=offscreen for headless runs)");
        return false;
    }
    return true;
}
}  // namespace GpuContext

namespace Window {
bool isOpen() { return S().context != nullptr; }
bool isVisible() { return S().visible; }
Vec2 WindowToScreen(Vec2 p) {
    State& s = S();
    if (!s.window || !s.visible) return {p.x, static_cast<float>(ScreenTarget::height()) - p.y};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(s.window, &ww, &wh);
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
    float px = ww > 0 ? p.x * dw / ww : p.x, py = wh > 0 ? p.y * dh / wh : p.y;
    SDL_Rect r = Letterbox(dw, dh);
    float sx = (px - r.x) / std::max(1, r.w) * ScreenTarget::width();
    float sy = (1.f - (py - r.y) / std::max(1, r.h)) * ScreenTarget::height();
    return {sx, sy};
}
int AddEventHandler(std::function<void(const SDL_Event&)> fn) {
    int t = S().nextToken++;
    S().handlers[t] = std::move(fn);
    return t;
}
void RemoveEventHandler(int token) { S().handlers.erase(token); }
}  // namespace Window

}  // namespace engine
