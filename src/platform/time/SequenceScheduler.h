#pragma once
// Runs the world's sequences: resumes each when its wait is over, in start order, and destroys
// them with their owner. Also holds the delayed calls (Invoke) with cancel-by-name.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace rv {

class Component;
class Time;

class SequenceScheduler;

struct SequenceRunner {
    SequenceScheduler* scheduler = nullptr;
    uint64_t id = 0;
    Ref<Component> owner;
    Sequence::Handle root;
    Sequence::Handle current;  // innermost running frame
    WaitRequest wait;
    double wakeAt = 0.0;     // game or real time, for the timed waits
    uint64_t wakeFrame = 0;  // for NextFrame
    int stepsLeft = 0;       // for FixedSteps
    bool finished = false;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait.
    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOwnedBy(const Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    size_t runningCount() const;

    // Frame phases (see FrameLoop).
    void AfterFixedStep();
    void ResumeDue();      // timed waits, frames, predicates
    void ResumeEndOfFrame();

    void Invoke(Component& owner, const std::string& name, float delay, float repeat, std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    void RunDueInvokes();

    // Called from a sequence's awaitables.
    void SetWait(SequenceRunner& runner, WaitRequest request);

private:
    void Resume(SequenceRunner& runner);
    void Sweep();

    struct DelayedCall {
        uint64_t id = 0;
        Ref<Component> owner;
        std::string name;
        double dueAt = 0.0;
        float repeat = -1.0f;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };

    const Time& time_;
    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<SequenceRunner>> runners_;
    std::vector<DelayedCall> invokes_;
    int resumeDepth_ = 0;
};

}  // namespace rv
