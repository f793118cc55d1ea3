/*
 * Edits a UTF-8 string and mirrors it into a Text element. Type and Backspace build a whole new
 * string and pass it to SetText, which cuts it to the limit, stores it, refreshes the display and
 * only then tells listeners.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace rv {

void InputField::DescribeFields(FieldTable& f) {
    DescribeSelectableFields(f);
    f.Add("text", &InputField::text).Add("characterLimit", &InputField::characterLimit).Add("textObject", &InputField::textObject);
}

namespace {
// Counts the bytes that begin a character: continuation bytes look like 10xxxxxx and are skipped,
// so a two-byte letter counts once.
size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The longest prefix of whole characters that holds at most `limit` of them.
std::string CutToCodePoints(const std::string& s, size_t limit) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of the character past the limit, so the last one kept stays
            // whole.
            if (n == limit) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}
}  // namespace

Text* InputField::Display() {
    if (SceneObject* o = textObject.get()) return o->GetComponent<Text>();
    return gameObject()->GetComponentInChildren<Text>(true);
}

void InputField::Show() {
    if (Text* t = Display()) t->text = text;
}

void InputField::SetText(const std::string& value) {
    std::string cut = characterLimit > 0 ? CutToCodePoints(value, size_t(characterLimit)) : value;
    // Compared after the cut, so input that shortens to the current text raises no event.
    if (cut == text) return;
    text = std::move(cut);
    Show();
    onValueChanged.Invoke(text);
}

void InputField::Type(const std::string& utf8) {
    if (utf8.empty() || !IsInteractable()) return;
    if (characterLimit > 0 && CountCodePoints(text) >= size_t(characterLimit)) return;
    SetText(text + utf8);
}

void InputField::Backspace() {
    if (text.empty() || !IsInteractable()) return;
    // Walks back from the last byte over continuation bytes to remove one whole character.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    SetText(text.substr(0, i));
}

void InputField::Submit() {
    if (!IsInteractable()) return;
    onSubmit.Invoke(text);
    onEndEdit.Invoke(text);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    onEndEdit.Invoke(text);
}

RV_COMPONENT_KIND(InputField);

}  // namespace rv
