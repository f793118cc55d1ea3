#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the world's scheduler.
//
//   Sequence Blink() {
//       for (int i = 0; i < 3; ++i) { Show(false); co_await Seconds(0.2f); Show(true); co_await NextFrame(); }
//   }
//   StartSequence(Blink());
//
// Seconds waits in game time (it stops at time scale 0); RealSeconds in unscaled real time.
// A sequence may co_await another Sequence, which runs to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace rv {

struct SequenceRunner;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedSteps, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float amount = 0.0f;  // seconds for the timed waits
    int steps = 0;        // fixed steps or frames
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        bool failed = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

// Handle to a running sequence, for StopSequence. Zero is "none".
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

struct SequenceWait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() noexcept {}
};

inline SequenceWait Seconds(float t) { return {{WaitKind::Seconds, t, 0, {}}}; }
inline SequenceWait RealSeconds(float t) { return {{WaitKind::RealSeconds, t, 0, {}}}; }
inline SequenceWait NextFrame() { return {{WaitKind::NextFrame, 0.0f, 1, {}}}; }
inline SequenceWait Frames(int n) { return {{WaitKind::NextFrame, 0.0f, n < 1 ? 1 : n, {}}}; }
inline SequenceWait EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0f, 0, {}}}; }
inline SequenceWait FixedSteps(int n) { return {{WaitKind::FixedSteps, 0.0f, n < 1 ? 1 : n, {}}}; }
inline SequenceWait Until(std::function<bool()> predicate) { return {{WaitKind::Until, 0.0f, 0, std::move(predicate)}}; }

}  // namespace rv
