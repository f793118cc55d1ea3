#pragma once
// Installs a test's stand-in in a link's slot for the scope of the test, and takes it out again
// however the test leaves (a failed assertion returns early), so no later code reaches a
// stand-in that is gone.
namespace rv::test {

template <typename Part>
class ScopedPart {
public:
    ScopedPart(Part*& aSlot, Part& aPart) : slot_(aSlot), part_(&aPart) { slot_ = part_; }
    ~ScopedPart() {
        if (slot_ == part_) slot_ = nullptr;
    }
    ScopedPart(const ScopedPart&) = delete;
    ScopedPart& operator=(const ScopedPart&) = delete;

private:
    Part*& slot_;
    Part* part_;
};

}  // namespace rv::test
