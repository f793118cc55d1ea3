/*
 * Keeps callbacks with their due times and runs, at each pump, those whose time has come, in the
 * order they were queued.
 */
#include "platform/services/AnswerQueue.h"

#include "platform/scene/World.h"

namespace rv {

double AnswerQueue::Now() const {
    if (clock_) return clock_();
    return world_ ? world_->time().realtimeSinceStartup() : 0.0;
}

void AnswerQueue::Later(double aDelay, std::function<void()> aDeliver) {
    pending_.push_back({Now() + aDelay, std::move(aDeliver)});
}

void AnswerQueue::Pump() {
    const double now = Now();
    // Due answers leave pending_ before one runs: a deliver may call Later, which would invalidate
    // the iterator.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.deliver();
}

}  // namespace rv
