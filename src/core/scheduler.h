// Scheduler: an app-wide object "[Scheduler]" whose scheduling calls do nothing.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"

class Scheduler : public engine::Component {
public:
    struct ScheduleTarget {
        std::string key;
        float interval = 0.001f;
        int times = -1;
        std::function<void()> function;
    };

    // The live scheduler; made on a new object "Scheduler" when there is none.
    static Scheduler& Instance();

    void Schedule(const std::string&, std::function<void()>) {}
    void Schedule(const std::string&, float, std::function<void()>) {}
    void Schedule(const std::string&, float, int, std::function<void()>) {}
    void Pause() {}
    void Resume() {}
    bool CheckScheduler(const std::string&, const std::function<void()>&) { return true; }

    void Awake() override;

    std::map<std::string, ScheduleTarget> _scheduleFunctionsDic;
};
