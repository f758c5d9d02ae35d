// Templates: builder functions registered by name that make a fresh tree of objects,
// and instantiation (of a template, or a clone of an existing object).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Transform;

// Builds the tree under the given parent (may be null) and returns its root.
using TemplateBuilder = std::function<SceneObject&(Transform* parent)>;

class Template : public Object {
public:
    Template(std::string name, TemplateBuilder b) : Object(std::move(name)), builder_(std::move(b)) {}
    const TemplateBuilder& builder() const { return builder_; }
private:
    TemplateBuilder builder_;
};
using TemplatePtr = std::shared_ptr<Template>;

namespace Templates {
void Register(const std::string& name, TemplateBuilder builder);
// By name, as packaged resources are looked up (path without extension). Null when missing.
TemplatePtr Find(const std::string& name);
std::vector<std::string> Names();
}  // namespace Templates

struct TemplateRegistrar {
    TemplateRegistrar(const std::string& name, TemplateBuilder b) { Templates::Register(name, std::move(b)); }
};

// Builds a template. Awake / OnEnable run once the whole tree exists.
SceneObject& Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject& Instantiate(const TemplatePtr& t, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject& Instantiate(const Template& t, Vec3 position, Transform* parent = nullptr);
// Clones an object and its subtree; component fields are copied, Refs that pointed
// inside the source tree point at the matching clone objects. The clone is named
// "<name>(Clone)".
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
class Component;
Component& InstantiateComponentClone(const Component& component, Transform* parent, bool worldPositionStays);
// Clones the component's object and returns the matching component of the clone.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
    return static_cast<T&>(InstantiateComponentClone(component, parent, worldPositionStays));
}

// While alive, new components wait with Awake / OnEnable until the outermost scope
// ends (scene and template builders run inside one).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool active();
};

}  // namespace engine
