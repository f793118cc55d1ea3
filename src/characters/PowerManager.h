#pragma once
// The power kinds a hero record names, and their creation as "Power" + member name.
#include <memory>
#include <string>

namespace rv {

class Power;

class PowerManager {
public:
    PowerManager() = delete;

    enum class POWERS { None = 0, FastMo = 1, SlowMo = 2, SuperJump = 3 };

    static std::string Name(POWERS aPower);
    static bool Parse(const std::string& aName, POWERS& out);
    static std::unique_ptr<Power> Create(POWERS aPower);
    static void Initialize() {}
};

}  // namespace rv
