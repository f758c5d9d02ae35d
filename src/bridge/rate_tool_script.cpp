/*
 * Sends rating and link requests to the shared internal adapter when running on a device, and does
 * nothing elsewhere.
 */
#include "src/bridge/rate_tool_script.h"

#include "src/bridge/ondrix_internal_adapter.h"
#include "src/bridge/bridge_platform.h"

using BridgePlatform::OnDevice;

void RateToolScript::SetGameObjectNameForRT(const std::string& gameObjectName) {
    if (OnDevice()) OndrixInternalAdapter::getInstance().setGameObjName(gameObjectName);
}
// The && stops before the adapter is touched off a device, so the answer there is false.
bool RateToolScript::HasRated() { return OnDevice() && OndrixInternalAdapter::getInstance().isRated(); }
void RateToolScript::RateForID(const std::string&, const std::string&) {
    if (OnDevice()) OndrixInternalAdapter::getInstance().rateUs();
}
void RateToolScript::OpenUrl(const std::string& url) {
    if (OnDevice()) OndrixInternalAdapter::getInstance().openUrl(url);
}
