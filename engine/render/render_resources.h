// Packaged-resource loaders of the render assets (Resources::Load<T>(path)):
//   Texture2D  "path.png" / ".jpg" / ".jpeg", named after the file; clamp, bilinear.
//   Sprite     the whole picture, pivot at the centre, 100 pixels per unit.
//              LoadAll<Sprite>(path) of a sheet ("path.png" + "path.xml", a
//              <TextureAtlas> of <SubTexture name x y width height [pivotX pivotY]/>
//              with y counted from the top) gives its sprites, packed, in file order.
//   Font       "path.ttf" / ".otf".
// A missing or undecodable file gives null and a log line.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/resources.h"

namespace engine {

class Texture2D;
class Sprite;
class Font;

template <>
struct ResourceLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const std::string& path);
};

template <>
struct ResourceLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::string& path);
    static std::vector<std::shared_ptr<Sprite>> LoadAll(const std::string& path);
};

template <>
struct ResourceLoader<Font> {
    static std::shared_ptr<Font> Load(const std::string& path);
};

namespace SpriteSheet {
// Sprites of a sheet from its atlas XML over `texture`; empty (logged) on bad XML.
std::vector<std::shared_ptr<Sprite>> Parse(const std::string& xml, const std::shared_ptr<Texture2D>& texture,
                                           const std::string& sheetName);
// The sprite of that name, or null.
std::shared_ptr<Sprite> Find(const std::vector<std::shared_ptr<Sprite>>& sprites, const std::string& name);
}  // namespace SpriteSheet

}  // namespace engine
