#include "src/ui/director.h"

#include "engine/core/log.h"
#include "src/core/messenger.h"

const std::string Director::EVENT_PAUSE = "DIRECTOR_ON_PAUSE_EVENT";
const std::string Director::EVENT_RESUME = "DIRECTOR_ON_RESUME_EVENT";

void Director::OnEnable() {
    Messenger::AddListener(EVENT_PAUSE, this, &Director::HandlePause);
    Messenger::AddListener(EVENT_RESUME, this, &Director::HandleResume);
}

void Director::OnDisable() {
    Messenger::RemoveListener(EVENT_PAUSE, this, &Director::HandlePause);
    Messenger::RemoveListener(EVENT_RESUME, this, &Director::HandleResume);
}

void Director::HandlePause() {
    int before = _pauseCount++;
    if (before == 0) OnDirectorPause();
}

void Director::HandleResume() {
    // A resume without a pause (a listener that joined while a popup was open, or an
    // unbalanced sender) must not drive the count below zero: the next pause would
    // then go unnoticed.
    if (_pauseCount == 0) {
        engine::Log::Warning("Director resumed without a pause: " + gameObject().name());
        return;
    }
    int before = _pauseCount--;
    if (before == 1) OnDirectorResume();
}
