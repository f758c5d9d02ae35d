// "UiFrameworkTest" and "UiFrameworkTestB": two pages that pre-load the book picture,
// take the overlay away once it is in, and offer a row of buttons that open each
// generic popup and move to the other scene through the overlay. Answers are kept on
// the page so that a test can read them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "src/ui/base_page_manager.h"

class Loading;
namespace engine {
class UIImage;
}

class UiFrameworkTestPage : public BasePageManager {
public:
    static constexpr const char* kSceneA = "UiFrameworkTest";
    static constexpr const char* kSceneB = "UiFrameworkTestB";

    std::string otherScene;
    engine::Ref<engine::UIImage> book;
    std::vector<std::string> answers;  // "<popup>:yes" / "<popup>:no"
    bool started = false;

    void OpenAlert();
    void OpenConfirm();
    void OpenRestart();
    void OpenCongratulation();
    void OpenCheckList();
    void OpenReward();
    void GoToOtherScene();

protected:
    void Start() override { StartPreLoad(); }
    void PreLoadComplete() override;

private:
    void OnOverlayRemoved(Loading& overlay);
    void Record(const std::string& popup, bool yes) { answers.push_back(popup + (yes ? ":yes" : ":no")); }
};
