// Application: what the game asks of the app and the device it runs on.
//
// platform() is read on every call: it is the platform set with SetPlatform, else the
// one named by the environment variable GLACIMO_PLATFORM ("Android", "IPhonePlayer",
// "LinuxEditor", ...), else LinuxPlayer. OpenURL never runs anything: it logs the URL
// and keeps it in openedURLs() for tests. Quit asks the main loop to end.
// Engine::Reset puts every setting back to its default.
#pragma once
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer,
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace Application {
RuntimePlatform platform();
void SetPlatform(RuntimePlatform p);
void ClearPlatformOverride();
const char* PlatformName(RuntimePlatform p);
// Parses a name as PlatformName writes it; false when unknown.
bool ParsePlatform(const std::string& name, RuntimePlatform& out);
bool isEditor();
bool isMobilePlatform();
bool isPlaying();

std::string persistentDataPath();
std::string streamingAssetsPath();
std::string dataPath();
std::string identifier();
std::string version();
std::string productName();

int targetFrameRate();
void setTargetFrameRate(int fps);
bool runInBackground();
void setRunInBackground(bool on);
NetworkReachability internetReachability();
void SetInternetReachability(NetworkReachability r);

void Quit();
bool quitRequested();
void OpenURL(const std::string& url);
const std::vector<std::string>& openedURLs();
}  // namespace Application

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Screen: the size of the screen in pixels (the window, or the design size 768 x 1136
// headless), its dots per inch and its orientation (portrait).
namespace Screen {
int width();
int height();
float dpi();
void SetDpi(float dpi);
ScreenOrientation orientation();
void setOrientation(ScreenOrientation o);
}  // namespace Screen

}  // namespace engine
