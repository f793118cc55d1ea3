#pragma once
// The pick-ups a character's death drops, and the cash magnet a gadget switches on. The pick-up
// manager answers once the level's pick-ups are initialised.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace rv {

class CharacterPickUps {
public:
    virtual ~CharacterPickUps() = default;

    virtual void DropPickUps(const std::vector<std::string>& aList, const Vector3& aPosition) = 0;
    virtual void SetMagnet(bool anOn) = 0;
};

}  // namespace rv
