// Engine state shared by the core's own translation units. Not for game code.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Scene;

struct RoutineState {
    Routine::Handle h;
    Ref<Component> owner;
    bool owned = false;
    Wait wait;
    int waitFrame = 0;
    float elapsed = 0;
    float realStart = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
    std::shared_ptr<RoutineState> child;
    ~RoutineState();
};

class EngineInternals {
public:
    // Lifecycle plumbing
    static void ComponentAttached(Component& c);
    static void ActivateComponent(Component& c);    // Awake if needed, OnEnable if enabled
    static void DeactivateComponent(Component& c);  // OnDisable if OnEnable ran
    static void DestroyObjectNow(SceneObject& o);
    static void DestroyComponentNow(Component& c);
    static void Bury(std::unique_ptr<Object> o);
    static void EndBuildScope();
    static int& BuildDepth();

    // Routines
    static std::shared_ptr<RoutineState> Start(Routine r, Component* owner);
    static void Resume(const std::shared_ptr<RoutineState>& s);
    static void Stop(RoutineState& s);
    static void StopAllOf(const Component& c);
    static void RunRoutines(bool endOfFrame, bool fixed);

    // Delayed calls
    static void AddInvoke(Component& c, const std::string& method, float delay, float rate);
    static void CancelInvoke(const Component& c, const std::string* method);
    static bool IsInvoking(const Component& c, const std::string& method);

    // Scenes
    static Scene& CreationScene();
    static void AddRoot(Scene& s, std::unique_ptr<SceneObject> o);
    static std::unique_ptr<SceneObject> DetachFromParent(SceneObject& o);
    static void ProcessSceneLoads();
    // After the end-of-frame collection: unloads unused assets when a scene was replaced.
    static void AfterSceneReplaced();
    static void ResetScenes();

    static void RunStarts();
    static bool Listed(const Component* c);
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void CompactBehaviours();
    static void CallSafe(Component& c, const char* what, void (Component::*fn)());
};

}  // namespace engine
