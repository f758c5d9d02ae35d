// GameManager: holder of two event-name constants, with a lazily made shared instance.
#pragma once
#include <string>

class GameManager {
public:
    static inline const std::string EVENT_POPUP = "event_popup";
    static inline const std::string EVENT_UIEVENT_SET_PROGRESS = "EVENT_UIEVENT_SET_PROGRESS";

    static GameManager& Instance() {
        static GameManager instance;
        return instance;
    }
};
