// Something that completes over frames (scene loads, resource loads, file reads).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : progress_; }
    bool allowSceneActivation = true;
    int priority = 0;
    // Called once when done (at once when already done).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);
    operator Wait() const;  // co_await an operation  NOLINT

    void SetProgress(float p) { progress_ = p; }
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
