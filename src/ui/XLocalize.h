#pragma once
// Shows a localized text on its text element, or a localized picture on its image element, and
// follows language changes.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldTable.h"

namespace rv {

class XLocalize : public Component {
public:
    std::string Key;
    std::string filePath;

    static void DescribeFields(FieldTable& f);
    void Start() override { LoadKey(); }
    // A text shows Get(Key); an image shows the picture at Get("FilePath") + Get(Key).
    void LoadKey();
};

}  // namespace rv
