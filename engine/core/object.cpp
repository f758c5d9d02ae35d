/*
 * Gives each constructed Object, copies included, its own life token and the next id from one
 * shared counter, and marks the token dead on destruction.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
int g_nextId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::Object(std::string name) : name_(std::move(name)), life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
Object::Object(const Object& other) : name_(other.name_), life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}
// Only the name is taken over; keeping life_ and id_ leaves existing Refs to this object working.
Object& Object::operator=(const Object& other) {
    name_ = other.name_;
    return *this;
}
Object::~Object() { life_->alive = false; }

}  // namespace engine
