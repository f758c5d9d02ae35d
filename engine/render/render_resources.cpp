/*
 * Turns resource paths into textures, sprites and fonts, and atlas XML into lists of sprites. The
 * sprite loaders go through Resources::Load for the texture, then wrap it whole or let
 * SpriteSheet::Parse cut it up. Failures come back as null or an empty list rather than as
 * exceptions thrown here.
 */
#include "engine/render/render_resources.h"

#include <pugixml.hpp>

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include "engine/core/log.h"

namespace engine {

namespace {
// "ui/icons/star" gives "star"; a path without a slash is returned unchanged.
std::string LastName(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}
}  // namespace

std::shared_ptr<Texture2D> ResourceLoader<Texture2D>::Load(const std::string& path) {
    auto bytes = Resources::ReadBytes(path, {".png", ".jpg", ".jpeg"});
    if (!bytes) return nullptr;
    auto tex = Texture2D::FromBytes(*bytes, LastName(path));
    if (!tex) {
        Log::Error("resource '" + path + "': picture cannot be decoded");
        return tex;
    }
    // Gives the texture a way to get its pixels again by rereading the file. The path is captured
    // by value because the callback outlives this call.
    tex->SetSource([path]() -> std::optional<Image> {
        auto again = Resources::ReadBytes(path, {".png", ".jpg", ".jpeg"});
        return again ? ImageCodec::DecodeImage(*again) : std::nullopt;
    });
    return tex;
}

std::shared_ptr<Sprite> ResourceLoader<Sprite>::Load(const std::string& path) {
    auto tex = Resources::Load<Texture2D>(path);
    if (!tex) return nullptr;
    return Sprite::Create(tex, LastName(path));
}

std::vector<std::shared_ptr<Sprite>> ResourceLoader<Sprite>::LoadAll(const std::string& path) {
    auto tex = Resources::Load<Texture2D>(path);
    if (!tex) return {};
    // The XML shares the picture's path and differs only in extension. Without it, or when it
    // yields no sprites, the whole picture becomes the single result.
    if (auto xml = Resources::ReadBytes(path, {".xml"})) {
        auto sprites = SpriteSheet::Parse(std::string(xml->begin(), xml->end()), tex, path);
        if (!sprites.empty()) return sprites;
    }
    auto s = Sprite::Create(tex, LastName(path));
    if (!s) return {};
    return {s};
}

std::shared_ptr<Font> ResourceLoader<Font>::Load(const std::string& path) {
    auto file = Resources::Locate(path, {".ttf", ".otf"});
    if (!file) return nullptr;
    return Font::Load(file->string(), LastName(path));
}

namespace SpriteSheet {
std::vector<std::shared_ptr<Sprite>> Parse(const std::string& xml, const std::shared_ptr<Texture2D>& texture,
                                           const std::string& sheetName) {
    std::vector<std::shared_ptr<Sprite>> out;
    if (!IsAlive(texture)) return out;
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    pugi::xml_node atlas = doc.child("TextureAtlas");
    if (!res || !atlas) {
        // For well-formed XML with another root, the description reads "No error"; the missing
        // atlas node is then the cause.
        Log::Error("sprite sheet '" + sheetName + "': not a TextureAtlas XML (" + res.description() + ")");
        return out;
    }
    float H = static_cast<float>(texture->height());
    for (pugi::xml_node n : atlas.children("SubTexture")) {
        std::string name = n.attribute("name").as_string();
        float x = n.attribute("x").as_float(), y = n.attribute("y").as_float();
        float w = n.attribute("width").as_float(), h = n.attribute("height").as_float();
        // A missing width or height attribute reads as 0, so it is caught here too.
        if (name.empty() || w <= 0 || h <= 0) {
            Log::Warning("sprite sheet '" + sheetName + "': skipped a SubTexture without name or size");
            continue;
        }
        Vec2 pivot(n.attribute("pivotX").as_float(0.5f), n.attribute("pivotY").as_float(0.5f));
        // The XML counts y from the top, the sprite rectangle from the bottom: with a texture
        // height of 256, y 10 and h 50 give a bottom edge of 196.
        auto s = Sprite::Create(texture, Rect(x, H - y - h, w, h), pivot, 100.f, name);
        if (!s) continue;
        s->setPacked(true);
        out.push_back(s);
    }
    return out;
}

// With duplicate names the first in the list wins; null entries are skipped.
std::shared_ptr<Sprite> Find(const std::vector<std::shared_ptr<Sprite>>& sprites, const std::string& name) {
    for (auto& s : sprites)
        if (s && s->name() == name) return s;
    return nullptr;
}
}  // namespace SpriteSheet

}  // namespace engine
