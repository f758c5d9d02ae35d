/*
 * Passes session and event calls to the native analytics adapter on Android and iPhone and drops
 * them elsewhere, without queueing them for later.
 */
#include "src/bridge/analytics_sdk_script.h"

#include "src/bridge/ondrix_analytics_adapter.h"
#include "src/bridge/bridge_platform.h"

using BridgePlatform::OnDevice;

namespace {
// Called only behind the OnDevice test, so off-device the adapter is not even asked for its
// instance.
OndrixAnalyticsAdapter& A() { return OndrixAnalyticsAdapter::getInstance(); }
}  // namespace

void AnalyticsSDKScript::StartSession(int types) {
    if (OnDevice()) A().startSession(types);
}
void AnalyticsSDKScript::StartAllSessions() {
    if (OnDevice()) A().startAllSession();
}
void AnalyticsSDKScript::EndSession() {
    if (OnDevice()) A().endSession();
}
void AnalyticsSDKScript::SendEvent(const std::string& action, const std::string& label) {
    if (OnDevice()) A().sendEvent(action, label);
}
void AnalyticsSDKScript::SendEvent(const std::string& category, const std::string& action, const std::string& label,
                                   std::int64_t value) {
    if (OnDevice()) A().sendEvent(category, action, label, value);
}
