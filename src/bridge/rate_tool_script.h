// Store rating through the native internal service; inert off Android and iPhone.
#pragma once
#include <string>

class RateToolScript {
public:
    void SetGameObjectNameForRT(const std::string& gameObjectName);
    bool HasRated();
    // `id` and `alterMessage` are not used: the native side knows the app.
    void RateForID(const std::string& id, const std::string& alterMessage);
    void OpenUrl(const std::string& url);
};
