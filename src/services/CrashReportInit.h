#pragma once
// Checks at start that crash reports are switched on: the crash reporter the program installs
// when it starts writes a report into the user data folder if the game dies.
#include "platform/scene/Component.h"

namespace rv {

class CrashReportInit : public Component {
public:
    bool reporting() const { return reporting_; }

protected:
    void Start() override;

private:
    bool reporting_ = false;
};

}  // namespace rv
