/*
 * Forwards analytics requests to a Java object by method name. Each call fetches that object anew
 * through J() and keeps nothing afterwards, so the calls share no state and the code here imposes
 * no order on them. The strings at the top are the names looked up on the Java side, and some
 * differ from the C++ names: sendScreen calls "sendScreenEvent".
 */
#include "src/bridge/ondrix_analytics_adapter.h"

#include "src/bridge/android_helper.h"

const std::string OndrixAnalyticsAdapter::_methodStartSession = "startSession";
const std::string OndrixAnalyticsAdapter::_methodStartAllSession = "startAllSessions";
const std::string OndrixAnalyticsAdapter::_methodEndSession = "endSession";
const std::string OndrixAnalyticsAdapter::_methodSendEvent = "sendEvent";
const std::string OndrixAnalyticsAdapter::_methodSendScreen = "sendScreenEvent";
const std::string OndrixAnalyticsAdapter::_methodSetGameObjName = "setGameObjName";

namespace {
engine::JavaObject J() { return AndroidHelper::getAnalyticsManagerAndroidObject(); }
}  // namespace

OndrixAnalyticsAdapter& OndrixAnalyticsAdapter::getInstance() {
    static OndrixAnalyticsAdapter _instance;  // holds no state
    return _instance;
}

void OndrixAnalyticsAdapter::startSession(std::int32_t type) { J().Call(_methodStartSession, {type}); }
void OndrixAnalyticsAdapter::startAllSession() { J().Call(_methodStartAllSession); }
void OndrixAnalyticsAdapter::endSession() { J().Call(_methodEndSession); }
// Both overloads call the same Java name, "sendEvent", so only the argument list tells them apart:
// two strings here, three strings and a 64-bit integer below.
void OndrixAnalyticsAdapter::sendEvent(const std::string& action, const std::string& label) {
    J().Call(_methodSendEvent, {action, label});
}
void OndrixAnalyticsAdapter::sendEvent(const std::string& category, const std::string& action,
                                       const std::string& label, std::int64_t value) {
    J().Call(_methodSendEvent, {category, action, label, value});
}
void OndrixAnalyticsAdapter::sendScreen(const std::string& screenName) { J().Call(_methodSendScreen, {screenName}); }
void OndrixAnalyticsAdapter::setGameObjName(const std::string& name) { J().Call(_methodSetGameObjName, {name}); }
