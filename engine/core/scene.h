// Scenes: builder functions registered by name, a build order giving indices (the
// launch scene is 0), single-mode loads (immediate at the end of the frame, or over
// frames), and the persistent scene of objects kept across loads.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/events.h"

namespace engine {

class SceneObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool persistent() const { return persistent_; }
    std::vector<SceneObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class EngineInternals;
    friend struct SceneManagerImpl;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

using SceneBuilder = std::function<void()>;

namespace SceneManager {
void Register(const std::string& name, SceneBuilder builder);
bool IsRegistered(const std::string& name);
std::vector<std::string> RegisteredScenes();
void SetBuildOrder(std::vector<std::string> names);
const std::vector<std::string>& BuildOrder();
int BuildIndexOf(const std::string& name);  // -1 when not in the build order

// Single-mode load at the end of this frame: the old scene's objects are destroyed,
// the new scene is built (Awake / OnEnable), sceneLoaded fires, Start runs next frame.
void LoadScene(const std::string& name);
void LoadScene(int buildIndex);
// The same over frames; completes at the earliest two frames later.
AsyncOperationPtr LoadSceneAsync(const std::string& name);
AsyncOperationPtr LoadSceneAsync(int buildIndex);
// Builds a scene right now (tests and the app's first scene).
void LoadSceneNow(const std::string& name);

Scene& GetActiveScene();
Scene& PersistentScene();
// Called after a scene is built and awake: (scene).
Event<Scene&>& sceneLoaded();

// "Unload unused assets": every registered unloader runs (asset caches drop what
// only they hold) and the freed heap goes back to the system. It also runs by itself
// at the end of a frame that replaced the active scene, once the old scene's objects
// are freed, so what only that scene held goes with it.
AsyncOperationPtr UnloadUnusedAssets();
void AddUnusedAssetsUnloader(std::function<void()> fn);
}  // namespace SceneManager

// Registers a scene builder at start-up: `static engine::SceneRegistrar r("Level1", &Build);`
struct SceneRegistrar {
    SceneRegistrar(const std::string& name, SceneBuilder builder) { SceneManager::Register(name, std::move(builder)); }
};

}  // namespace engine
