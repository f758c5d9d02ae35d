#include "src/tools/paint/scribble_check_data.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/text_asset.h"

std::string FloatKeyText(float v) {
    if (v == 0.f) return "0";  // also -0
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::shared_ptr<ScribbleCheckData> ScribbleCheckData::Grid(int width, int height, float cell,
                                                           bool (*keep)(float, float)) {
    auto data = std::make_shared<ScribbleCheckData>();
    data->canvasWidth = width;
    data->canvasHeight = height;
    data->gridSize = {cell, cell};
    if (!(cell > 0.f)) return data;
    for (float y = cell / 2; y < height; y += cell) {
        for (float x = cell / 2; x < width; x += cell) {
            if (keep && !keep(x, y)) continue;
            data->checkPoints->push_back({(x - width / 2.f) / 100.f, (height / 2.f - y) / 100.f});
        }
    }
    return data;
}

std::shared_ptr<ScribbleCheckData> ScribbleCheckData::FromJson(const std::string& text, const std::string& name) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("ScribbleCheckData: '" + name + "' is not a JSON object; no check points");
        return nullptr;
    }
    auto data = std::make_shared<ScribbleCheckData>();
    auto num = [](const nlohmann::json& v, float def) { return v.is_number() ? v.get<float>() : def; };
    data->canvasWidth = static_cast<int>(num(j.value("canvasWidth", nlohmann::json()), 0));
    data->canvasHeight = static_cast<int>(num(j.value("canvasHeight", nlohmann::json()), 0));
    if (auto g = j.find("gridSize"); g != j.end() && g->is_array() && g->size() == 2)
        data->gridSize = {num((*g)[0], 0), num((*g)[1], 0)};
    if (auto pts = j.find("checkPoints"); pts != j.end() && pts->is_array()) {
        int skipped = 0;
        for (const auto& p : *pts) {
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                data->checkPoints->push_back({p[0].get<float>(), p[1].get<float>()});
            else
                ++skipped;
        }
        if (skipped)
            engine::Log::Warning("ScribbleCheckData: '" + name + "': " + std::to_string(skipped) +
                                 " malformed check points skipped");
    }
    return data;
}

namespace engine {
std::shared_ptr<ScribbleCheckData> ResourceLoader<ScribbleCheckData>::Load(const std::string& path) {
    auto text = Resources::Load<TextAsset>(path);
    if (!text) return nullptr;
    return ScribbleCheckData::FromJson(text->text(), path);
}
}  // namespace engine
