#pragma once
// What the game may know of the machine it runs on, without reaching the system libraries itself.
#include <string>

namespace rv {

class SystemInfo {
public:
    // The operating system's name as the system layer reports it ("Linux", "Android", "Windows", ...).
    static std::string OperatingSystem();
};

}  // namespace rv
