#include "platform/time/Sequence.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/time/SequenceScheduler.h"

namespace rv {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.failed) {
        // An error ends the whole sequence, not just the nested part that threw.
        if (p.runner) p.runner->finished = true;
        return std::noop_coroutine();
    }
    if (p.continuation) {
        // A nested sequence ended: the runner goes back to the one that awaited it.
        if (p.runner) p.runner->current = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    if (p.runner) p.runner->finished = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Sequence", Str("a sequence stopped on an error: ", e.what()));
    } catch (...) {
        Log::Error("Sequence", "a sequence stopped on an unknown error");
    }
    // The frame is now at its final suspend; the runner is marked finished there.
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.runner = parent.promise().runner;
    child.continuation = parent;
    if (child.runner) child.runner->current = handle_;
    return handle_;
}

void SequenceWait::await_suspend(Sequence::Handle h) noexcept {
    SequenceRunner* runner = h.promise().runner;
    if (runner && runner->scheduler) runner->scheduler->SetWait(*runner, std::move(request));
}

}  // namespace rv
