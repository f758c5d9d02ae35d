/*
 * Holds completion callbacks until Complete runs them, each guarded so that one throwing does not
 * stop the rest. The Wait conversion lets a routine poll the operation until it is done.
 */
#include "engine/core/async_operation.h"

#include "engine/core/log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (done_) {
        fn(*this);
        return;
    }
    completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.f;
    // Since done_ is already set, a callback that registers another has it run at once, and this
    // list never grows while it is walked.
    auto list = std::move(completed_);
    completed_.clear();
    for (auto& fn : list) {
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in async completion: ") + e.what());
        } catch (...) {
            Log::Error("unknown exception in async completion");
        }
    }
}

AsyncOperation::operator Wait() const {
    const AsyncOperation* self = this;
    return WaitUntil([self] { return self->isDone(); });
}

}  // namespace engine
