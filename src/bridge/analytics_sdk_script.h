// Sessions and events of the native analytics service; inert off Android and iPhone.
// SendScreenEvent sends nothing, as the game never reports screens.
#pragma once
#include <cstdint>
#include <string>

class AnalyticsSDKScript {
public:
    void StartSession(int types);
    void StartAllSessions();
    void EndSession();
    void SendEvent(const std::string& action, const std::string& label);
    void SendEvent(const std::string& category, const std::string& action, const std::string& label,
                   std::int64_t value);
    void SendScreenEvent(const std::string&) {}
};
