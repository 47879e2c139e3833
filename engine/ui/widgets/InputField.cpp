/*
 * Keeps an edited string that has passed the field's filters. Setters, typing and deleting all go
 * through Apply, which validates the text, stores it, refreshes the label and placeholder through
 * Show and then raises the change event if asked. Type and Backspace need the focus given by
 * ActivateInputField; DeactivateInputField takes it away and reports the final text.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/Utf8.h"

namespace Engine {

namespace {

bool IsDigit(std::string_view c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

bool IsAsciiLetter(std::string_view c) {
    return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}

}  // namespace

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // Filters the stored text again under the new rule, so characters it forbids disappear without
    // a change event.
    Apply(text_, false);
}

void InputField::SetLineType(LineType type) {
    lineType_ = type;
    Apply(text_, false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit > 0 ? limit : 0;
    Apply(text_, false);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

bool InputField::Accepts(const std::string& current, std::string_view character) const {
    if (characterLimit_ > 0 && Utf8::Length(current) >= static_cast<std::size_t>(characterLimit_)) {
        return false;
    }
    if (character == "\r" || (character == "\n" && lineType_ == LineType::SingleLine) ||
        (character == "\t" && lineType_ == LineType::SingleLine)) {
        return false;
    }
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            // A minus is taken only as the first kept character, so "1-2" becomes "12".
            return IsDigit(character) || (character == "-" && current.empty());
        case ContentType::DecimalNumber:
            return IsDigit(character) || (character == "-" && current.empty()) ||
                   (character == "." && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(character) || IsAsciiLetter(character);
    }
    return false;
}

std::string InputField::Validate(std::string_view text) const {
    std::string result;
    // Characters are judged against what has been kept so far, not against the raw input: for a
    // decimal number "1.2.3" becomes "1.23", and "a-5" becomes "-5" because the dropped letter
    // leaves the result empty.
    for (const std::string_view character : Utf8::CodePoints(text)) {
        if (Accepts(result, character)) {
            result += character;
        }
    }
    return result;
}

void InputField::Apply(std::string_view text, bool notify) {
    std::string validated = Validate(text);
    if (validated == text_) {
        // The label and placeholder are refreshed even without a change, as the input may have
        // differed before filtering.
        Show();
        return;
    }
    text_ = std::move(validated);
    Show();
    if (notify) {
        // A copy: a listener may set the text again.
        const std::string value = text_;
        onValueChanged.Raise(value);
    }
}

void InputField::Show() {
    if (Text* label = textComponent_.Get()) {
        label->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || readOnly_) {
        return;
    }
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that deactivates the field again does not raise a
    // second end of edit.
    focused_ = false;
    const std::string value = text_;
    onEndEdit.Raise(value);
}

bool InputField::Type(std::string_view characters) {
    if (!focused_ || readOnly_) {
        return false;
    }
    // Input is gathered in a copy and applied once, so several characters cause at most one change
    // event. The result is true even if the filters dropped them all.
    std::string next = text_;
    bool submit = false;
    for (const std::string_view character : Utf8::CodePoints(characters)) {
        if (character == "\n" && lineType_ == LineType::SingleLine) {
            // Characters behind the line feed are discarded.
            submit = true;
            break;
        }
        if (Accepts(next, character)) {
            next += character;
        }
    }
    // The text is applied before the submit, so onEndEdit reports it with the new characters.
    Apply(next, true);
    if (submit) {
        Submit();
    }
    return true;
}

bool InputField::Backspace() {
    if (!focused_ || readOnly_ || text_.empty()) {
        return false;
    }
    const auto points = Utf8::CodePoints(text_);
    // Removes the whole last code point, so a multi-byte letter is not left in halves.
    Apply(std::string_view(text_).substr(0, text_.size() - points.back().size()), true);
    return true;
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    // The edit ends before the base class handles the deselection, and likewise when the field is
    // disabled.
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Brings the label and placeholder in line with the stored text when the field is enabled.
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace Engine
