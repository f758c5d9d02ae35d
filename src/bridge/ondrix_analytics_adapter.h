// Calls of the maker's native analytics service: sessions, events and screens.
#pragma once
#include <cstdint>
#include <string>

class OndrixAnalyticsAdapter {
public:
    static OndrixAnalyticsAdapter& getInstance();

    static const std::string _methodStartSession;
    static const std::string _methodStartAllSession;
    static const std::string _methodEndSession;
    static const std::string _methodSendEvent;
    static const std::string _methodSendScreen;
    static const std::string _methodSetGameObjName;

    void startSession(std::int32_t type);
    void startAllSession();
    void endSession();
    // The overloads are told apart by their argument count, and the first string changes its
    // meaning: sendEvent("a", "b") passes "a" as the action, while sendEvent("a", "b", "c", 5)
    // passes "a" as the category and "b" as the action.
    void sendEvent(const std::string& action, const std::string& label);
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   std::int64_t value);
    void sendScreen(const std::string& screenName);
    void setGameObjName(const std::string& name);

private:
    OndrixAnalyticsAdapter() = default;
};
