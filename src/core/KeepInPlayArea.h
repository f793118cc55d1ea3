#pragma once
// Keeps its object inside the level's play area: once it has moved for the frame, a position past
// the edge is put back `margin` inside it, and a body's velocity out of the area is taken away.
// The hero carries one; vehicles add one the same way. Without a play area it does nothing.
#include <optional>

#include "core/PlayArea.h"
#include "platform/scene/Component.h"

namespace rv {

class FieldTable;

class KeepInPlayArea : public Component {
public:
    float margin = 1.0f;

    static void DescribeFields(FieldTable& f);
    void Start() override;
    void LateUpdate() override;

    const std::optional<PlayArea>& area() const { return area_; }
    // Applies the area now (LateUpdate does this every frame); true when the object was moved.
    bool Keep();

private:
    std::optional<PlayArea> area_;
    bool looked_ = false;
};

}  // namespace rv
