#pragma once
// A one-line text entry: while selected it takes typed characters (up to a character limit,
// counted in characters, not bytes), Backspace, and Enter to submit. Shows its text through the
// Text below it (field `textObject`, or the first Text in its children).
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace rv {

class Text;
class SceneObject;

class InputField : public Selectable {
public:
    static void DescribeFields(FieldTable& f);

    std::string text;
    int characterLimit = 0;  // 0: no limit
    Ref<SceneObject> textObject;

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;   // Enter
    UIEvent<const std::string&> onEndEdit;  // Enter, or losing the selection

    // Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(const std::string& value);
    // Typed characters (UTF-8) of one frame.
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

    bool TakesTextInput() const override { return IsInteractable(); }
    void OnDeselect() override;
    void OnSubmit() override { Submit(); }
    void Start() override { Show(); }

private:
    void Show();
    Text* Display();
};

}  // namespace rv
