// The content check: every registered scene and template is built headless and run
// for a while; every resource path it looks up and does not find is reported.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/core/core.h"
#include "engine/io/resource_lookups.h"
#include "engine/io/resources.h"
#include "test_support.h"

namespace {

using engine::ResourceLookups::Source;

const char* SourceName(Source s) {
    switch (s) {
        case Source::Resources: return "packaged resource";
        case Source::StreamingAssets: return "app asset file";
        case Source::Template: return "template";
    }
    return "?";
}

// Records lookups while alive. A miss that only probes a variant of a path that was
// found (the picture "a.png" after a missing "a.png.txt", a sound tried as ".ogg"
// before ".wav" shows up as one lookup) is not a missing resource.
class LookupRecorder {
public:
    LookupRecorder() {
        token_ = engine::ResourceLookups::AddObserver([this](Source s, const std::string& path, bool found) {
            (found ? hits_ : misses_)[s].insert(path);
        });
    }
    ~LookupRecorder() { engine::ResourceLookups::RemoveObserver(token_); }
    std::vector<std::string> Missing() const {
        std::vector<std::string> out;
        for (auto& [source, paths] : misses_)
            for (auto& p : paths) {
                bool variant = false;
                auto h = hits_.find(source);
                if (h != hits_.end())
                    for (auto& hit : h->second) variant = variant || p.compare(0, hit.size(), hit) == 0;   // same or longer
                if (!variant) out.push_back(std::string(SourceName(source)) + " \"" + p + "\"");
            }
        return out;
    }

private:
    int token_ = 0;
    std::map<Source, std::set<std::string>> hits_, misses_;
};

// Frames each scene or template runs: long enough for pre-loads, the loading overlay's
// waits and the first steps of a page.
constexpr int kFrames = 360;

std::vector<std::string> CheckScene(const std::string& name) {
    engine::Engine::Reset();
    LookupRecorder rec;
    engine::Engine::SafeCall("content check scene", [&] { engine::SceneManager::LoadSceneNow(name); });
    engine::Engine::StepFrames(kFrames);
    auto missing = rec.Missing();
    engine::Engine::Reset();
    return missing;
}

std::vector<std::string> CheckTemplate(const std::string& name) {
    engine::Engine::Reset();
    LookupRecorder rec;
    engine::Engine::SafeCall("content check template", [&] {
        auto t = engine::Resources::Load<engine::Template>(name);
        if (t) engine::Instantiate(t);
    });
    engine::Engine::StepFrames(kFrames);
    auto missing = rec.Missing();
    engine::Engine::Reset();
    return missing;
}

std::string Report(const std::map<std::string, std::vector<std::string>>& all) {
    std::ostringstream s;
    for (auto& [where, paths] : all)
        for (auto& p : paths) s << "  " << where << ": missing " << p << "\n";
    return s.str();
}

// A scene of this test only: it names one path that exists and some that do not.
const engine::SceneRegistrar kFixture("__MissingResourceFixture", [] {
    engine::Resources::ReadBytes("UI/shiny", {".wav"});
    engine::Resources::ReadBytes("UI/no_such_sound", {".wav"});
    engine::Resources::ReadBytes("UI/shiny", {".ogg"});   // another loader's probe of a path that exists
    engine::Resources::Load<engine::Template>("NoSuchTemplate");
});

class MissingResources : public testing_support::EngineTest {};

}  // namespace

TEST_F(MissingResources, TheCheckReportsWhatAFixtureSceneCannotFind) {
    auto missing = CheckScene("__MissingResourceFixture");
    EXPECT_EQ(missing, (std::vector<std::string>{"packaged resource \"UI/no_such_sound\"", "template \"NoSuchTemplate\""}));
}

// The scenes and templates are dealt out over this many tests, so that a test runner
// spreads them: item i is checked by part i % kParts.
constexpr int kParts = 6;

class MissingResourcesPart : public MissingResources, public testing::WithParamInterface<int> {};

TEST_P(MissingResourcesPart, EverySceneAndTemplateFindsItsResources) {
    std::map<std::string, std::vector<std::string>> all;
    int index = 0, checked = 0;
    auto mine = [&] { return index++ % kParts == GetParam(); };
    for (const auto& scene : engine::SceneManager::RegisteredScenes()) {
        if (scene.rfind("__", 0) == 0) continue;   // fixtures of tests
        if (!mine()) continue;
        auto m = CheckScene(scene);
        if (!m.empty()) all["scene " + scene] = m;
        ++checked;
    }
    for (const auto& name : engine::Templates::Names()) {
        if (!mine()) continue;
        auto m = CheckTemplate(name);
        if (!m.empty()) all["template " + name] = m;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(all.empty()) << "Resource paths named by scenes and templates that do not exist "
                                "(add them to content/assets.manifest):\n"
                             << Report(all);
}
INSTANTIATE_TEST_SUITE_P(Parts, MissingResourcesPart, testing::Range(0, kParts));
