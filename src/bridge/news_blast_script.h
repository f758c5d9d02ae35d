// The native news-blast view through the internal service; inert off Android and iPhone.
#pragma once
#include <string>

class NewsBlastScript {
public:
    void SetGameObjectNameForNB(const std::string& gameObjectName);
    // The flag is not used.
    void StartNews(bool isDebugMode);
    void CancelShowNewsBlast() {}
};
