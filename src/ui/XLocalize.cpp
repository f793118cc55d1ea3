/*
 * Puts the current language's text or picture on whatever graphic shares the object. LoadKey looks
 * for a Text, then an Image, then a RawImage, and serves the first one found. Its lookups pass
 * this element along, which registers it, so the table calls LoadKey again when the language
 * changes.
 */
#include "ui/XLocalize.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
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
    if (RawImage* raw = gameObject()->GetComponent<RawImage>()) {
        // A whole texture at that path (".png" when the text names no file kind).
        std::string path = XLocalization::Get(this, "FilePath") + XLocalization::Get(this, Key);
        // Looks for a dot after the last slash, so one in a folder name does not count:
        // "a/v1.2/logo" becomes "a/v1.2/logo.png". Without a slash, npos + 1 wraps to 0 and the
        // whole path is searched.
        if (path.find('.', path.rfind('/') + 1) == std::string::npos) path += ".png";
        RenderSystem* render = world().GetSystem<RenderSystem>();
        if (!render) {
            Log::Warning("XLocalize", Str("No renderer to load ", path, " for ", gameObject()->name()));
            return;
        }
        raw->SetTexture(render->LoadTexture(path));
        return;
    }
    Log::Warning("XLocalize", Str("No text or image to localize on ", gameObject()->name(), " (key ", Key, ")"));
}

RV_COMPONENT_KIND(XLocalize);

}  // namespace rv
