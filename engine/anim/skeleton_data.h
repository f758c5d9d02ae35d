// SkeletonData: what the two skeletal animation runtimes know of a character, read
// from a small JSON file of the packaged resources (Resources::Load<SkeletonData>):
//
//   { "name": "logo",
//     "animations": [ { "name": "logo", "duration": 2.0 }, { "name": "logostandby", "duration": 1.5 } ],
//     "slots": [ { "name": "body", "displays": ["Anim/logo_body", "Anim/logo_body2"], "displayIndex": 0,
//                  "size": [1.2, 1.6], "offset": [0, 0.8], "color": [1, 0.8, 0.6, 1], "swing": 0.1 } ] }
//
// Durations are in seconds. A slot shows one of its displays (a packaged picture; a
// tinted rectangle of `size` when the picture is missing) at `offset`, and sways by
// `swing` units while an animation plays. Missing fields take defaults; a file that
// is not JSON logs an error and gives no data.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/resources.h"
#include "engine/render/asset.h"

namespace engine {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;
};

struct SkeletonSlotInfo {
    std::string name;
    std::vector<std::string> displays;
    int displayIndex = 0;
    Vec2 size{1, 1};
    Vec2 offset{};
    Color color = Color::white();
    float swing = 0.08f;
};

class SkeletonData : public Asset {
public:
    // Null (and an error logged) when `json` cannot be read or a field has the wrong kind.
    static std::shared_ptr<SkeletonData> Parse(const std::string& name, const std::string& json);
    static std::shared_ptr<SkeletonData> Create(const std::string& name, std::vector<SkeletonAnimationInfo> animations,
                                                std::vector<SkeletonSlotInfo> slots = {});

    const std::vector<SkeletonAnimationInfo>& animations() const { return animations_; }
    const std::vector<SkeletonSlotInfo>& slots() const { return slots_; }
    // Null when there is no animation of that name.
    const SkeletonAnimationInfo* FindAnimation(const std::string& name) const;

private:
    SkeletonData() = default;
    // Throws nlohmann::json::exception on a field of the wrong kind.
    static std::shared_ptr<SkeletonData> FromJson(const std::string& name, const nlohmann::json& j);
    std::vector<SkeletonAnimationInfo> animations_;
    std::vector<SkeletonSlotInfo> slots_;
};

template <>
struct ResourceLoader<SkeletonData> {
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
};

}  // namespace engine
