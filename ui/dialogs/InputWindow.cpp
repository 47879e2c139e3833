/*
 * Checks typed text against a rule given with each Show and keeps the OK button and the text
 * colour in step with the result. Show stores the current value and builds an Expression, and
 * CheckText compares the field with both, once at the end of Show and again on each change event.
 * A press of OK only raises an event, and Hide empties that event's subscribers, so an opener has
 * to subscribe again for each showing.
 */
#include "ui/dialogs/InputWindow.h"

// This must stand before the include: it maps the unsuffixed PCRE2 names to the 8-bit library,
// which fits the bytes of a std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/boot/NicknameRule.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

// A compiled expression over UTF-8 text with Unicode classes, so "\w" also takes the letters of
// every language a player may type. The nickname rule's text stands for the shared NicknameRule,
// so this window accepts exactly the names the other nickname dialogs accept.
class InputWindow::Expression {
public:
    explicit Expression(const std::string& pattern) {
        // In this mode both PCRE2 pointers stay null, which is why IsMatch has to test `nickname_`
        // before it tests them.
        if (pattern == Core::AppConfig::USER_NICKNAME_REGEX) {
            nickname_ = true;
            return;
        }
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_UCP, &errorCode, &errorOffset, nullptr);
        if (code_ == nullptr) {
            PCRE2_UCHAR message[256];
            // The size is counted in code units, and sizeof gives that number because a unit is
            // one byte wide here.
            pcre2_get_error_message(errorCode, message, sizeof(message));
            Base::Log::Warning("InputWindow", "Invalid expression \"" + pattern + "\" at " +
                                                  std::to_string(errorOffset) + ": " +
                                                  reinterpret_cast<const char*>(message));
            return;
        }
        // Sized for the capture groups of this pattern and reused by each match.
        data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    }
    ~Expression() {
        // Both calls accept null, which covers the nickname mode and a pattern that failed to
        // compile.
        pcre2_match_data_free(data_);
        pcre2_code_free(code_);
    }
    // The object owns both pointers, so a copy would free them twice.
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    // A search anywhere in the text; text that is not valid UTF-8 never matches.
    bool IsMatch(const std::string& text) const {
        if (nickname_) {
            return Core::NicknameRule::IsValid(text);
        }
        if (code_ == nullptr || data_ == nullptr) {
            return false;
        }
        // A match returns zero or more; "no match" and errors such as invalid UTF-8 are negative,
        // so they all count as false.
        return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data_,
                           nullptr) >= 0;
    }

private:
    bool nickname_ = false;
    pcre2_code* code_ = nullptr;
    pcre2_match_data* data_ = nullptr;
};

// Expression is complete only in this file, so the members that may destroy `regex_` are defined
// here.
InputWindow::InputWindow() = default;
InputWindow::~InputWindow() = default;

void InputWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::InputField* field = inputField_.Get()) {
        field->onValueChanged.Subscribe(this, &InputWindow::InputField_OnValueChanged);
    }
    if (Engine::Button* button = okButton_.Get()) {
        button->onClick.Subscribe(this, &InputWindow::OkButton_OnClick);
    }
}

void InputWindow::Show(bool /*animation*/) {
    Base::Log::Warning("InputWindow", "Use another Show");
}

void InputWindow::Show(const std::string& title, const std::string& currText, const std::string& regex,
                       bool animation) {
    BaseWindow::Show(animation);
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(title);
    }
    currText_ = currText;
    regex_ = std::make_unique<Expression>(regex);
    // Without notification: the start hook may not have run yet, and the check follows anyway.
    if (Engine::InputField* field = inputField_.Get()) {
        field->SetTextWithoutNotify(regex_->IsMatch(currText_) ? currText_ : std::string());
    }
    // Needs `currText_` and `regex_` to be set already. If the current value is "Anna" and the
    // rule is "^[0-9]+$", the field starts empty, which differs from "Anna" and does not match, so
    // OK starts locked.
    CheckText();
}

void InputWindow::Hide(bool animation) {
    // Clearing before the base hides means that a tap on OK during the hide animation raises
    // nothing.
    onOkButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

std::string InputWindow::InputText() const {
    const Engine::InputField* field = inputField_.Get();
    return field != nullptr ? field->GetText() : std::string();
}

void InputWindow::InputField_OnValueChanged(const std::string& /*text*/) {
    CheckText();
}

void InputWindow::CheckText() {
    const std::string text = InputText();
    const bool unchanged = text == currText_;
    // The current value counts as valid even when the rule rejects it, so it is not shown as an
    // error. With "Bob" as the current value and the rule "^\w+$", "Bob" is normal but locked,
    // "Bob1" is normal and can be confirmed, and "Bob 1" is an error and locked.
    const bool valid = unchanged || (regex_ != nullptr && regex_->IsMatch(text));
    if (Engine::InputField* field = inputField_.Get()) {
        if (Engine::Text* label = field->TextComponent()) {
            label->SetColor(valid ? normalColor_ : errorColor_);
        }
    }
    // An unchanged value cannot be confirmed.
    if (Engine::Button* button = okButton_.Get()) {
        button->SetInteractable(valid && !unchanged);
    }
}

void InputWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onOkButtonClicked.HasListeners()) {
        onOkButtonClicked.Raise();
    }
}

Engine::GameObject* InputWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("InputWindow");
    auto* window = root->AddComponent<InputWindow>();
    Engine::GameObject* panelObject = WindowTemplate::DressDialog(window, {900.0f, 560.0f});
    window->titleText_ =
        WindowTemplate::CreateLabel(panelObject, "TitleText", {820.0f, 90.0f}, {0.0f, 200.0f}, 48);
    const WindowTemplate::InputDialogParts parts = WindowTemplate::CreateInputDialogBody(window, panelObject);
    window->inputField_ = parts.inputField;
    window->okButton_ = parts.okButton;
    return root;
}

}  // namespace Ornavel::UI::Window
