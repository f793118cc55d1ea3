/*
 * Keeps one runner per started sequence and moves it forward when a phase method finds its wait
 * over. A resumed coroutine runs to its next co_await, which calls back into SetWait to record the
 * new wait on the same runner. Stopping only marks a runner finished; Sweep frees the marked ones
 * once no coroutine is running. Delayed calls sit in a separate list with their own pass, sharing
 * only the id counter.
 */
#include "platform/time/SequenceScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace rv {

SequenceScheduler::~SequenceScheduler() {
    // A nested sequence awaited as a temporary lives in its parent's frame, so destroying the root
    // frees it too.
    for (auto& r : runners_)
        if (r->root) r->root.destroy();
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    auto runner = std::make_unique<SequenceRunner>();
    runner->scheduler = this;
    runner->id = nextId_++;
    runner->owner = Ref<Component>(&owner);
    runner->root = sequence.Release();
    runner->current = runner->root;
    // Awaitables reach the scheduler through the promise, so this link must be set before the
    // first resume.
    runner->root.promise().runner = runner.get();
    SequenceRunner& r = *runner;
    runners_.push_back(std::move(runner));
    SequenceHandle handle{r.id};
    Resume(r);
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& r : runners_)
        if (r->id == handle.id) r->finished = true;
    Sweep();
}

// Also ends sequences whose owner no longer exists, whichever owner was asked for.
void SequenceScheduler::StopAllOwnedBy(const Component* owner) {
    for (auto& r : runners_)
        if (r->owner.get() == owner || !r->owner) r->finished = true;
    Sweep();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    for (auto& r : runners_)
        if (r->id == handle.id) return !r->finished && r->owner;
    return false;
}

size_t SequenceScheduler::runningCount() const {
    size_t n = 0;
    for (auto& r : runners_)
        if (!r->finished && r->owner) ++n;
    return n;
}

void SequenceScheduler::SetWait(SequenceRunner& r, WaitRequest request) {
    // Frames(3) awaited in frame 10 gives wakeFrame 13; a timed wait or predicate gives 11.
    r.wait = std::move(request);
    // Every wait but the end-of-frame and fixed-step ones lasts at least until the next frame.
    r.wakeFrame = time_.frameCount() + (r.wait.kind == WaitKind::NextFrame ? r.wait.steps : 1);
    switch (r.wait.kind) {
        case WaitKind::Seconds: r.wakeAt = time_.time() + r.wait.amount; break;
        case WaitKind::RealSeconds: r.wakeAt = time_.realtimeSinceStartup() + r.wait.amount; break;
        case WaitKind::FixedSteps: r.stepsLeft = r.wait.steps; break;
        default: break;
    }
}

void SequenceScheduler::Resume(SequenceRunner& r) {
    if (r.finished) return;
    if (!r.owner) {
        r.finished = true;
        return;
    }
    // Cleared before resuming because the coroutine's next co_await writes its new wait during the
    // call.
    r.wait = WaitRequest{};
    // A count rather than a flag: a running sequence may Start another, and the inner return must
    // not let Sweep free the outer frame.
    ++resumeDepth_;
    r.current.resume();
    --resumeDepth_;
}

template <typename Due>
static void ResumeWhere(std::vector<std::unique_ptr<SequenceRunner>>& runners, Due due,
                        SequenceScheduler& scheduler, void (SequenceScheduler::*resume)(SequenceRunner&)) {
    // Sequences started while resuming wait for the next pass.
    size_t count = runners.size();
    for (size_t i = 0; i < count; ++i) {
        // The runner is held by pointer because a Start during the resume can reallocate the
        // vector.
        SequenceRunner* r = runners[i].get();
        if (r->finished) continue;
        if (!r->owner) {
            r->finished = true;
            continue;
        }
        if (due(*r)) (scheduler.*resume)(*r);
    }
}

// The due test itself counts down, so FixedSteps(2) goes from 2 to 1 on the first pass and resumes
// at 0 on the second.
void SequenceScheduler::AfterFixedStep() {
    ResumeWhere(
        runners_,
        [](SequenceRunner& r) { return r.wait.kind == WaitKind::FixedSteps && --r.stepsLeft <= 0; }, *this,
        &SequenceScheduler::Resume);
    Sweep();
}

void SequenceScheduler::ResumeDue() {
    const uint64_t frame = time_.frameCount();
    ResumeWhere(
        runners_,
        [&](SequenceRunner& r) {
            // Makes even Seconds(0) give up the rest of the current frame.
            if (frame < r.wakeFrame) return false;
            switch (r.wait.kind) {
                case WaitKind::NextFrame: return true;
                case WaitKind::Seconds: return time_.time() >= r.wakeAt;
                case WaitKind::RealSeconds: return time_.realtimeSinceStartup() >= r.wakeAt;
                case WaitKind::Until: return !r.wait.predicate || r.wait.predicate();
                default: return false;
            }
        },
        *this, &SequenceScheduler::Resume);
    Sweep();
}

// With no wakeFrame test, a wait set earlier in the frame can end in the same frame's pass.
void SequenceScheduler::ResumeEndOfFrame() {
    ResumeWhere(
        runners_, [](SequenceRunner& r) { return r.wait.kind == WaitKind::EndOfFrame; }, *this,
        &SequenceScheduler::Resume);
    Sweep();
}

void SequenceScheduler::Sweep() {
    // A sequence may stop others (or itself) while running; frames are freed only at the top.
    if (resumeDepth_ > 0) return;
    std::vector<std::unique_ptr<SequenceRunner>> done;
    // The stable partition keeps survivors in start order, which the resume passes follow.
    auto it = std::stable_partition(runners_.begin(), runners_.end(),
                                    [](const std::unique_ptr<SequenceRunner>& r) { return !r->finished; });
    for (auto d = it; d != runners_.end(); ++d) done.push_back(std::move(*d));
    runners_.erase(it, runners_.end());
    // Destroying a frame runs destructors of its locals, which may start or stop sequences.
    for (auto& r : done)
        if (r->root) r->root.destroy();
}

void SequenceScheduler::Invoke(Component& owner, const std::string& name, float delay, float repeat,
                               std::function<void()> call) {
    DelayedCall c;
    c.id = nextId_++;
    c.owner = Ref<Component>(&owner);
    c.name = name;
    c.dueAt = time_.time() + std::max(0.0f, delay);
    c.repeat = repeat;
    c.call = std::move(call);
    invokes_.push_back(std::move(c));
}

// Only marks the calls, since erasing here would shift the indices of a RunDueInvokes loop in
// progress. A null name cancels all of the owner's calls.
void SequenceScheduler::CancelInvoke(const Component* owner, const std::string* name) {
    for (auto& c : invokes_)
        if (c.owner.get() == owner && (!name || c.name == *name)) c.cancelled = true;
}

bool SequenceScheduler::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& c : invokes_)
        if (!c.cancelled && c.owner.get() == owner && c.name == name) return true;
    return false;
}

void SequenceScheduler::RunDueInvokes() {
    const double now = time_.time();
    // Calls may add or cancel calls; new ones wait for the next frame.
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (now < invokes_[i].dueAt) continue;
        // Copied because the call may add others and reallocate the list that holds it.
        std::function<void()> call = invokes_[i].call;
        // Settled before the call runs, so a call can cancel its own repeat. Repeats count from
        // the due time: due at 1.0 with repeat 0.5 and run at 1.2, the next is due at 1.5. A zero
        // repeat runs again once game time has moved on.
        if (invokes_[i].repeat < 0.0f)
            invokes_[i].cancelled = true;
        else
            invokes_[i].dueAt = invokes_[i].repeat > 0.0f ? invokes_[i].dueAt + invokes_[i].repeat : now + 1e-9;
        call();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const DelayedCall& c) { return c.cancelled; }),
                   invokes_.end());
}

}  // namespace rv
