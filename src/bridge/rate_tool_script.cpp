#include "src/bridge/rate_tool_script.h"

#include "engine/platform/android_java.h"
#include "src/bridge/ondrix_internal_adapter.h"

using engine::AndroidRuntime::isDevice;

void RateToolScript::SetGameObjectNameForRT(const std::string& gameObjectName) {
    if (isDevice()) OndrixInternalAdapter::getInstance().setGameObjName(gameObjectName);
}
bool RateToolScript::HasRated() { return isDevice() && OndrixInternalAdapter::getInstance().isRated(); }
void RateToolScript::RateForID(const std::string&, const std::string&) {
    if (isDevice()) OndrixInternalAdapter::getInstance().rateUs();
}
void RateToolScript::OpenUrl(const std::string& url) {
    if (isDevice()) OndrixInternalAdapter::getInstance().openUrl(url);
}
