// Base of everything with an identity that can be destroyed: scene objects, components
// and assets. A destroyed object reads as gone to every Ref, even while its memory is
// still held until the end of the frame.
#pragma once
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    virtual ~Object();
    Object(const Object& other);             // a copy is a new object with the same name
    Object& operator=(const Object& other);  // keeps this object's identity

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool alive() const { return life_->alive; }
    int GetInstanceID() const { return id_; }
    const std::shared_ptr<LifeToken>& life() const { return life_; }

protected:
    Object();
    explicit Object(std::string name);
    // Marks the object destroyed: every Ref to it reads empty from now on.
    void MarkDestroyed() { life_->alive = false; }

private:
    std::string name_;
    std::shared_ptr<LifeToken> life_;
    int id_;
};

// True when `o` is non-null and not destroyed.
inline bool IsAlive(const Object* o) { return o && o->alive(); }

// Run-time type tests: Is<T>(x) and As<T>(x) (null when x is not a T or is gone).
template <class T>
bool Is(const Object* o) { return IsAlive(o) && dynamic_cast<const T*>(o) != nullptr; }
template <class T>
T* As(Object* o) { return IsAlive(o) ? dynamic_cast<T*>(o) : nullptr; }

}  // namespace engine
