// Sorting layers: named, ordered draw layers ("Default" always exists). A renderer's
// sorting layer is stored by id; the draw order uses the layer's position in the list.
#pragma once
#include <string>
#include <vector>

namespace engine {

namespace SortingLayer {
// Replaces the list (in draw order, first drawn first). "Default" is kept (appended
// when missing). Ids of names that existed before are kept.
void SetLayers(const std::vector<std::string>& namesInOrder);
std::vector<std::string> layers();
// Id of a name; an unknown name logs a warning once and reads as "Default" (id 0).
int NameToID(const std::string& name);
std::string IDToName(int id);
// Position of the layer in the draw order (Default's position for an unknown id).
int GetLayerValueFromID(int id);
int GetLayerValueFromName(const std::string& name);
bool Exists(const std::string& name);
}  // namespace SortingLayer

}  // namespace engine
