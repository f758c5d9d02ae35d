// The frame: what runs in which order, object destruction, and the reset hook.
//
// One frame (Engine::Step):
//   input -> fixed steps (FixedUpdate, physics, fixed waits, trigger callbacks; none at
//   time scale 0) -> main-thread queue -> Start of new components -> Update ->
//   routines and delayed calls -> tweens -> LateUpdate -> late hooks (UI layout) ->
//   end-of-frame waits -> deferred destroys and scene loads -> draw -> present (the GL
//   driver finishes the frame; headless runs flush here).
#pragma once
#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace engine {

class Component;
class SceneObject;

enum class Phase {
    Input,         // read devices and scripted input
    FixedStep,     // once per fixed step, after FixedUpdate (physics simulation)
    AfterFixed,    // once per fixed step, after the physics step (contact callbacks)
    BeforeUpdate,  // after Start, before Update
    Tweens,        // after routines
    Late,          // after LateUpdate (canvas layout and rebuild)
    Draw,          // after destroys and scene loads
    Present,       // after drawing: hands the frame to the GL driver
    Count
};

// Where the CPU time of the last Engine::Step went, in seconds (steady clock).
struct FrameTiming {
    double input = 0;    // the input phase
    double fixed = 0;    // fixed steps: FixedUpdate, physics, fixed waits, contacts
    double update = 0;   // main-thread queue, Start, Update, delayed calls, routines
    double tweens = 0;   // the tween phase
    double late = 0;     // LateUpdate, canvas pass, end-of-frame waits, destroys, scene loads
    double draw = 0;     // draw submission (the Draw phase)
    double gl = 0;       // the Present phase (waiting for the GL driver)
    double total() const { return input + fixed + update + tweens + late + draw + gl; }
};

namespace Engine {
// Advances one frame by `dt` seconds of real time.
void Step(float dt);
// Steps `frames` frames of `dt` each.
void StepFrames(int frames, float dt = 1.f / 60.f);
// Steps frames until `seconds` of real time have passed.
void StepSeconds(float seconds, float dt = 1.f / 60.f);

// Registers a per-frame hook of an engine module. Hooks survive Reset.
void AddHook(Phase phase, std::function<void()> fn, int order = 0);
// Registers a function run by Reset (module and game statics clear themselves here).
void OnReset(std::function<void()> fn);
// Destroys every scene (the persistent one too), stops all routines, clears the
// clock and runs every reset function. Tests call it between cases.
void Reset();

// Runs `fn`, logging and swallowing what it throws.
void SafeCall(const char* what, const std::function<void()>& fn);

// Tells every active component that the application gained or lost focus, or was
// paused or resumed (the window backend calls these).
void SendApplicationFocus(bool focused);
void SendApplicationPause(bool paused);

// The phase times of the last completed frame.
const FrameTiming& lastFrameTiming();

// Frees objects destroyed with DestroyImmediate (done at the end of each frame).
void CollectGarbage();
bool inFrame();
}  // namespace Engine

// Deferred to the end of the frame; with `delay`, after that many seconds of game time.
void Destroy(SceneObject* obj, float delay = 0.f);
void Destroy(SceneObject& obj, float delay = 0.f);
void Destroy(Component* c, float delay = 0.f);
void Destroy(Component& c, float delay = 0.f);
template <class T>
void Destroy(const Ref<T>& r, float delay = 0.f) {
    if (T* p = r.get()) Destroy(p, delay);
}
// Runs OnDisable / OnDestroy now; the object reads as gone at once.
void DestroyImmediate(SceneObject* obj);
void DestroyImmediate(Component* c);
// Moves a root object (or the root of the object) into the persistent scene.
void DontDestroyOnLoad(SceneObject& obj);

}  // namespace engine
