/*
 * Keeps the registered scene builders, the active and persistent scenes, and the queue of
 * requested loads. LoadScene and LoadSceneAsync only queue a request; ProcessSceneLoads later
 * picks one and BuildNow swaps the scenes. BuildNow destroys the old roots, hands them to Bury,
 * installs a new Scene and then runs its builder. AfterSceneReplaced must run after that, since it
 * reacts to the flag BuildNow sets. Everything shares the single SceneManagerImpl.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/engine_internals.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace engine {

struct SceneManagerImpl {
    std::map<std::string, SceneBuilder> builders;
    std::vector<std::string> buildOrder;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // Non-null only while a builder runs; CreationScene prefers it over the active scene.
    Scene* building = nullptr;
    struct Pending {
        std::string name;
        AsyncOperationPtr op;  // null for a plain LoadScene
        // Frame of the request, from which ProcessSceneLoads works out how long an async load has
        // waited.
        int requestFrame;
    };
    std::vector<Pending> pending;
    Event<Scene&> loaded;
    std::vector<std::function<void()>> unloaders;
    bool replaced = false;  // a scene was replaced this frame

    // Creates both scenes up front, so code that asks for the active or persistent scene before
    // the first load still gets one.
    SceneManagerImpl() { ResetScenes(); }
    void ResetScenes() {
        active = std::make_unique<Scene>();
        active->name_ = "Untitled";
        active->loaded_ = true;
        persistent = std::make_unique<Scene>();
        persistent->name_ = "DontDestroyOnLoad";
        persistent->loaded_ = true;
        persistent->persistent_ = true;
    }
    static void BuildNow(const std::string& name);
    // Built on first use, so SceneRegistrar objects in other source files can register during
    // static initialization whatever order they run in.
    static SceneManagerImpl& Get() {
        static SceneManagerImpl m;
        return m;
    }
};

// Leaves out roots that are destroyed but still held in roots_, so the result can be shorter than
// rootCount().
std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (r->alive()) out.push_back(r.get());
    return out;
}

Scene& EngineInternals::CreationScene() {
    auto& m = SceneManagerImpl::Get();
    return m.building ? *m.building : *m.active;
}

void EngineInternals::AddRoot(Scene& s, std::unique_ptr<SceneObject> o) {
    o->parent_ = nullptr;
    o->scene_ = &s;
    s.roots_.push_back(std::move(o));
}

// Hands ownership to the caller and clears both the parent and scene links. Returns null when the
// object has neither, or is not found in the list; a dropped result would delete the object.
std::unique_ptr<SceneObject> EngineInternals::DetachFromParent(SceneObject& o) {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (o.parent_) list = &o.parent_->children_;
    else if (o.scene_) list = &o.scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &o; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list->erase(it);
    o.parent_ = nullptr;
    o.scene_ = nullptr;
    return owned;
}

// Moves the whole tree, because only roots are held by a scene. A root that is already persistent
// is left in place.
void DontDestroyOnLoad(SceneObject& obj) {
    SceneObject* root = &obj.transform().root().gameObject();
    if (root != &obj) Log::Warning("DontDestroyOnLoad only works for root objects; moving the root of '" + obj.name() + "'");
    auto& m = SceneManagerImpl::Get();
    if (root->scene() == m.persistent.get()) return;
    std::unique_ptr<SceneObject> owned = EngineInternals::DetachFromParent(*root);
    if (owned) EngineInternals::AddRoot(*m.persistent, std::move(owned));
}

// Loops over a separate list of pointers, so changes to roots_ during destruction do not disturb
// the iteration.
static void DestroyScene(Scene& s) {
    auto roots = s.GetRootGameObjects();
    for (SceneObject* r : roots) EngineInternals::DestroyObjectNow(*r);
}

// An unknown name is rejected before anything is destroyed, so the current scene survives a failed
// load.
void SceneManagerImpl::BuildNow(const std::string& name) {
    auto& m = SceneManagerImpl::Get();
    auto it = m.builders.find(name);
    if (it == m.builders.end()) {
        Log::Error("LoadScene: scene '" + name + "' is not registered");
        return;
    }
    DestroyScene(*m.active);
    m.replaced = true;
    auto fresh = std::make_unique<Scene>();
    fresh->name_ = name;
    fresh->buildIndex_ = SceneManager::BuildIndexOf(name);
    // Keep the old scene object alive until the dead objects are collected.
    std::unique_ptr<Scene> old = std::move(m.active);
    // Passes ownership on instead of deleting the objects here, so their memory can outlast this
    // call.
    for (auto& r : old->roots_) EngineInternals::Bury(std::move(r));
    old->roots_.clear();
    // Installed before the builder runs, so GetActiveScene() called from the builder already
    // returns the new scene, with isLoaded() still false.
    m.active = std::move(fresh);
    {
        BuildScope scope;
        m.building = m.active.get();
        Engine::SafeCall("scene builder", it->second);
        m.building = nullptr;
    }
    m.active->loaded_ = true;
    // Fires last, when the builder is done, the BuildScope has closed and loaded_ is set.
    m.loaded.Invoke(*m.active);
}

// Walks the queue from the front and builds the first request that is ready. An async load
// requested on frame 10 reports 0.5 on frame 11 and can build on frame 12. If activation is held
// back it reports 0.9 and stays queued, while later entries still get their turn.
void EngineInternals::ProcessSceneLoads() {
    auto& m = SceneManagerImpl::Get();
    if (m.pending.empty()) return;
    int frame = Time::frameCount();
    // The newest request wins; async loads complete at the earliest two frames later.
    for (size_t i = 0; i < m.pending.size(); ++i) {
        auto& p = m.pending[i];
        if (p.op) {
            if (frame - p.requestFrame < 2) {
                p.op->SetProgress(0.5f);
                continue;
            }
            if (!p.op->allowSceneActivation) {
                p.op->SetProgress(0.9f);
                continue;
            }
        }
        // Copied and erased before the build: erasing invalidates p, and the builder may queue
        // another load, which changes the same vector.
        auto req = p;
        m.pending.erase(m.pending.begin() + static_cast<long>(i));
        SceneManagerImpl::BuildNow(req.name);
        // Completed after the build, so whoever waits on the operation finds the new scene in
        // place.
        if (req.op) req.op->Complete();
        return;  // one load per frame
    }
}

void EngineInternals::AfterSceneReplaced() {
    auto& m = SceneManagerImpl::Get();
    if (!m.replaced) return;
    // Cleared first, so one replacement triggers one unload.
    m.replaced = false;
    SceneManager::UnloadUnusedAssets();
}

// Empties both scenes and starts over with new ones. Registered builders, the build order and the
// unloaders are kept, while queued loads and sceneLoaded listeners are dropped.
void EngineInternals::ResetScenes() {
    auto& m = SceneManagerImpl::Get();
    DestroyScene(*m.active);
    DestroyScene(*m.persistent);
    for (auto& r : m.active->roots_) Bury(std::move(r));
    for (auto& r : m.persistent->roots_) Bury(std::move(r));
    // Bury took the pointers, so the slots left behind are null and must go before other code
    // walks roots_.
    m.active->roots_.clear();
    m.persistent->roots_.clear();
    Engine::CollectGarbage();
    // Replaces the Scene objects only after the collection, because buried objects may still point
    // at their old scene.
    m.ResetScenes();
    m.pending.clear();
    m.building = nullptr;
    m.replaced = false;
    m.loaded.RemoveAllListeners();
}

namespace SceneManager {
// Registering a name again replaces its earlier builder.
void Register(const std::string& name, SceneBuilder builder) { SceneManagerImpl::Get().builders[name] = std::move(builder); }
bool IsRegistered(const std::string& name) { return SceneManagerImpl::Get().builders.count(name) != 0; }
// Names come out in alphabetical order, not in the order of registration or of the build list.
std::vector<std::string> RegisteredScenes() {
    std::vector<std::string> out;
    for (auto& [n, b] : SceneManagerImpl::Get().builders) out.push_back(n);
    return out;
}
void SetBuildOrder(std::vector<std::string> names) { SceneManagerImpl::Get().buildOrder = std::move(names); }
const std::vector<std::string>& BuildOrder() { return SceneManagerImpl::Get().buildOrder; }
// Searches from the start, so a name listed twice gets its first index.
int BuildIndexOf(const std::string& name) {
    auto& o = SceneManagerImpl::Get().buildOrder;
    auto it = std::find(o.begin(), o.end(), name);
    return it == o.end() ? -1 : static_cast<int>(it - o.begin());
}

// Logs and returns an empty name for an index outside the build order; both index overloads check
// for that before loading.
static std::string NameOfIndex(int i) {
    auto& o = SceneManagerImpl::Get().buildOrder;
    if (i < 0 || i >= static_cast<int>(o.size())) {
        Log::Error("LoadScene: no scene at build index " + std::to_string(i));
        return {};
    }
    return o[static_cast<size_t>(i)];
}

// Leaves this request as the only one in the queue, so loads queued earlier are dropped, async
// ones included.
void LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadScene: scene '" + name + "' is not registered");
        return;
    }
    auto& m = SceneManagerImpl::Get();
    m.pending.push_back({name, nullptr, Time::frameCount()});
    // The last request of a frame wins.
    if (m.pending.size() > 1) m.pending.erase(m.pending.begin(), m.pending.end() - 1);
}
void LoadScene(int buildIndex) {
    std::string n = NameOfIndex(buildIndex);
    if (!n.empty()) LoadScene(n);
}
AsyncOperationPtr LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("LoadSceneAsync: scene '" + name + "' is not registered");
        return op;  // never completes, like a failed load
    }
    // Unlike LoadScene, this keeps the requests already queued.
    SceneManagerImpl::Get().pending.push_back({name, op, Time::frameCount()});
    return op;
}
AsyncOperationPtr LoadSceneAsync(int buildIndex) {
    std::string n = NameOfIndex(buildIndex);
    // The caller still gets a non-null operation for a bad index, but it is not queued and does
    // not complete.
    if (n.empty()) return std::make_shared<AsyncOperation>();
    return LoadSceneAsync(n);
}
void LoadSceneNow(const std::string& name) { SceneManagerImpl::BuildNow(name); }
Scene& GetActiveScene() { return *SceneManagerImpl::Get().active; }
Scene& PersistentScene() { return *SceneManagerImpl::Get().persistent; }
Event<Scene&>& sceneLoaded() { return SceneManagerImpl::Get().loaded; }

// Runs the unloaders before returning, so the operation handed back is already complete.
AsyncOperationPtr UnloadUnusedAssets() {
    for (auto& fn : SceneManagerImpl::Get().unloaders) Engine::SafeCall("unload unused assets", fn);
#ifdef __GLIBC__
    // Freed pictures leave free pages inside the heap that the allocator keeps otherwise.
    malloc_trim(0);
#endif
    auto op = std::make_shared<AsyncOperation>();
    op->Complete();
    return op;
}
// Unloaders run in the order added, and adding one twice runs it twice.
void AddUnusedAssetsUnloader(std::function<void()> fn) { SceneManagerImpl::Get().unloaders.push_back(std::move(fn)); }
}  // namespace SceneManager

}  // namespace engine
