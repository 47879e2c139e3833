#pragma once
// A single-line (or multi-line) text entry. Its text is validated as it is set or typed: the
// content type filters characters (integer numbers take digits and a leading minus, decimal
// numbers also one point, alphanumeric only ASCII letters and digits), the character limit
// counts letters, not bytes, and a single-line field drops line breaks. A tap focuses it; typing
// (`Type`, which the desktop window calls with the characters of key presses) and deleting
// (`Backspace`) change the text while focused; a line feed in a single-line field, `Submit` or
// losing the selection ends the edit. `onValueChanged` follows every change of the text made by
// the user or by `SetText` (not by `SetTextWithoutNotify`); `onEndEdit` reports the text when an
// edit ends. The label (`textComponent`) shows the text and the placeholder shows while it is
// empty. A behaviour owned by its object.
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    enum class LineType { SingleLine, MultiLine };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { Apply(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Apply(text, false); }

    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType type);
    // 0 for no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) when focused.
    void DeactivateInputField();
    // Typed characters, appended through the validation; false when not focused or read-only.
    bool Type(std::string_view characters);
    bool Backspace();
    void Submit() { DeactivateInputField(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(std::string_view text, bool notify);
    // Whether one more character may follow the current text.
    bool Accepts(const std::string& current, std::string_view character) const;
    std::string Validate(std::string_view text) const;
    void Show();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace Engine
