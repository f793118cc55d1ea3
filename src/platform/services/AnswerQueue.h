#pragma once
// The answers a stand-in service owes the game, each due at a moment of real time and delivered on
// the main thread when the frame's pump reaches it. An answer that queues another leaves it for a
// later pump, so one frame never runs a whole chain of requests at once.
#include <functional>
#include <vector>

namespace rv {

class World;

class AnswerQueue {
public:
    // The clock answers are timed by; the world's real time unless a test sets one.
    void SetClock(std::function<double()> aClock) { clock_ = std::move(aClock); }
    void SetWorld(World* aWorld) { world_ = aWorld; }
    double Now() const;
    void Later(double aDelay, std::function<void()> aDeliver);
    void Pump();
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        double due = 0.0;
        std::function<void()> deliver;
    };
    std::function<double()> clock_;
    World* world_ = nullptr;
    std::vector<Pending> pending_;
};

}  // namespace rv
