#pragma once
// As XTweenTransform, and the camera on the object follows the references' cameras: background
// colour, field of view and clip planes.
#include "ui/XTweenTransform.h"

namespace rv {

class XTweenTransformCamera : public XTweenTransform {
public:
    static void DescribeFields(FieldTable& f) { XTweenTransform::DescribeFields(f); }
    void SetValue(float t) override;
    bool ObjectType() override;
};

}  // namespace rv
