// A picture source for tests: every load and read completes after a chosen number of
// frames (1 by default); chosen paths fail; calls and finish times are recorded.
#pragma once
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "src/ui/picture_source.h"

// The load and read calls are recorded and their answers come later through Later, while pictures
// are never really made: finished loads and the Make calls all give null. It suits tests of order,
// timing and failure rather than of picture content.
class FakePictureSource : public PictureSource {
public:
    std::map<std::string, int> frames;        // completion delay per path
    std::set<std::string> failing;            // reads that fail, resources that are missing
    std::set<std::string> throwing;           // loads that throw when started
    std::map<std::string, std::vector<SpritePtr>> sheets;
    std::map<std::string, int> calls;         // loads and reads started, per path
    std::map<std::string, float> finishedAt;  // game time of the last completion, per path

    // The caller gets the same shared object that was made current, so a test can set delays and
    // failures on it or read its records afterwards.
    static std::shared_ptr<FakePictureSource> Install() {
        auto s = std::make_shared<FakePictureSource>();
        PictureSource::Set(s);
        return s;
    }

    std::shared_ptr<PendingPicture<engine::Sprite>> LoadSpriteAsync(const std::string& p) override {
        return Picture<engine::Sprite>(p);
    }
    std::shared_ptr<PendingPicture<engine::Texture2D>> LoadTextureAsync(const std::string& p) override {
        return Picture<engine::Texture2D>(p);
    }
    // Unlike the loads, this answers within the call; a path with no sheet set gives an empty
    // list.
    std::vector<SpritePtr> LoadSheet(const std::string& p) override {
        Begin(p);
        auto it = sheets.find(p);
        return it == sheets.end() ? std::vector<SpritePtr>{} : it->second;
    }
    std::shared_ptr<PendingFile> ReadFile(const std::string& p) override {
        Begin(p);
        auto req = std::make_shared<PendingFile>();
        // Looked up when the read starts, so changing the set later doesn't alter a read already
        // under way. The callback holds the request, which keeps it alive until completion even if
        // the caller drops it.
        bool fail = failing.count(p) != 0;
        Later(p, [req, fail, p] {
            if (fail) req->Fail("cannot read " + p);
            else req->Finish({1, 2, 3});
        });
        return req;
    }
    TexturePtr MakeTexture(const std::vector<std::uint8_t>&, const std::string&, bool, PreloadAsset::Wrap) override {
        return nullptr;
    }
    SpritePtr MakeSprite(const TexturePtr&, engine::Vec2, int) override { return nullptr; }
    std::string NameOf(const SpritePtr&) override { return {}; }
    TexturePtr TextureOf(const SpritePtr&) override { return nullptr; }
    // Existing means non-null here. Since Destroy does nothing, a picture passed to it still
    // counts as existing.
    bool Exists(const SpritePtr& s) override { return s != nullptr; }
    bool Exists(const TexturePtr& t) override { return t != nullptr; }
    bool CoversWholeTexture(const SpritePtr&) override { return true; }
    bool IsPacked(const SpritePtr&) override { return false; }
    bool IsPackaged(const SpritePtr&) override { return false; }
    bool IsPackaged(const TexturePtr&) override { return false; }
    void Destroy(const SpritePtr&) override {}
    void Destroy(const TexturePtr&) override {}

private:
    // Counts before throwing, so a load that breaks on starting still shows up in calls.
    void Begin(const std::string& p) {
        ++calls[p];
        if (throwing.count(p)) throw std::runtime_error("broken loader");
    }
    template <class T>
    std::shared_ptr<PendingPicture<T>> Picture(const std::string& p) {
        Begin(p);
        auto req = std::make_shared<PendingPicture<T>>();
        Later(p, [req] { req->Finish(nullptr); });
        return req;
    }
    void Later(const std::string& p, std::function<void()> fn) {
        // Checks with count first, so that asking for a path without a set delay doesn't add an
        // entry of 0 to the map.
        int n = frames.count(p) ? frames[p] : 1;
        // The lambda captures nothing and takes everything as parameters, because those are kept
        // in the coroutine while captures would die with the temporary lambda at its first wait.
        // The float pointer stays valid as other paths are added, since map elements don't move,
        // but this source must outlive the routine. The finishedAt entry is created at once and
        // reads 0 until completion.
        engine::StartRoutine([](int n, std::function<void()> fn, float* at) -> engine::Routine {
            for (int i = 0; i < n; ++i) co_await engine::NextFrame();
            *at = engine::Time::time();
            // Runs after the time is stored, so code woken by the completion can already read
            // finishedAt.
            fn();
        }(n, std::move(fn), &finishedAt[p]));
    }
};
