#include "src/bridge/analytics_sdk_script.h"

#include "engine/platform/android_java.h"
#include "src/bridge/ondrix_analytics_adapter.h"

using engine::AndroidRuntime::isDevice;

namespace {
OndrixAnalyticsAdapter& A() { return OndrixAnalyticsAdapter::getInstance(); }
}  // namespace

void AnalyticsSDKScript::StartSession(int types) {
    if (isDevice()) A().startSession(types);
}
void AnalyticsSDKScript::StartAllSessions() {
    if (isDevice()) A().startAllSession();
}
void AnalyticsSDKScript::EndSession() {
    if (isDevice()) A().endSession();
}
void AnalyticsSDKScript::SendEvent(const std::string& action, const std::string& label) {
    if (isDevice()) A().sendEvent(action, label);
}
void AnalyticsSDKScript::SendEvent(const std::string& category, const std::string& action, const std::string& label,
                                   std::int64_t value) {
    if (isDevice()) A().sendEvent(category, action, label, value);
}
