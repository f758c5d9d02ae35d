// Input: pointer, touches, keys, scroll wheel, tilt and application focus, as seen by
// the game during one frame.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT corner of the
// screen, y growing upward (window events are flipped on the way in).
//
// The state changes once per frame, in engine::Phase::Input, from a queue of device
// events. Two sources feed that queue: the SDL event watch (when a window or off-screen
// video backend runs) and engine::ScriptedInput (tests, automatic play). Both take the
// same path, so a scripted press looks exactly like a finger.
//
// Mouse and touches: a touch screen reports touches (finger ids) and also moves the
// "mouse" (button 0) with the first touch, like the platform. A desktop mouse reports
// no touches. With multi-touch off only the first finger down is seen.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 rawPosition;     // where the finger went down
    Vec2 deltaPosition;   // movement since the last frame
    float deltaTime = 0;  // time since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// A small key set: what a desktop build maps to the device's keys and tilt.
enum class KeyCode {
    None = 0,
    Escape,  // the back key
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Mouse0, Mouse1, Mouse2,
    Count
};

// One raw event of the input queue.
struct InputEvent {
    enum class Type {
        MouseDown, MouseUp, MouseMove, Wheel,
        TouchDown, TouchMove, TouchUp, TouchCancel,
        KeyDown, KeyUp,
        Acceleration, Focus, ScreenSize
    };
    InputEvent() = default;
    explicit InputEvent(Type t) : type(t) {}
    Type type = Type::MouseMove;
    int id = 0;        // mouse button, finger id or key code
    Vec2 position;     // screen pixels, bottom-left origin; Wheel: scroll delta; ScreenSize: size
    Vec3 vector;       // Acceleration
    bool flag = false; // Focus
};

class Input {
public:
    // Pointer (mouse, or the first touch on a touch screen).
    static Vec3 mousePosition();
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();

    // Touches, in the order the fingers went down.
    static int touchCount();
    static Touch GetTouch(int index);  // index out of range: a default Touch, logged
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static void setTouchSupported(bool on);
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);

    // Device acceleration in g (x right, y up, z out of the screen; lying flat on its
    // back the device reads (0, 0, -1)). On a desktop the arrow keys tilt it; tests
    // can set it directly.
    static Vec3 acceleration();
    static void setAcceleration(Vec3 a);
    // Drops a value set through setAcceleration / ScriptedInput::Tilt (the keys rule again).
    static void clearAccelerationOverride();

    // Keys.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The device's back key (Escape on a desktop).
    static bool backPressed() { return GetKeyDown(KeyCode::Escape); }

    // Application focus (window focus on a desktop). A change reaches every component's
    // OnApplicationFocus through Engine::SendApplicationFocus, from the input phase.
    static bool hasFocus();

    // Size of the screen in pixels (the window's drawable size; 768 x 1136 until a
    // window reports one). Screen coordinates are flipped with this height.
    static Vec2 screenSize();
    static void SetScreenSize(Vec2 size);

    // Adds a raw event; it takes effect in the next input phase.
    static void Enqueue(const InputEvent& e);
    // Applies the queued events now (the input phase does this each frame).
    static void ProcessQueue();
    // Clears all state (Engine::Reset does this).
    static void ResetState();
    // Frame counter of the last input phase (for consumers that poll more than once).
    static int updateFrame();
};

}  // namespace engine
