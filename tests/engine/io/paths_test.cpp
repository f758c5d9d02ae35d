/*
 * Checks how the data folder and the asset root are picked from explicit settings, environment
 * variables and defaults, and which settings outlive Engine::Reset. Environment changes are held
 * by scoped objects that put the old values back.
 */
#include "engine/io/paths.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "engine/io/asset_paths.h"
#include "io_fixture.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope and restores it after.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the pointer from getenv may not survive the setenv below.
        // An empty optional means the variable was unset, which the destructor restores by
        // unsetting it.
        if (const char* old = getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public testing_support::EngineTest {
protected:
    io_test::TempDir dir;
};

TEST_F(PathsTest, DataFolderFollowsXdgAndIsCreated) {
    const std::string home = (dir.path() / "home").string();
    const std::string xdg = (dir.path() / "xdg").string();
    struct Case {
        const char* xdg;
        std::string expected;
    } cases[] = {
        {xdg.c_str(), xdg + "/glacimo"},
        {nullptr, home + "/.local/share/glacimo"},
        {"relative/dir", home + "/.local/share/glacimo"},  // not absolute: ignored
    };
    // HOME points into the temporary folder, so the fallback cases do not create folders in the
    // real home.
    EnvVar h("HOME", home.c_str());
    for (auto& c : cases) {
        // Lives for one round, so the path must be worked out anew when the variable changes.
        EnvVar x("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::Paths::PersistentDataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    EnvVar x("XDG_DATA_HOME", nullptr);
    // The trailing slash is dropped: "over/" reads back as "over".
    engine::Paths::SetPersistentDataPath((dir.path() / "over/").string());
    EXPECT_EQ(engine::Paths::PersistentDataPath(), (dir.path() / "over").string());
    engine::Engine::Reset();
    EXPECT_EQ(engine::Paths::PersistentDataPath(), home + "/.local/share/glacimo");
}

TEST_F(PathsTest, AssetRootOverrides) {
    const fs::path built = engine::AssetPaths::Root();
    EXPECT_EQ(engine::AssetPaths::ResourcesDir(), built / "Resources");
    {
        EnvVar env("GLACIMO_ASSETS", (dir.path() / "env").c_str());
        EXPECT_EQ(engine::AssetPaths::Root(), dir.path() / "env");
    }
    engine::AssetPaths::SetDefaultRoot(dir.path() / "option");
    engine::AssetPaths::SetRoot(dir.path() / "test");
    // With both roots set, the one from SetRoot wins over the default.
    EXPECT_EQ(engine::AssetPaths::StreamingAssetsDir(), dir.path() / "test" / "StreamingAssets");
    engine::Engine::Reset();  // drops the test override, keeps the app's option
    EXPECT_EQ(engine::AssetPaths::Root(), dir.path() / "option");
    // An empty path clears the default root, which leaves the one recorded at the start.
    engine::AssetPaths::SetDefaultRoot({});
    EXPECT_EQ(engine::AssetPaths::Root(), built);
}

}  // namespace
