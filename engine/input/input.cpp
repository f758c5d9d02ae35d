/*
 * Turns a queue of raw device events into the input state that the getters report for one frame.
 * Enqueue adds events under a mutex; once per input phase ProcessQueue clears the per-frame flags,
 * takes the whole queue and hands each event to Apply. Apply changes the shared InputState, or
 * refuses an event that would hide a press made in the same frame, and refused events go back to
 * the front of the queue. The touch list is copied into a view at the end, so GetTouch and touches
 * show changes only after the phase has run.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

#include "engine/core/core.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct TouchState {
    Touch touch;
    Vec2 framePrev;      // position at the start of the frame
    float lastChange = 0;
    bool beganThisFrame = false;
};

// The held arrays last from frame to frame, while the down and up arrays record changes and are
// cleared at the start of each ProcessQueue.
struct InputState {
    Vec2 mouse;
    bool mousePresent = false;
    std::array<bool, kButtons> held{}, down{}, up{};
    bool primaryDownThisFrame = false;  // any mouse button went down this frame
    Vec2 scroll;
    std::vector<TouchState> touches;
    std::vector<Touch> touchView;
    std::vector<int> ignoredFingers;     // fingers refused while multi-touch is off
    int mouseFinger = -1;                // the finger the pointer follows
    bool touchSupported = false;
    bool multiTouch = true;
    std::optional<Vec3> accelOverride;
    // Indexed by KeyCode value. Mouse buttons have codes here too, so GetKey(Mouse0) and anyKey
    // see them.
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    bool focus = true;
    Vec2 screen{768, 1136};
    int frame = -1;
    std::vector<InputEvent> queue;   // events waiting for the next input phase
};

InputState& St() {
    static InputState s;
    return s;
}
// Held while events are added to or taken from the queue. A std::mutex cannot be locked twice by
// one thread, so never call Enqueue while holding it.
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}

// Gives -1 for None, Count and anything outside the enum's range, so callers can index the key
// arrays after one check.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return (i > 0 && i < kKeys) ? i : -1;
}

// Skips touches that ended this frame but are still listed. If finger 1 lifts and lands again
// within one batch, the landing gets an entry of its own and the Ended one stays visible. The
// pointer goes stale once the touches vector changes.
TouchState* FindTouch(int finger) {
    for (auto& t : St().touches)
        if (t.touch.fingerId == finger && t.touch.phase != TouchPhase::Ended &&
            t.touch.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

int ActiveTouches() {
    int n = 0;
    for (auto& t : St().touches)
        if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) ++n;
    return n;
}

// Flags are set only on a real change, so a repeated press raises no second down flag. The button
// is mirrored into the key arrays, which relies on Mouse0 to Mouse2 being consecutive: button 2
// lands on Mouse2.
void SetButton(int b, bool pressed) {
    auto& s = St();
    if (b < 0 || b >= kButtons) return;
    if (pressed && !s.held[b]) {
        s.held[b] = true;
        s.down[b] = true;
    } else if (!pressed && s.held[b]) {
        s.held[b] = false;
        s.up[b] = true;
    }
    int k = static_cast<int>(KeyCode::Mouse0) + b;
    if (pressed && !s.keyHeld[k]) { s.keyHeld[k] = true; s.keyDown[k] = true; }
    if (!pressed && s.keyHeld[k]) { s.keyHeld[k] = false; s.keyUp[k] = true; }
}

// Applies one event; returns false when it must wait for the next frame: a release, or a
// move, that comes after a press made in this same frame. So every press is seen for at
// least one frame, where it was made (on a slow frame a quick finger's first moves can
// arrive with its press; what was pressed is what lies under the press).
bool Apply(const InputEvent& e, std::vector<int>& deferredFingers, bool& mouseDeferred) {
    auto& s = St();
    using T = InputEvent::Type;
    switch (e.type) {
    case T::MouseDown:
    case T::MouseUp:
    case T::MouseMove:
        // Once one mouse event waits, all later ones in the batch wait too, which keeps their
        // order. For down, move, up in one batch, the down applies now and the other two in the
        // next frame.
        if (mouseDeferred) return false;
        if (e.type == T::MouseUp && e.id >= 0 && e.id < kButtons && s.down[e.id]) {
            mouseDeferred = true;
            return false;
        }
        // A move waits after a press of any button, whereas a release waits only for its own
        // button.
        if (e.type == T::MouseMove && std::find(std::begin(s.down), std::end(s.down), true) != std::end(s.down)) {
            mouseDeferred = true;
            return false;
        }
        s.mouse = e.position;
        s.mousePresent = true;
        if (e.type == T::MouseDown) SetButton(e.id, true);
        if (e.type == T::MouseUp) SetButton(e.id, false);
        return true;
    case T::Wheel:
        // Adds up, so several wheel events in one frame give their sum.
        s.scroll += e.position;
        return true;
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
    case T::TouchCancel: {
        if (std::find(deferredFingers.begin(), deferredFingers.end(), e.id) != deferredFingers.end())
            return false;
        s.touchSupported = true;
        // A refused finger stays refused until it lifts or is canceled, even if multi-touch is
        // switched on meanwhile. Forgetting it then lets the same id count as a new touch later.
        auto ignored = std::find(s.ignoredFingers.begin(), s.ignoredFingers.end(), e.id);
        if (ignored != s.ignoredFingers.end()) {
            if (e.type == T::TouchUp || e.type == T::TouchCancel) s.ignoredFingers.erase(ignored);
            return true;
        }
        TouchState* t = FindTouch(e.id);
        if (e.type == T::TouchDown) {
            if (t) return true;  // already down: a duplicate
            if (!s.multiTouch && ActiveTouches() > 0) {
                s.ignoredFingers.push_back(e.id);
                return true;
            }
            TouchState n;
            n.touch.fingerId = e.id;
            n.touch.position = n.touch.rawPosition = n.framePrev = e.position;
            n.touch.phase = TouchPhase::Began;
            n.lastChange = Time::unscaledTime();
            n.beganThisFrame = true;
            s.touches.push_back(n);
            // The new touch is already in the list, so a count of 1 means no other finger is down.
            // If fingers A and B are down and A, the pointer finger, lifts, a third finger does
            // not take over the pointer while B still rests on the screen.
            if (s.mouseFinger < 0 && ActiveTouches() == 1) {
                s.mouseFinger = e.id;
                s.mouse = e.position;
                s.mousePresent = true;
                SetButton(0, true);
            }
            return true;
        }
        if (!t) return true;  // move or release of an unknown finger
        // A move to the same position changes nothing and may pass. Any other event waits for the
        // next frame, and listing the finger makes its later events wait behind it.
        if (t->beganThisFrame && !(e.type == T::TouchMove && e.position == t->touch.position)) {
            deferredFingers.push_back(e.id);
            return false;
        }
        if (e.type == T::TouchMove || e.type == T::TouchUp) {
            if (!(e.position == t->touch.position) && e.type == T::TouchMove) {
                t->touch.position = e.position;
                if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
            }
            if (e.type == T::TouchUp) {
                t->touch.position = e.position;
                t->touch.phase = TouchPhase::Ended;
            }
        } else {
            // A cancel keeps the last known position; the event's own position is not used.
            t->touch.phase = TouchPhase::Canceled;
        }
        // Measured from the start of the frame, not from the previous event. From (100, 100),
        // moves to (110, 100) and (125, 100) in one frame give (25, 0).
        t->touch.deltaPosition = t->touch.position - t->framePrev;
        float now = Time::unscaledTime();
        t->touch.deltaTime = now - t->lastChange;
        t->lastChange = now;
        // The pointer finger drags the mouse along. Its release or cancel lets button 0 go and
        // frees the pointer for a later finger.
        if (e.id == s.mouseFinger) {
            s.mouse = t->touch.position;
            if (e.type != T::TouchMove) {
                SetButton(0, false);
                s.mouseFinger = -1;
            }
        }
        return true;
    }
    case T::KeyDown:
    case T::KeyUp: {
        int k = KeyIndex(static_cast<KeyCode>(e.id));
        // Reported as handled, because a refused event would come back every frame.
        if (k < 0) return true;
        if (e.type == T::KeyDown && !s.keyHeld[k]) { s.keyHeld[k] = true; s.keyDown[k] = true; }
        if (e.type == T::KeyUp && s.keyHeld[k]) {
            // The next ProcessQueue clears keyDown before it applies events, so the release goes
            // through then.
            if (s.keyDown[k]) return false;  // seen held for one frame first
            s.keyHeld[k] = false;
            s.keyUp[k] = true;
        }
        return true;
    }
    case T::Acceleration:
        // Stays in force over the arrow keys until it is cleared or the state is reset.
        s.accelOverride = e.vector;
        return true;
    case T::Focus:
        // Only a real change is sent on, so repeated focus events do not notify components again.
        if (s.focus != e.flag) {
            s.focus = e.flag;
            Engine::SendApplicationFocus(e.flag);
        }
        return true;
    case T::ScreenSize:
        // An empty size is ignored and the last usable one kept.
        if (e.position.x > 0 && e.position.y > 0) s.screen = e.position;
        return true;
    }
    return true;
}

void RebuildTouchView() {
    auto& s = St();
    s.touchView.clear();
    for (auto& t : s.touches) s.touchView.push_back(t.touch);
}

// The constant exists for its initializer, which registers both hooks during static
// initialization.
const bool kRegistered = (Engine::AddHook(Phase::Input, [] { Input::ProcessQueue(); }, 0),
                          Engine::OnReset([] { Input::ResetState(); }), true);

}  // namespace

void Input::ProcessQueue() {
    auto& s = St();
    s.frame = Time::frameCount();
    // Start of a new frame: per-frame flags fall, ended touches leave.
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.scroll = {};
    // Ended touches leave here rather than when they end, so the game sees the final phase for one
    // frame.
    std::erase_if(s.touches, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    // Remaining touches start as Stationary with no movement; an event applied below may turn them
    // into Moved, Ended or Canceled.
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        t.framePrev = t.touch.position;
        t.beganThisFrame = false;
    }
    std::vector<InputEvent> events;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        // Taking the events out lets Apply run without the lock. A focus handler reached from it
        // can then call Enqueue without deadlocking, and its event waits for the next phase.
        events.swap(s.queue);
    }
    std::vector<InputEvent> later;
    std::vector<int> deferredFingers;
    bool mouseDeferred = false;
    for (auto& e : events)
        if (!Apply(e, deferredFingers, mouseDeferred)) later.push_back(e);
    if (!later.empty()) {
        std::lock_guard<std::mutex> lock(QueueMutex());
        // Put in front, because events may have been queued in the meantime and these are older.
        s.queue.insert(s.queue.begin(), later.begin(), later.end());
    }
    RebuildTouchView();
}

void Input::Enqueue(const InputEvent& e) {
    std::lock_guard<std::mutex> lock(QueueMutex());
    St().queue.push_back(e);
}

void Input::ResetState() {
    // The screen size survives a reset; everything else returns to its defaults, including
    // multi-touch being on.
    Vec2 screen = St().screen;
    {
        std::lock_guard<std::mutex> lock(QueueMutex());
        St().queue.clear();
    }
    St() = InputState{};
    St().screen = screen;
}

// Is -1 until the first input phase has run.
int Input::updateFrame() { return St().frame; }

Vec3 Input::mousePosition() { return Vec3(St().mouse); }
bool Input::mousePresent() { return St().mousePresent; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && St().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && St().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && St().up[b]; }
Vec2 Input::mouseScrollDelta() { return St().scroll; }

int Input::touchCount() { return static_cast<int>(St().touchView.size()); }
Touch Input::GetTouch(int index) {
    auto& v = St().touchView;
    if (index < 0 || index >= static_cast<int>(v.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " out of range (" +
                   std::to_string(v.size()) + " touches)");
        return Touch{};
    }
    return v[index];
}
// Refers to the live view, which the next ProcessQueue rebuilds; copy it to keep touches across
// frames.
const std::vector<Touch>& Input::touches() { return St().touchView; }
bool Input::touchSupported() { return St().touchSupported; }
void Input::setTouchSupported(bool on) { St().touchSupported = on; }
bool Input::multiTouchEnabled() { return St().multiTouch; }
void Input::setMultiTouchEnabled(bool on) { St().multiTouch = on; }

// Without an override, the arrows tilt a device lying flat: Right alone gives (1, 0, -1), and Left
// with Right cancel out to x = 0.
Vec3 Input::acceleration() {
    auto& s = St();
    if (s.accelOverride) return *s.accelOverride;
    auto held = [&](KeyCode k) { return s.keyHeld[static_cast<int>(k)] ? 1.f : 0.f; };
    float x = held(KeyCode::RightArrow) - held(KeyCode::LeftArrow);
    float y = held(KeyCode::UpArrow) - held(KeyCode::DownArrow);
    return {x, y, -1.f};
}
void Input::setAcceleration(Vec3 a) { St().accelOverride = a; }
void Input::clearAccelerationOverride() { St().accelOverride.reset(); }

bool Input::GetKey(KeyCode k) { int i = KeyIndex(k); return i >= 0 && St().keyHeld[i]; }
bool Input::GetKeyDown(KeyCode k) { int i = KeyIndex(k); return i >= 0 && St().keyDown[i]; }
bool Input::GetKeyUp(KeyCode k) { int i = KeyIndex(k); return i >= 0 && St().keyUp[i]; }
// Also true while a mouse button or the pointer finger is down, as SetButton marks those as keys.
bool Input::anyKey() {
    auto& h = St().keyHeld;
    return std::any_of(h.begin(), h.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    auto& h = St().keyDown;
    return std::any_of(h.begin(), h.end(), [](bool b) { return b; });
}

bool Input::hasFocus() { return St().focus; }
Vec2 Input::screenSize() { return St().screen; }
// Takes effect at once, unlike a ScreenSize event, which waits for the input phase.
void Input::SetScreenSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) St().screen = size;
}

}  // namespace engine
