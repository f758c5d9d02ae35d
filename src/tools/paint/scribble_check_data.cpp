/*
 * Builds ScribbleCheckData objects, either computed as a regular grid or read from JSON text. The
 * resource loader fetches a text asset and hands its text to FromJson, with the path as the name
 * shown in warnings. Text that is not a JSON object gives null, while a bad size, cell or point
 * costs only that value. FloatKeyText stands apart and turns a coordinate into text for use in
 * keys.
 */
#include "src/tools/paint/scribble_check_data.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/text_asset.h"

namespace {
// Canvas sizes, grid cells and point coordinates beyond this are no picture's.
constexpr double kMaxSize = 65536;
}  // namespace

std::string FloatKeyText(float v) {
    if (v == 0.f) return "0";  // also -0
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // different values never share a text.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::shared_ptr<ScribbleCheckData> ScribbleCheckData::Grid(int width, int height, float cell,
                                                           bool (*keep)(float, float)) {
    auto data = std::make_shared<ScribbleCheckData>();
    data->canvasWidth = width;
    data->canvasHeight = height;
    data->gridSize = {cell, cell};
    // The negated test refuses NaN as well as zero and negative cells; a zero step would keep the
    // loops below from ending. The result then has its sizes but no points.
    if (!(cell > 0.f)) return data;
    for (float y = cell / 2; y < height; y += cell) {
        for (float x = cell / 2; x < width; x += cell) {
            if (keep && !keep(x, y)) continue;
            // Pixel y runs down and local y runs up, so y is flipped. On a 512 x 512 canvas with
            // cell 32 the first centre is pixel (16, 16), which becomes (-2.4, 2.4).
            data->checkPoints->push_back({(x - width / 2.f) / 100.f, (height / 2.f - y) / 100.f});
        }
    }
    return data;
}

std::shared_ptr<ScribbleCheckData> ScribbleCheckData::FromJson(const std::string& text, const std::string& name) {
    // The false turns exceptions off, so a syntax error comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("ScribbleCheckData: '" + name + "' is not a JSON object; no check points");
        return nullptr;
    }
    auto data = std::make_shared<ScribbleCheckData>();
    // A size: a number from 0 to kMaxSize; anything else is refused with a warning and reads 0.
    auto size = [&](const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return 0.0;
        // -1 lies outside the range, so a value that is no number takes the same warning path as a
        // bad number.
        double v = it->is_number() ? it->get<double>() : -1;
        if (!(v >= 0 && v <= kMaxSize)) {
            engine::Log::Warning("ScribbleCheckData: '" + name + "': " + key + " must be a number from 0 to " +
                                 std::to_string(static_cast<int>(kMaxSize)) + "; 0 is used");
            return 0.0;
        }
        return v;
    };
    data->canvasWidth = static_cast<int>(size("canvasWidth"));
    data->canvasHeight = static_cast<int>(size("canvasHeight"));
    if (auto g = j.find("gridSize"); g != j.end() && g->is_array() && g->size() == 2) {
        auto cell = [&](const nlohmann::json& v) {
            double x = v.is_number() ? v.get<double>() : 0;
            if (x >= 0 && x <= kMaxSize) return static_cast<float>(x);
            engine::Log::Warning("ScribbleCheckData: '" + name + "': gridSize must be numbers from 0 to " +
                                 std::to_string(static_cast<int>(kMaxSize)) + "; 0 is used");
            return 0.f;
        };
        data->gridSize = {cell((*g)[0]), cell((*g)[1])};
    }
    if (auto pts = j.find("checkPoints"); pts != j.end() && pts->is_array()) {
        int skipped = 0;
        // The limit is tested on the double, before the value is narrowed to float.
        auto coordinate = [](const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kMaxSize; };
        for (const auto& p : *pts) {
            if (p.is_array() && p.size() == 2 && coordinate(p[0]) && coordinate(p[1]))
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
