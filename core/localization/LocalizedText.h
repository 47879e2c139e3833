#pragma once
// A label that shows the current language's text of its key. It takes the Text of its own
// object when it wakes, writes the text at start, and writes it again on every language change
// while it is enabled; a label that was disabled during a change shows the new text after the
// next change. Placed on a label's object by the scene or template that holds the label.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}

namespace Ornavel::Core {

class LocalizedText : public Engine::Behaviour {
public:
    static constexpr const char* kDefaultKey = "INSERT_KEY_HERE";

    const std::string& LocalizedKey() const { return localizedKey_; }
    void SetLocalizedKey(std::string key) { localizedKey_ = std::move(key); }
    Engine::Text* Label() const { return text_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Localization_OnLanguageChanged(const std::string& language);
    void Refresh();

    std::string localizedKey_ = kDefaultKey;
    Engine::Ref<Engine::Text> text_;
};

}  // namespace Ornavel::Core
