// The text-editing half of UserInterface: focus, typing and end edit of text inputs.
#include <string>
#include <utility>

#include "engine/objects/ClassWide.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

// The selection is all or nothing, so one flag holds it. The flag is cleared by the first
// character typed or by a backspace.
struct FocusState {
    Ref<InputField> field;
    bool allSelected = false;
};
ClassWide<FocusState> focus;

bool TakesText(const InputField& field) {
    return field.interactable && field.IsActiveAndEnabled();
}

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte length of the UTF-8 character that starts at `at`.
size_t CharacterLength(std::string_view text, size_t at) {
    size_t end = at + 1;
    // A two-byte "é" gives 2. A stray continuation byte at `at` still counts as one, so the
    // caller's loop moves forward.
    while (end < text.size() && IsContinuationByte(text[end]))
        ++end;
    return end - at;
}

}  // namespace

void UserInterface::Focus(InputField& field) {
    // Without this return, focusing the field again would report an end edit and select its text
    // anew.
    if (focus->field.Get() == &field)
        return;
    // The old field's listeners run before the new field is checked, so one they disable gets no
    // focus.
    EndEdit();
    if (TakesText(field))
        focus = FocusState{Ref<InputField>(&field), true};
}

InputField* UserInterface::FocusedField() {
    InputField* field = focus->field.Get();
    if (field != nullptr && !TakesText(*field))
        EndEdit();
    // Read again, since an end-edit listener may have focused another field.
    return focus->field.Get();
}

void UserInterface::TypeText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t length = CharacterLength(text, at);
        // Looked up for each character, because a change listener may hide the field or move the
        // focus; the remaining characters follow the focus or are dropped.
        InputField* field = FocusedField();
        if (field == nullptr)
            return;
        std::string typed = focus->allSelected ? std::string() : field->text();
        focus->allSelected = false;
        typed.append(text.substr(at, length));
        field->SetText(std::move(typed));
        at += length;
    }
}

void UserInterface::Backspace() {
    InputField* field = FocusedField();
    if (field == nullptr)
        return;
    std::string text = std::exchange(focus->allSelected, false) ? std::string() : field->text();
    size_t cut = text.size();
    // With "aé" (3 bytes) cut stops at 2 and the resize leaves "a"; empty text stays empty.
    while (cut > 0 && IsContinuationByte(text[cut - 1]))
        --cut;
    text.resize(cut > 0 ? cut - 1 : 0);
    field->SetText(std::move(text));
}

void UserInterface::EndEdit() {
    InputField* field = focus->field.Get();
    // Cleared before the callback, so a listener that calls EndEdit again finds no field and the
    // end is reported once.
    focus = FocusState{};
    if (field != nullptr)
        field->EndEdit();
}

UserInterface::TapResult UserInterface::Type(GameObject& inputField, std::string_view text) {
    if (!inputField.activeInHierarchy())
        return {false, inputField.name() + " is not active"};
    InputField* field = inputField.GetComponent<InputField>();
    if (field == nullptr)
        return {false, inputField.name() + " has no text input"};
    if (!TakesText(*field))
        return {false, inputField.name() + " is not interactable"};
    Focus(*field);
    TypeText(text);
    EndEdit();
    return {true, {}};
}

}  // namespace engine
