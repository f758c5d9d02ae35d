/*
 * Keeps the ordered list of sorting layers and converts between a layer's name, its stable id and
 * its position in the draw order. Renderers can hold an id across reordering, because SetLayers
 * carries over the ids of names that stay, and the position is looked up when needed.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace SortingLayer {

namespace {
struct Layer {
    std::string name;
    int id;
};
struct Registry {
    std::vector<Layer> order{{"Default", 0}};
    // Starts at 1 because id 0 belongs to "Default"; ids of removed layers are not handed out
    // again.
    int nextId = 1;
    std::set<std::string> warned;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void SetLayers(const std::vector<std::string>& names) {
    Registry& r = R();
    std::vector<Layer> next;
    for (const auto& n : names) {
        // Empty names are skipped, and the first of several equal names sets the position.
        if (n.empty() || std::any_of(next.begin(), next.end(), [&](const Layer& l) { return l.name == n; })) continue;
        auto it = std::find_if(r.order.begin(), r.order.end(), [&](const Layer& l) { return l.name == n; });
        // With A=1 and B=2, setting B, C, A gives B=2, C=3, A=1.
        next.push_back({n, it != r.order.end() ? it->id : (n == "Default" ? 0 : r.nextId++)});
    }
    if (std::none_of(next.begin(), next.end(), [](const Layer& l) { return l.name == "Default"; }))
        next.push_back({"Default", 0});
    r.order = std::move(next);
}

std::vector<std::string> layers() {
    std::vector<std::string> out;
    for (auto& l : R().order) out.push_back(l.name);
    return out;
}

int NameToID(const std::string& name) {
    Registry& r = R();
    for (auto& l : r.order)
        if (l.name == name) return l.id;
    if (!name.empty() && r.warned.insert(name).second)
        Log::Warning("sorting layer '" + name + "' does not exist; drawing in 'Default'");
    return 0;
}

std::string IDToName(int id) {
    for (auto& l : R().order)
        if (l.id == id) return l.name;
    return "Default";
}

int GetLayerValueFromID(int id) {
    const auto& o = R().order;
    int def = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        if (o[i].id == id) return static_cast<int>(i);
        // Remembers where "Default" stands, as it need not be first.
        if (o[i].id == 0) def = static_cast<int>(i);
    }
    return def;
}

int GetLayerValueFromName(const std::string& name) { return GetLayerValueFromID(NameToID(name)); }

bool Exists(const std::string& name) {
    for (auto& l : R().order)
        if (l.name == name) return true;
    return false;
}

}  // namespace SortingLayer
}  // namespace engine
