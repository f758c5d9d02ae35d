/*
 * Answers the game's questions about the app and its device from one in-process settings record.
 * Setters write the record and getters read it back, while data paths and the screen size are
 * fetched from other modules on each call. The editor and mobile checks go through platform(), so
 * an override reaches them too. An engine reset replaces the whole record with its defaults.
 */
#include "engine/platform/application.h"

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/io/asset_paths.h"
#include "engine/io/paths.h"

namespace engine {

namespace {
struct State {
    bool hasOverride = false;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int targetFrameRate = -1;
    bool runInBackground = false;
    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quit = false;
    std::vector<std::string> urls;
    float dpi = 320.f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};
State& S() {
    static State s;
    return s;
}
// Registers the reset hook during static initialization; the comma expression only gives the
// constant a value.
const bool g_reset = (Engine::OnReset([] { S() = State{}; }), true);

struct Named {
    RuntimePlatform p;
    const char* name;
};
constexpr Named kNames[] = {
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},     {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"}, {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},         {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::Android, "Android"},             {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
};
}  // namespace

const char* Application::PlatformName(RuntimePlatform p) {
    for (auto& n : kNames)
        if (n.p == p) return n.name;
    return "LinuxPlayer";
}

// The match is exact and case-sensitive: "Android" is found, "android" is not. `out` is written
// only on a match, so check the result before reading it.
bool Application::ParsePlatform(const std::string& name, RuntimePlatform& out) {
    for (auto& n : kNames)
        if (name == n.name) {
            out = n.p;
            return true;
        }
    return false;
}

RuntimePlatform Application::platform() {
    (void)g_reset;
    if (S().hasOverride) return S().platform;
    if (const char* env = std::getenv("GLACIMO_PLATFORM")) {
        RuntimePlatform p;
        if (ParsePlatform(env, p)) return p;
        // Kept outside State, so a reset does not bring the warning back: it is logged once per
        // process. An empty variable counts as an unknown name too.
        static bool warned = false;
        if (!warned) Log::Warning(std::string("GLACIMO_PLATFORM: unknown platform '") + env + "'; using LinuxPlayer");
        warned = true;
    }
    return RuntimePlatform::LinuxPlayer;
}

void Application::SetPlatform(RuntimePlatform p) {
    S().hasOverride = true;
    S().platform = p;
}
// Only the flag is cleared; the stored platform stays but is not read until SetPlatform writes it
// again.
void Application::ClearPlatformOverride() { S().hasOverride = false; }

bool Application::isEditor() {
    RuntimePlatform p = platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}
bool Application::isMobilePlatform() {
    RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isPlaying() { return !S().quit; }

std::string Application::persistentDataPath() { return Paths::PersistentDataPath(); }
std::string Application::streamingAssetsPath() { return AssetPaths::StreamingAssetsDir().string(); }
std::string Application::dataPath() { return AssetPaths::Root().string(); }
std::string Application::identifier() { return "com.glacimo.game"; }
std::string Application::version() { return "1.0"; }
std::string Application::productName() { return "Glacimo"; }

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::setRunInBackground(bool on) { S().runInBackground = on; }
NetworkReachability Application::internetReachability() { return S().reach; }
void Application::SetInternetReachability(NetworkReachability r) { S().reach = r; }

void Application::Quit() {
    Log::Info("Application.Quit");
    // Set before App::Quit(), so code run by that call already sees quitRequested() true and
    // isPlaying() false.
    S().quit = true;
    App::Quit();
}
bool Application::quitRequested() { return S().quit; }

void Application::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    S().urls.push_back(url);
}
// Refers to the live list, which later OpenURL calls extend and a reset empties; copy it to keep a
// snapshot.
const std::vector<std::string>& Application::openedURLs() { return S().urls; }

int Screen::width() { return Mathf::RoundToInt(Input::screenSize().x); }
int Screen::height() { return Mathf::RoundToInt(Input::screenSize().y); }
float Screen::dpi() { return S().dpi; }
// Zero or a negative value restores the default of 320, so dpi() stays positive.
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 320.f; }
ScreenOrientation Screen::orientation() { return S().orientation; }
void Screen::setOrientation(ScreenOrientation o) { S().orientation = o; }

}  // namespace engine
