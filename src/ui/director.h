// Base of components that pause while any popup is open. Popups dispatch EVENT_PAUSE
// when they start opening and EVENT_RESUME once they have closed; a Director counts
// them so that nested popups pause it once and resume it once. It listens only while
// enabled.
#pragma once
#include <string>

#include "engine/core/component.h"

class Director : public engine::Component {
public:
    static const std::string EVENT_PAUSE;   // "DIRECTOR_ON_PAUSE_EVENT"
    static const std::string EVENT_RESUME;  // "DIRECTOR_ON_RESUME_EVENT"

    int pauseCount() const { return _pauseCount; }

protected:
    // The first of a set of nested popups opens.
    virtual void OnDirectorPause() = 0;
    // The last of them has closed.
    virtual void OnDirectorResume() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePause();
    void HandleResume();
    int _pauseCount = 0;
};
