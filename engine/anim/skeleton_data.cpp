/*
 * Builds a SkeletonData from a character's JSON text, filling gaps with defaults rather than
 * refusing the file. Load reads the bytes and passes them to Parse, which turns away text that is
 * not an object, has FromJson read the fields and turns its exceptions into null. Malformed list
 * entries are skipped and bad numbers replaced, but a file or slot name that is not a string fails
 * the whole file. Create takes lists made in code, with none of these checks.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/text_asset.h"

namespace engine {

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& name, const std::string& text) {
    // The false turns parse exceptions off: bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("SkeletonData: '" + name + "' is not a JSON object");
        return nullptr;
    }
    try {
        return FromJson(name, j);
    } catch (const nlohmann::json::exception& e) {
        // A field of the wrong kind (a number for a name, a list for a slot name...).
        Log::Error("SkeletonData: '" + name + "' has a field of the wrong kind (" + e.what() + ")");
        return nullptr;
    }
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& name, const nlohmann::json& j) {
    std::shared_ptr<SkeletonData> d(new SkeletonData());
    d->setName(j.value("name", name));
    // Numbers out of a float's range or undefined read as the default.
    auto num = [](const nlohmann::json& v, float def) {
        // A number written as a string gives the default too, and so does 1e31, which a double
        // holds but the limit below refuses.
        if (!v.is_number()) return def;
        double x = v.get<double>();
        return std::isfinite(x) && std::fabs(x) <= 1e30 ? static_cast<float>(x) : def;
    };
    if (j.contains("animations") && j["animations"].is_array())
        for (auto& a : j["animations"]) {
            // FindAnimation could not reach an entry without a name, so it is dropped. A negative
            // duration is raised to 0 below.
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) continue;
            float dur = a.contains("duration") ? num(a["duration"], 0.f) : 0.f;
            d->animations_.push_back({a["name"].get<std::string>(), std::max(0.f, dur)});
        }
    if (j.contains("slots") && j["slots"].is_array())
        for (auto& s : j["slots"]) {
            if (!s.is_object()) continue;
            SkeletonSlotInfo info;
            // Counts the slots kept so far, not the position in the file: after one skipped entry,
            // an unnamed slot can still be slot0.
            info.name = s.value("name", std::string("slot") + std::to_string(d->slots_.size()));
            if (s.contains("displays") && s["displays"].is_array())
                for (auto& p : s["displays"])
                    if (p.is_string()) info.displays.push_back(p.get<std::string>());
            if (s.contains("displayIndex")) {
                // Any index outside the displays shows nothing; keep it in int range.
                float index = std::clamp(num(s["displayIndex"], 0), -1.f, 1e6f);
                // Clamped before the cast: -5 gives -1, 3e9 gives 1000000 and 1.7 is cut to 1.
                info.displayIndex = static_cast<int>(index);
            }
            auto vec2 = [&](const char* key, Vec2 def) {
                // A list that is too short keeps the whole default, while a bad element falls back
                // alone: ["x", 2] for the size gives {1, 2}.
                if (!s.contains(key) || !s[key].is_array() || s[key].size() < 2) return def;
                return Vec2{num(s[key][0], def.x), num(s[key][1], def.y)};
            };
            info.size = vec2("size", info.size);
            info.offset = vec2("offset", info.offset);
            if (s.contains("color") && s["color"].is_array() && s["color"].size() >= 3) {
                auto& c = s["color"];
                info.color = {num(c[0], 1), num(c[1], 1), num(c[2], 1), c.size() > 3 ? num(c[3], 1) : 1.f};
            }
            if (s.contains("swing")) info.swing = num(s["swing"], info.swing);
            d->slots_.push_back(std::move(info));
        }
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::Create(const std::string& name, std::vector<SkeletonAnimationInfo> animations,
                                                   std::vector<SkeletonSlotInfo> slots) {
    std::shared_ptr<SkeletonData> d(new SkeletonData());
    d->setName(name);
    d->animations_ = std::move(animations);
    d->slots_ = std::move(slots);
    return d;
}

const SkeletonAnimationInfo* SkeletonData::FindAnimation(const std::string& n) const {
    // The first of several equal names wins. The result points into animations_, so it must not be
    // used after this object is gone.
    for (auto& a : animations_)
        if (a.name == n) return &a;
    return nullptr;
}

std::shared_ptr<SkeletonData> ResourceLoader<SkeletonData>::Load(const std::string& path) {
    auto bytes = Resources::ReadBytes(path, {".json"});
    if (!bytes) return nullptr;
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return SkeletonData::Parse(name, std::string(bytes->begin(), bytes->end()));
}

}  // namespace engine
