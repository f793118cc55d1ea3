#include "ui/XLocalize.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/XLocalization.h"

namespace rv {

void XLocalize::DescribeFields(FieldTable& f) {
    f.Add<XLocalize, std::string>("Key", &XLocalize::Key).Add<XLocalize, std::string>("filePath", &XLocalize::filePath);
}

void XLocalize::LoadKey() {
    if (Text* text = gameObject()->GetComponent<Text>()) {
        text->text = XLocalization::Get(this, Key);
        return;
    }
    if (Image* image = gameObject()->GetComponent<Image>()) {
        // A picture, not a sheet entry: the whole image at that path.
        image->SetSprite(XLocalization::Get(this, "FilePath") + XLocalization::Get(this, Key), "");
        return;
    }
    Log::Warning("XLocalize", Str("No text or image to localize on ", gameObject()->name(), " (key ", Key, ")"));
}

RV_COMPONENT_KIND(XLocalize);

}  // namespace rv
